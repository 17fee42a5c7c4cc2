import { Check } from 'lucide-react';
import { useMemo, useState, type KeyboardEvent } from 'react';
import { AudioButton } from '../../shared/widgets/audio-button';
import { useWordTiming } from '../../shared/widgets/use-word-timing';
import { wordOffsets } from '../intruder-lists/logic';
import { OffsetWordHighlight } from '../intruder-lists/offset-word-highlight';
import { PIN_SRC, type CardState, type CategoryList } from './logic';
import { BlockHeading } from '../shared/heading-level';
import { WrappingField } from '../shared/wrapping-field';

export interface CategoryListCardProps {
  list: CategoryList;
  card: CardState;
  onType: (entry: string) => void;
  onTest: () => void;
  onItem: (clip: string) => void;
}

/** One pinned list: its title and items, read along with the list's clip, and the input for one more item. */
export function CategoryListCard({ list, card, onType, onTest, onItem }: CategoryListCardProps) {
  const [clip, setClip] = useState<HTMLAudioElement | null>(null);
  const active = useWordTiming(clip, list.fullAudioTimestamps);
  const offsets = useMemo(() => wordOffsets(list), [list]);
  const wrong = card.status === 'incorrect';

  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    onTest();
  };

  return (
    <div className="relative h-full pt-3">
      <img src={PIN_SRC} alt="pin" className="absolute left-[54%] top-0 z-10 h-7 w-7 -translate-x-1/2 drop-shadow-md" />
      <div
        data-card
        className={
          'flex h-full flex-col rounded-2xl border-2 p-4 pt-5 transition-colors duration-300 ' +
          (card.confirmed ? 'border-success/30 bg-success-light' : 'border-error bg-blk-rose-50')
        }
      >
        <div className="relative">
          <BlockHeading className="border-b-2 border-error px-8 pb-1 text-center text-lg font-black text-error-dark">
            <OffsetWordHighlight text={list.title} offset={offsets.title} activeIndex={active} />
          </BlockHeading>
          {list.fullAudioSrc && (
            <div className="absolute right-0 top-0">
              <AudioButton audioSrc={list.fullAudioSrc} label={`Escuchar lista de ${list.title}`} onAudio={setClip} />
            </div>
          )}
        </div>
        <ul className="my-2 flex flex-1 flex-col">
          {list.items.map((item, i) => {
            const itemClip = list.itemAudio[i];
            return (
              <li key={i}>
                <button
                  type="button"
                  aria-label={itemClip ? `Escuchar ${item}` : item}
                  disabled={!itemClip}
                  onClick={() => itemClip && onItem(itemClip)}
                  className={
                    'w-full rounded-md px-2 py-1 text-center font-medium text-gray-700 ' +
                    (itemClip ? 'transition-transform hover:bg-white/50 active:scale-95' : 'cursor-default')
                  }
                >
                  <OffsetWordHighlight text={item} offset={offsets.items[i]} activeIndex={active} />
                </button>
              </li>
            );
          })}
        </ul>
        {card.confirmed ? (
          <div className="flex items-center justify-center gap-2 border-b-2 border-success pb-1">
            <span className="font-bold text-blk-right-strong">{card.entry}</span>
            <span data-badge="check" className="flex h-5 w-5 shrink-0 items-center justify-center rounded-full bg-success-dark text-white">
              <Check size={12} strokeWidth={3} aria-hidden="true" />
            </span>
          </div>
        ) : (
          <WrappingField
            value={card.entry}
            placeholder="Escribe aquí…"
            name={`Agregar elemento a ${list.title}`}
            autoComplete="off"
            onValueChange={onType}
            onBlur={onTest}
            onKeyDown={onKeyDown}
            className={
              'border-0 border-b-2 bg-transparent px-1 py-1 text-center placeholder:text-sm placeholder:text-gray-600 ' +
              (wrong ? 'border-error text-error-dark animate-[shake_0.4s_ease-in-out]' : 'border-gray-300 text-gray-800 focus:border-error')
            }
          />
        )}
      </div>
    </div>
  );
}
