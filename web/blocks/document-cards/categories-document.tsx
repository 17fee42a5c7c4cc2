import { categoryNumbering, titleColorClass, type SelectionDocument } from './logic';
import { DocumentListenButton, ReadAlongWords, useClickReadAlong } from './read-along';
import { BlockHeading } from '../shared/heading-level';

/** A board of pinned notes, one list per category. */
export function CategoriesDocument({ doc, titleColor }: { doc: SelectionDocument; titleColor?: string }) {
  const { audioSrc, activeIndex, setClickAudio } = useClickReadAlong(doc.fullAudioSrc, doc.fullAudioTimestamps);
  const categories = doc.categories ?? [];
  const at = categoryNumbering(categories);
  const neutral = titleColor === 'neutral';
  const words = (text: string, offset: number) =>
    audioSrc ? <ReadAlongWords text={text} offset={offset} activeIndex={activeIndex} /> : text;
  return (
    <div className="relative h-full w-full p-4 sm:p-5">
      {audioSrc && (
        <DocumentListenButton
          audioSrc={audioSrc}
          label="Escuchar las listas"
          onAudio={setClickAudio}
          className="absolute right-2 top-2"
        />
      )}
      <div className="grid grid-cols-2 gap-x-3 gap-y-5">
        {categories.map((category, c) => (
          <div
            key={category.name}
            data-note
            className={
              'relative rounded-lg border px-2 pb-2 pt-5 ' +
              (neutral ? 'border-blk-border bg-blk-surface-sunken' : 'border-error bg-error-light/60')
            }
          >
            <img
              src="/images/pin.png"
              alt=""
              className="absolute -top-3 left-1/2 h-7 w-7 -translate-x-1/2 -rotate-12"
            />
            <BlockHeading
              className={
                'mb-2 border-b pb-1 text-center text-sm font-bold italic sm:text-base ' +
                titleColorClass(titleColor) +
                (neutral ? ' border-blk-border' : ' border-error')
              }
            >
              {words(category.name, at[c].name)}
            </BlockHeading>
            <ul className="text-center text-sm text-blk-text sm:text-base">
              {category.items.map((item, i) => (
                <li key={item}>{words(item, at[c].items[i])}</li>
              ))}
            </ul>
          </div>
        ))}
      </div>
    </div>
  );
}
