import clsx from 'clsx';
import type { CSSProperties, ReactNode } from 'react';
import { ShellIcon } from '../../../assets/icons/shell-icon';
import { HardcoverBook, type HardcoverBookProps } from './hardcover-book';
import { LibraryProgressBar } from './library-progress-bar';

export interface CardProgress {
  done: number;
  total: number;
  unit: string;
}

export interface LibraryCardProps {
  cover: ReactNode;
  title: string;
  chips?: string[];
  status: 'available' | 'soon';
  action?: string;
  progress?: CardProgress;
  accent: string;
  hardcover?: HardcoverBookProps;
  footer?: ReactNode;
}

export function percentOf(progress: Pick<CardProgress, 'done' | 'total'>): number {
  return progress.total > 0 ? Math.round((progress.done / progress.total) * 100) : 0;
}

/**
 * A bar's name says what it counts and how far: a screen reader says a bar's
 * percentage alone when its value changes, and its name when the child comes to it.
 */
export function progressBarName(title: string, { done, total, unit }: CardProgress): string {
  return `${unit.charAt(0).toUpperCase()}${unit.slice(1)} completadas en ${title}: ${done} de ${total}`;
}

const BADGE = 'absolute right-3 top-3 z-10 flex items-center gap-1 rounded-full px-3 py-1.5 text-xs font-bold shadow-sm';

/** A title's card; hover and keyboard focus come from the enclosing `group` element. */
export function LibraryCard({ cover, title, chips = [], status, action, progress, accent, hardcover, footer }: LibraryCardProps) {
  const soon = status === 'soon';
  const percent = progress ? percentOf(progress) : 0;
  const tall = hardcover !== undefined && hardcover.aspect < 1;
  return (
    <div
      className={clsx(
        'ds-lib-card flex h-full flex-col bg-blk-surface text-left transition-all duration-200',
        'group-hover:-translate-y-1 group-focus-visible:ring-4 group-focus-visible:ring-(--lib-accent)',
        'group-has-[>.ds-card-open:focus-visible]:ring-4 group-has-[>.ds-card-open:focus-visible]:ring-(--lib-accent)',
      )}
      style={{ '--lib-accent': accent } as CSSProperties}
    >
      <div className={clsx('relative aspect-[4/3]', soon ? 'bg-shl-slate-100' : 'bg-blk-surface-raised', tall && 'ds-v5-tall')}>
        {hardcover ? (
          // Only the cover's picture dims: the note inside, seen as the lid swings, keeps its ink.
          <div className={clsx('absolute inset-4 flex justify-center pr-2', soon && 'grayscale [&_.ds-hb-lid>div]:opacity-70')}>
            <HardcoverBook {...hardcover} className="ds-hb-fit" />
          </div>
        ) : (
          <div
            className={clsx(
              'absolute inset-4 transition-transform duration-300 group-hover:scale-[1.03]',
              soon && 'opacity-70 grayscale',
            )}
          >
            {cover}
          </div>
        )}
        {soon && (
          <span className={clsx(BADGE, 'bg-blk-surface/95 text-shl-slate-700')}>
            <ShellIcon name="clock" size={14} />
            Próximamente
          </span>
        )}
        {progress && percent === 100 && (
          <span className={clsx(BADGE, 'bg-(--lib-accent) text-shl-on-fill')}>
            <ShellIcon name="thumbs_up" variant="filled" size={14} /> Completado
          </span>
        )}
      </div>
      <div className="@container flex flex-1 flex-col p-5">
        {chips.length > 0 && (
          // A list, not loose spans: WebKit reads no text from a span laid out as a flex item.
          <ul className="mb-2 flex flex-wrap gap-1.5">
            {chips.map((chip) => (
              <li
                key={chip}
                className="bg-blk-surface-raised px-2.5 py-1 text-xs font-bold uppercase tracking-wide text-blk-navy"
              >
                {chip}
              </li>
            ))}
          </ul>
        )}
        {/* Larger letters chosen in Ajustes grow the title only as far as its longest word fits the card. */}
        <h3 className="text-[length:max(1.5rem,min(var(--text-2xl),14cqi))] leading-snug font-bold break-words text-blk-navy transition-colors group-hover:text-shl-brand-red">
          {title}
        </h3>
        <div className="mt-auto pt-4">
          {progress && (
            <>
              <div className="mb-1.5 flex items-center justify-between text-xs font-semibold text-shl-slate-600">
                <p>
                  {progress.done} de {progress.total} {progress.unit}
                </p>
                <p className="font-extrabold text-(--lib-accent)">{percent}%</p>
              </div>
              <div className="mb-3">
                <LibraryProgressBar percent={percent} label={progressBarName(title, progress)} />
              </div>
            </>
          )}
          {action !== undefined && (
            <span
              className={clsx(
                'inline-flex items-center gap-2 text-sm font-extrabold',
                soon ? 'text-shl-slate-600' : 'text-(--lib-accent)',
              )}
            >
              {action}
              {!soon && <ShellIcon name="arrow_right" size={16} className="transition-transform group-hover:translate-x-1" />}
            </span>
          )}
          {footer}
        </div>
      </div>
    </div>
  );
}
