// Pieces of the book details screen, drawn from their inputs alone.
import { BOOK_DISABLED_FILLED } from '../../shared/disabled-look';
import { lockedButton } from '../../shared/focus/locked';
import type { SVGProps } from 'react';
import { Icon } from '../../assets/icons/icon';
import type { DownloadState } from '../../data/download-store';
import { DownloadProgressMeter } from '../../shared/widgets/download-progress-meter';
import { DETAILS_TEXTS, type DetailsPill, type DetailsView } from './details-logic';

/** A wireless sign with a stroke through it: no connection. */
function WifiOffIcon(props: SVGProps<SVGSVGElement>) {
  return (
    <svg viewBox="0 0 24 24" width={14} height={14} fill="none" stroke="currentColor" strokeWidth={2.2}
      strokeLinecap="round" aria-hidden {...props}>
      <path d="M2 9a14 14 0 0 1 20 0M5.5 12.5a9 9 0 0 1 13 0M9 16a4 4 0 0 1 6 0M12 19.5h.01M3 3l18 18" />
    </svg>
  );
}

const PILL_BASE = 'inline-flex items-center gap-1 rounded-full px-[10px] py-1 text-xs font-medium';
const AMBER = 'bg-book-amber-50 text-book-amber-700';

function Pill({ pill }: { pill: DetailsPill }) {
  if (pill === 'ready') {
    return (
      <span className={`${PILL_BASE} bg-book-green-50 text-book-green-700`}>
        <Icon name="check_circle" size={14} />
        {DETAILS_TEXTS.pillReady}
      </span>
    );
  }
  if (pill === 'online') return <span className={`${PILL_BASE} ${AMBER}`}>{DETAILS_TEXTS.pillOnline}</span>;
  return (
    <span className={`${PILL_BASE} ${AMBER}`}>
      <WifiOffIcon />
      {DETAILS_TEXTS.pillOffline}
    </span>
  );
}

export function StatusPills({ pills }: { pills: DetailsPill[] }) {
  if (pills.length === 0) return null;
  return (
    <div className="flex flex-wrap gap-2">
      {pills.map((pill) => (
        <Pill key={pill} pill={pill} />
      ))}
    </div>
  );
}

function Tile({ label, value }: { label: string; value: string | number }) {
  return (
    <div className="flex-1 rounded-lg bg-gray-50 p-3">
      <p className="text-fine font-bold uppercase tracking-[0.05em] text-gray-500">{label}</p>
      <p className="mt-1 text-sm font-semibold text-primary-600">{value}</p>
    </div>
  );
}

export function DetailsTiles({ author, pageCount }: { author: string; pageCount: number }) {
  return (
    <div className="flex gap-4">
      <Tile label={DETAILS_TEXTS.authorLabel} value={author} />
      <Tile label={DETAILS_TEXTS.pagesLabel} value={pageCount} />
    </div>
  );
}

export function CoverBox({ src, title }: { src: string | null; title: string }) {
  return (
    <div className="flex aspect-[4/3] items-center justify-center rounded-2xl bg-gray-50 p-4 lg:aspect-auto lg:min-h-[400px]">
      {src ? (
        <img src={src} alt={title} className="max-h-full max-w-full rounded-md object-contain" />
      ) : (
        <Icon name="book_open" size={64} className="text-book-gray-300" />
      )}
    </div>
  );
}

export function DetailsButtons({
  view,
  download,
  onRead,
  onDownload,
}: {
  view: DetailsView;
  /** The book's live download, whose figures show while it runs. */
  download: DownloadState | undefined;
  onRead: () => void;
  onDownload: () => void;
}) {
  return (
    <div className="flex flex-col gap-3">
      <ReadAndDownload view={view} onRead={onRead} onDownload={onDownload} />
      {view.download?.disabled && download && (
        <DownloadProgressMeter {...download} />
      )}
    </div>
  );
}

function ReadAndDownload({ view, onRead, onDownload }: { view: DetailsView; onRead: () => void; onDownload: () => void }) {
  return (
    // Side by side while both labels fit on one line, else one under the other;
    // a label longer than the column takes a second line within it.
    <div className="flex flex-wrap gap-2">
      <button
        type="button"
        onClick={onRead}
        className="flex min-h-11 grow items-center justify-center gap-2 rounded-xl text-center bg-book-primary-600 px-4 text-sm font-semibold text-book-on-deep"
      >
        <Icon name="play" variant="filled" size={16} className="shrink-0" />
        {view.readLabel}
        <Icon name="arrow_right" size={16} className="shrink-0" />
      </button>
      {view.download && (
        <button
          type="button"
          {...lockedButton(view.download.disabled, onDownload)}
          className={`flex min-h-11 grow items-center justify-center gap-2 rounded-xl text-center border border-book-primary-600 bg-white px-4 text-sm font-semibold text-book-primary-600 not-aria-disabled:hover:bg-book-primary-600/5 ${BOOK_DISABLED_FILLED}`}
        >
          <Icon name="download" size={16} className="shrink-0" />
          {view.download.label}
        </button>
      )}
    </div>
  );
}

export function DetailsTopBar({ title, onBack }: { title: string | null; onBack: () => void }) {
  return (
    <div className="sticky top-0 z-10 border-b border-book-gray-200 bg-white">
      <div className="flex max-w-5xl items-center gap-3 px-6 py-3 lg:px-8">
        <button
          type="button"
          aria-label={DETAILS_TEXTS.backLabel}
          onClick={onBack}
          className="flex min-h-10 shrink-0 items-center gap-1 rounded-lg px-2 text-sm font-semibold text-gray-700 hover:bg-gray-100"
        >
          <Icon name="arrow_left" size={16} />
          {DETAILS_TEXTS.back}
        </button>
        {title !== null && <h1 className="min-w-0 text-sm font-bold break-words text-gray-700">{title}</h1>}
      </div>
    </div>
  );
}
