import { ShoppingCart } from 'lucide-react';
import { NOTEBOOK_FIRST_WORD, type SelectionDocument } from './logic';
import { DocumentListenButton, ReadAlongWords, useClickReadAlong } from './read-along';

/** A shopping list: plain, or a notepad page when `notebookStyle` is set. */
export function ListDocument({ doc }: { doc: SelectionDocument }) {
  if (doc.notebookStyle) return <NotebookListDocument doc={doc} />;
  const items = doc.items ?? [];
  return (
    <div className="p-3">
      {/* Floated, the cart takes room only from the items beside it: at large letters a long
          item further down has the card's whole width. */}
      <ShoppingCart size={20} className="float-right ml-2 text-blk-text-muted" aria-hidden="true" />
      <ul aria-label="Ítems de la lista">
        {items.map((item) => (
          // An item too long to stand beside its box goes under it, whole.
          <li key={item} className="mb-1.5 flex flex-wrap items-center gap-2 text-sm font-medium text-blk-text last:mb-0">
            <span aria-hidden="true" className="h-4 w-4 shrink-0 rounded-[2px] border border-blk-text-muted" />
            {item}
          </li>
        ))}
      </ul>
    </div>
  );
}

/** The list as a notepad page whose entries light up as its clip reads them. */
export function NotebookListDocument({ doc }: { doc: SelectionDocument }) {
  const items = doc.items ?? [];
  const { audioSrc, activeIndex, setClickAudio } = useClickReadAlong(doc.fullAudioSrc, doc.fullAudioTimestamps);
  const holes = items.length > 0 ? items.length : 12;
  return (
    <div className="relative h-full w-full bg-blk-surface-sunken pb-5 pl-7 pr-4 pt-5 shadow-[2px_3px_0_color-mix(in_srgb,_var(--color-blk-shadow)_8%,_transparent)]">
      <div aria-hidden="true" className="absolute bottom-3 left-2 top-3 flex flex-col justify-evenly">
        {Array.from({ length: holes }, (_, i) => (
          <span key={i} data-hole className="h-1.5 w-1.5 rounded-full bg-blk-border" />
        ))}
      </div>
      <div
        aria-hidden="true"
        className="absolute right-3 top-3 flex h-9 w-9 items-center justify-center rounded-full bg-primary text-white sm:h-10 sm:w-10"
      >
        <ShoppingCart className="h-5 w-5 sm:h-6 sm:w-6" />
      </div>
      {audioSrc && (
        <DocumentListenButton
          audioSrc={audioSrc}
          label="Escuchar la lista"
          onAudio={setClickAudio}
          className="absolute right-14 top-3 sm:right-16"
        />
      )}
      <ul aria-label="Ítems de la lista" className="flex flex-col gap-2 pr-12">
        {items.map((item, k) => (
          <li key={item} className="flex items-center gap-2">
            <span className="h-4 w-4 shrink-0 rounded-[2px] border-2 border-success" />
            {/* Each entry takes one index of the clip's timing. */}
            <ReadAlongWords
              text={item}
              offset={NOTEBOOK_FIRST_WORD + k}
              activeIndex={activeIndex}
              className="text-sm font-medium text-blk-text-strong sm:text-base"
            />
          </li>
        ))}
      </ul>
    </div>
  );
}
