// The one look of a failure that reaches the user, wherever it happens: a
// screen that could not open what it shows, or a line on a card. Its words
// come from failureMessage (web/data/failure-text.ts); the detail behind
// them is in the diagnostic log only.
import clsx from 'clsx';
import { CircleAlert, X } from 'lucide-react';
import type { ReactNode } from 'react';

/** A way on from a failure screen: the notice's buttons and links wear this. */
export const ERROR_ACTION_CLASS =
  'inline-flex min-h-12 w-full items-center justify-center gap-2 rounded-xl bg-blk-primary-600 px-5 font-bold text-shl-on-fill hover:brightness-110 focus-visible:ring-2 focus-visible:ring-blk-primary-600 focus-visible:ring-offset-2';

export interface ErrorNoticeProps {
  /** What could not be done ("No se pudo abrir el libro"), as the notice's heading. */
  title?: string;
  message: string;
  /** A further word on what may help, under the message. */
  hint?: string;
  /** The heading's level: 1 where the notice stands for the whole screen. */
  level?: 1 | 2;
  /** The ways on, each wearing ERROR_ACTION_CLASS. */
  children?: ReactNode;
  className?: string;
}

/** A failure in the place of what could not be shown, said at once to a screen reader. */
export function ErrorNotice({ title, message, hint, level = 1, children, className }: ErrorNoticeProps) {
  const Heading = level === 1 ? 'h1' : 'h2';
  return (
    <div
      role="alert"
      className={clsx(
        'mx-auto flex w-full max-w-md flex-col items-center gap-2 rounded-3xl border border-shl-card-edge bg-blk-surface p-8 text-center shadow-md',
        className,
      )}
    >
      <CircleAlert size={36} className="mb-2 shrink-0 text-blk-red-600" aria-hidden="true" />
      {title && <Heading className="text-xl font-extrabold text-blk-text-strong">{title}</Heading>}
      <p className="text-base leading-relaxed text-blk-text-body">{message}</p>
      {hint && <p className="text-sm text-blk-text-muted">{hint}</p>}
      {children && <div className="mt-4 flex w-full flex-col gap-2">{children}</div>}
    </div>
  );
}

/** A failure screen: the notice in the middle of what is left of the window. */
export function ErrorScreen({ className, ...notice }: ErrorNoticeProps) {
  return (
    <main className={clsx('flex min-h-screen flex-1 items-center justify-center bg-shl-page-tint p-6', className)}>
      <ErrorNotice {...notice} />
    </main>
  );
}

export interface InlineErrorProps {
  message: string;
  /** The size of a form's own texts, where a card's small print would be smaller than what it is about. */
  large?: boolean;
  onClose?: () => void;
}

/**
 * A failure on a card or under a form: the same mark and red in one line, with
 * a close button when `onClose` is given.
 */
export function InlineError({ message, large = false, onClose }: InlineErrorProps) {
  return (
    <div
      className={clsx(
        'flex items-start gap-2 rounded-md border border-blk-wrong-soft bg-blk-red-50 p-2 text-blk-red-600',
        large ? 'text-sm font-semibold' : 'text-xs',
      )}
    >
      <CircleAlert size={14} className="mt-px shrink-0" aria-hidden="true" />
      {/* Words stay whole; only a long unbroken token breaks. */}
      <span className="min-w-0 flex-1 break-words">{message}</span>
      {onClose && (
        <button type="button" aria-label="Cerrar" onClick={onClose} className="shrink-0 text-blk-wrong hover:text-blk-wrong-strong">
          <X size={14} aria-hidden="true" />
        </button>
      )}
    </div>
  );
}
