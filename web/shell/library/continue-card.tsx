import type { MouseEvent } from 'react';
import { ShellIcon } from '../../assets/icons/shell-icon';
import { accentColorFor, FASCICULO_COVER_ASPECT } from '../../data/catalog';
import { CoverImage, useCoverUrl } from './cover-image';
import { HardcoverBook } from './components/hardcover-book';
import { progressBarName } from './components/library-card';
import { countLabel, LIBRARY_NAVY, type ContinueTarget } from './library-logic';

export function ContinueCard({
  target,
  downloaded,
  counted,
  onOpen,
}: {
  target: ContinueTarget;
  downloaded: boolean;
  /** Whether the figures are read: the bar shows only then, at its value. */
  counted: boolean;
  onOpen: (event: MouseEvent<HTMLElement>) => void;
}) {
  const { item, continuing, route, done, total } = target;
  const coverUrl = useCoverUrl(item?.coverUrl, downloaded);
  const percent = total > 0 ? Math.round((done / total) * 100) : 0;
  const lead = continuing ? 'Continúa donde lo dejaste' : 'Empieza por aquí';
  const action = continuing ? 'Continuar' : 'Empezar';
  // The whole card opens the item. The real button covers the card and is
  // named by the lead line, the title and the action it shows, so a screen
  // reader does not take the whole card as its name and a spoken "Empezar"
  // finds it; the figures stay readable as text.
  return (
    <div
      data-focus-scope
      data-continue-card=""
      onClick={route === null ? undefined : onOpen}
      className={`group relative min-h-[260px] overflow-hidden p-6 text-left text-shl-on-fill sm:p-7 md:col-span-2 lg:col-span-1 lg:row-span-2 ${
        route === null ? '' : 'cursor-pointer'
      }`}
      style={{ backgroundImage: `linear-gradient(135deg, ${LIBRARY_NAVY}, var(--color-shl-navy-light))` }}
    >
      <button
        type="button"
        aria-label={item ? `${lead}: ${item.title}. ${action}` : lead}
        disabled={route === null}
        className="ds-continue-open absolute inset-0 z-10 cursor-pointer disabled:cursor-default"
      />
      <span
        className="ds-round pointer-events-none absolute -top-16 -right-16 h-60 w-60 rounded-full bg-shl-on-fill/10"
        aria-hidden="true"
      />
      {item ? (
        <div className="relative flex flex-wrap items-center gap-5">
          <div aria-hidden="true" className="w-36 shrink-0 sm:w-44">
            <HardcoverBook
              aspect={FASCICULO_COVER_ASPECT}
              color={accentColorFor(item.slug)}
              note={continuing ? { top: 'Ibas por', main: 'aquí' } : { top: '¡Empieza', main: 'aquí!' }}
              cover={<CoverImage src={coverUrl} alt={`Portada de ${item.title}`} />}
            />
          </div>
          <div className="min-w-[12rem] flex-1">
            <p className="font-semibold text-shl-on-fill/80">{lead}</p>
            <h2 className="mt-1 text-2xl font-bold sm:text-3xl">{item.title}</h2>
            <p className="mt-2">
              {countLabel(total, 'actividad', 'actividades')}
              {continuing && total > 0 && ` · ${done} de ${total}`}
            </p>
            {counted && total > 0 && (
              <div
                role="progressbar"
                aria-valuenow={percent}
                aria-valuemin={0}
                aria-valuemax={100}
                aria-label={progressBarName(item.title, { done, total, unit: 'actividades' })}
                className="mt-3 h-1.5 w-full max-w-[320px] overflow-hidden bg-shl-on-fill/25"
              >
                <div className="h-full bg-shl-sun" style={{ width: `${(done / total) * 100}%` }} />
              </div>
            )}
            <span className="ds-v5-btn mt-5 inline-flex min-h-11 items-center gap-1 bg-blk-surface px-5 font-bold text-blk-navy group-hover:bg-shl-sun">
              <ShellIcon name="play" size={18} /> {action}
            </span>
          </div>
        </div>
      ) : (
        <p className="relative">Cargando…</p>
      )}
    </div>
  );
}
