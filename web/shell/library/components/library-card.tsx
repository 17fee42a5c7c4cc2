import clsx from 'clsx';
import type { CSSProperties, ReactNode } from 'react';
import { Icon } from '../../../assets/icons/icon';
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

const BADGE = 'absolute right-3 top-3 z-10 flex items-center gap-1 rounded-full px-3 py-1.5 text-xs font-bold shadow-sm';

/** A title's card; hover and keyboard focus come from the enclosing `group` element. */
export function LibraryCard({ cover, title, chips = [], status, action, progress, accent, hardcover, footer }: LibraryCardProps) {
  const soon = status === 'soon';
  const percent = progress ? percentOf(progress) : 0;
  const tall = hardcover !== undefined && hardcover.aspect < 1;
  return (
    <div
      className={clsx(
        'ds-lib-card flex h-full flex-col bg-white text-left transition-all duration-200',
        'group-hover:-translate-y-1 group-focus-visible:ring-4 group-focus-visible:ring-(--lib-accent)',
        'group-has-[>.ds-card-open:focus-visible]:ring-4 group-has-[>.ds-card-open:focus-visible]:ring-(--lib-accent)',
      )}
      style={{ '--lib-accent': accent } as CSSProperties}
    >
      <div className={clsx('relative aspect-[4/3]', soon ? 'bg-[#f1f5f9]' : 'bg-[#f3f4f6]', tall && 'ds-v5-tall')}>
        {hardcover ? (
          <div className={clsx('absolute inset-4 flex justify-center pr-2', soon && 'opacity-70 grayscale')}>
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
          <span className={clsx(BADGE, 'bg-white/95 text-[#334155]')}>
            <Icon name="clock" size={14} />
            Próximamente
          </span>
        )}
        {progress && percent === 100 && (
          <span className={clsx(BADGE, 'bg-(--lib-accent) text-white')}>
            <Icon name="thumbs_up" variant="filled" size={14} /> Completado
          </span>
        )}
      </div>
      <div className="flex flex-1 flex-col p-5">
        {chips.length > 0 && (
          <div className="mb-2 flex flex-wrap gap-1.5">
            {chips.map((chip) => (
              <span
                key={chip}
                className="bg-[#f3f4f6] px-2.5 py-1 text-xs font-bold uppercase tracking-wide text-[#01346E]"
              >
                {chip}
              </span>
            ))}
          </div>
        )}
        <h3 className="text-2xl leading-snug font-bold text-[#01346E] transition-colors group-hover:text-[#ED242A]">
          {title}
        </h3>
        <div className="mt-auto pt-4">
          {progress && (
            <>
              <div className="mb-1.5 flex items-center justify-between text-xs font-semibold text-[#475569]">
                <span>
                  {progress.done} de {progress.total} {progress.unit}
                </span>
                <span className="font-extrabold text-(--lib-accent)">{percent}%</span>
              </div>
              <div className="mb-3">
                <LibraryProgressBar percent={percent} label={`${title}: ${percent}% completado`} />
              </div>
            </>
          )}
          {action !== undefined && (
            <span
              className={clsx(
                'inline-flex items-center gap-2 text-sm font-extrabold',
                soon ? 'text-[#475569]' : 'text-(--lib-accent)',
              )}
            >
              {action}
              {!soon && <Icon name="arrow_right" size={16} className="transition-transform group-hover:translate-x-1" />}
            </span>
          )}
          {footer}
        </div>
      </div>
    </div>
  );
}
