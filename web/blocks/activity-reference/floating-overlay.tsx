// The pink floating button and the full-window overlay frame it opens; the
// external book link draws its own content in the same frame.
import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { ArrowLeft, BookOpen, Eye, Newspaper, type LucideIcon } from 'lucide-react';
import { useModalDialog } from '../../shared/focus/modal-dialog';
import { usePageLook } from '../../shared/page-look';
import type { ReferenceIcon } from './logic';
import { HeadingLevel } from '../shared/heading-level';
import { FLOATING_PLACE } from '../shared/floating-place';

const ICON_COMPONENTS: Readonly<Record<ReferenceIcon, LucideIcon>> = { 'newspaper': Newspaper, 'book-open': BookOpen, 'eye': Eye };

export interface FloatingButtonProps {
  icon: ReferenceIcon;
  label?: string;
  onPress: () => void;
  /** Drawn instead of the icon, clipped to the circle (a book cover). */
  picture?: ReactNode;
  /** Takes the keyboard when drawn: the overlay it opened has just closed. */
  takeFocus?: boolean;
}

export function FloatingButton({ icon, label, onPress, picture, takeFocus = false }: FloatingButtonProps) {
  const Icon = ICON_COMPONENTS[icon];
  const ref = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    if (takeFocus) ref.current?.focus();
  }, [takeFocus]);
  return (
    // Only what hover and press change moves smoothly: WebKit started a
    // transition of the transform the bounce animates from each frame it drew,
    // and the page kept changing long after the button came back.
    <button
      ref={ref}
      type="button"
      aria-label={label}
      onClick={onPress}
      data-floating-button
      className={
        `${FLOATING_PLACE} ` +
        'border-4 border-blk-pink-300 bg-gradient-to-br from-blk-pink-100 to-blk-pink-200 shadow-[0_6px_24px_color-mix(in_srgb,_var(--color-blk-pink-500)_35%,_transparent)] ' +
        'transition-[scale,box-shadow] hover:scale-110 hover:shadow-[0_8px_32px_color-mix(in_srgb,_var(--color-blk-pink-500)_50%,_transparent)] active:scale-90 ' +
        'animate-[gentle-bounce_3s_ease-in-out] motion-safe:[animation:fab-pop-in_0.5s_ease-out,gentle-bounce_3s_ease-in-out_0.5s]' +
        (picture !== undefined ? ' overflow-hidden' : '')
      }
    >
      {picture ?? <Icon aria-hidden className="h-14 w-14 text-blk-pink-600 drop-shadow sm:h-16 sm:w-16" strokeWidth={1.75} />}
    </button>
  );
}

/**
 * Open or closed, and whether it has been closed since the block was drawn:
 * the floating button takes the keyboard back only then.
 */
export function useOverlayToggle(): { open: boolean; returned: boolean; show: () => void; hide: () => void } {
  const [state, setState] = useState({ open: false, returned: false });
  const show = useCallback(() => setState({ open: true, returned: false }), []);
  const hide = useCallback(() => setState({ open: false, returned: true }), []);
  return { ...state, show, hide };
}

/** The event the host sends when Escape is pressed, wherever the keyboard is. */
export const HOST_ESCAPE_EVENT = 'aul:escape-key';

/**
 * Keys pressed while a frame has the keyboard never reach this document, so
 * the host's own Escape event closes too (the dialog closes on the key itself
 * otherwise; closing twice is harmless).
 */
function useHostEscape(onClose: () => void, keyboardHome: { current: HTMLElement | null }): void {
  useEffect(() => {
    const close = () => {
      // The keyboard leaves the frame before the frame goes: WebKit has let a
      // frame torn down with the keyboard in it take the whole page down.
      if (document.activeElement instanceof HTMLIFrameElement) {
        window.focus();
        keyboardHome.current?.focus();
      }
      onClose();
    };
    window.addEventListener(HOST_ESCAPE_EVENT, close);
    return () => window.removeEventListener(HOST_ESCAPE_EVENT, close);
  }, [onClose, keyboardHome]);
}

/** Everything beside the overlay is out of reach of Tab and pointer while it is open. */
function useInertSiblings(ref: { current: HTMLElement | null }): void {
  useEffect(() => {
    const own = ref.current;
    if (!own?.parentElement) return;
    const made = [...own.parentElement.children].filter((e) => e !== own && !e.hasAttribute('inert'));
    for (const e of made) e.setAttribute('inert', '');
    return () => {
      for (const e of made) e.removeAttribute('inert');
    };
  }, [ref]);
}

export interface OverlayFrameProps {
  icon: ReferenceIcon;
  title: string;
  onClose: () => void;
  children?: ReactNode;
  /** Drawn in the header circle instead of the icon, clipped to it. */
  badge?: ReactNode;
  subtitle?: string;
  /** Header column width and back-button focus ring, as class names. */
  headerWidth?: string;
  backFocus?: string;
  /** The children fill the whole body instead of a padded column. */
  fillBody?: boolean;
}

/** Covers the whole window and takes the keyboard to its back button; the back button and Escape close it. */
export function OverlayFrame({
  icon,
  title,
  onClose,
  children,
  badge,
  subtitle = 'Toca el botón rosa para volver al ejercicio',
  headerWidth = 'max-w-[56rem]',
  backFocus = 'focus-visible:outline-blk-blue-400',
  fillBody = false,
}: OverlayFrameProps) {
  const back = useRef<HTMLButtonElement>(null);
  const dialog = useModalDialog(onClose, { lockScroll: true, initialFocus: back });
  useHostEscape(onClose, back);
  useInertSiblings(dialog.ref);
  const Icon = ICON_COMPONENTS[icon];
  const look = usePageLook();
  return (
    <div
      {...dialog}
      aria-label={title}
      data-contrast={look.contrast}
      {...look.attributes}
      style={look.style}
      className={`${look.className} fixed inset-0 z-50 flex flex-col bg-white animate-[slide-up-full_0.35s_cubic-bezier(0.16,1,0.3,1)]`}
    >
      {/* The theme re-colours the block colours of what lies inside its root. */}
      <div className="block-colours contents">
        <header className="border-b border-blk-surface-raised bg-white">
          <div className={`mx-auto flex ${headerWidth} items-center gap-3 px-4 py-3`}>
            <button
              ref={back}
              type="button"
              aria-label="Volver a la actividad"
              onClick={onClose}
              className={`flex items-center gap-2 rounded-xl bg-blk-surface-raised px-3 py-2 text-sm font-semibold text-blk-text-soft transition-all hover:bg-blk-line focus-visible:outline focus-visible:outline-2 ${backFocus} active:scale-95`}
            >
              <ArrowLeft aria-hidden size={18} />
              <span className="hidden sm:inline">Volver</span>
            </button>
            <span className="flex h-10 w-10 shrink-0 items-center justify-center overflow-hidden rounded-full border-2 border-blk-pink-300 bg-blk-pink-100">
              {badge ?? <Icon aria-hidden size={20} strokeWidth={2} className="text-blk-pink-600" />}
            </span>
            <div className="min-w-0 flex-1">
              <h2 className="truncate font-bold text-blk-text">{title}</h2>
              <p className="truncate text-xs text-blk-border-strong">{subtitle}</p>
            </div>
          </div>
        </header>
        {/* The blocks inside sit under the overlay's level-two title. */}
        <HeadingLevel level={3}>
          {fillBody ? (
            <div className="relative flex-1 bg-blk-surface-sunken">{children}</div>
          ) : (
            <div className="flex-1 overflow-y-auto">
              <div className="mx-auto max-w-[56rem] p-4 sm:p-6 lg:p-8">{children}</div>
            </div>
          )}
        </HeadingLevel>
      </div>
    </div>
  );
}
