import type { MouseEvent, ReactNode } from 'react';
import { accentColorFor, BOOK_COVER_ASPECT, FASCICULO_COVER_ASPECT, type CatalogItem } from '../../data/catalog';
import { CoverImage, useCoverUrl } from './cover-image';
import { HardcoverBook } from './components/hardcover-book';
import { LibraryCard, type CardProgress } from './components/library-card';

export interface CatalogCardProps {
  item: CatalogItem;
  accent: string;
  ready: boolean;
  progress?: CardProgress;
  footer?: ReactNode;
  onOpen: (event: MouseEvent<HTMLElement>) => void;
}

function cardAction(item: CatalogItem, progress: CardProgress | undefined): string {
  if (item.comingSoon) return 'Disponible más adelante';
  if (item.kind === 'book') return 'Ver el libro';
  return progress && progress.done > 0 ? 'Continuar' : 'Empezar';
}

function cardNote(item: CatalogItem, progress: CardProgress | undefined) {
  if (progress && progress.done > 0) return { top: 'Llevas', main: `${progress.done} de ${progress.total}` };
  if (item.totalUnits) {
    return { top: 'Adentro:', main: item.kind === 'fasciculo' ? `${item.totalUnits} act.` : `${item.totalUnits} pág.` };
  }
  return undefined;
}

function cardChips(item: CatalogItem): string[] {
  const chips: string[] = [];
  if (item.author) chips.push(item.author);
  if (item.totalUnits) chips.push(`${item.totalUnits} ${item.kind === 'fasciculo' ? 'actividades' : 'páginas'}`);
  return chips;
}

/**
 * A catalogue title. The whole card opens it; the real button covers the
 * card for keyboards and screen readers, and the download button sits beside
 * it rather than inside it, since a button may not hold another.
 */
export function CatalogCard({ item, accent, ready, progress, footer, onOpen }: CatalogCardProps) {
  const coverUrl = useCoverUrl(item.coverUrl, ready);
  const open = (event: MouseEvent<HTMLElement>) => {
    if (item.comingSoon) {
      event.preventDefault();
      return;
    }
    onOpen(event);
  };
  const hardcover = coverUrl
    ? {
        aspect: item.kind === 'fasciculo' ? FASCICULO_COVER_ASPECT : BOOK_COVER_ASPECT,
        color: accentColorFor(item.slug),
        cover: <CoverImage src={coverUrl} alt="" />,
        note: cardNote(item, progress),
      }
    : undefined;
  return (
    <div data-focus-scope className={item.comingSoon ? "group relative h-full" : "group relative h-full cursor-pointer"} onClick={open}>
      <button
        type="button"
        className="ds-card-open absolute inset-0 cursor-pointer disabled:cursor-default"
        aria-label={item.title}
        disabled={item.comingSoon === true}
      />
      <LibraryCard
        cover={<CoverImage src={coverUrl} alt={`Portada de ${item.title}`} />}
        title={item.title}
        chips={cardChips(item)}
        status={item.comingSoon ? 'soon' : 'available'}
        action={cardAction(item, progress)}
        progress={progress}
        accent={accent}
        hardcover={hardcover}
        footer={footer}
      />
    </div>
  );
}

export function BookThumbButton({
  item,
  ready,
  onOpen,
}: {
  item: CatalogItem;
  ready: boolean;
  onOpen: (event: MouseEvent<HTMLElement>) => void;
}) {
  const coverUrl = useCoverUrl(item.coverUrl, ready);
  return (
    // Named apart from the title's card further down, which opens the same book.
    <button type="button" aria-label={`Abrir ${item.title}`} className="group flex flex-col items-stretch gap-2 text-left" onClick={onOpen}>
      <HardcoverBook aspect={BOOK_COVER_ASPECT} color={accentColorFor(item.slug)} cover={<CoverImage src={coverUrl} alt="" />} />
      <span className="text-sm font-bold text-shl-slate-800 group-hover:text-blk-navy">{item.title}</span>
    </button>
  );
}
