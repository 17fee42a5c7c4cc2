import { useMemo, useState } from 'react';
import { AudioButton } from '../../shared/widgets/audio-button';
import { useWordTiming } from '../../shared/widgets/use-word-timing';
import { NotebookPage } from '../number-mark/notebook-page';
import { itemLook, wordOffsets, type IntruderList, type ItemLook, type WrongTap } from './logic';
import { OffsetWordHighlight } from './offset-word-highlight';
import { BlockHeading } from '../shared/heading-level';
import { lockedButton } from '../shared/locked';

const LOOKS: Record<ItemLook, string> = {
  'intruder-found': 'text-error-dark line-through cursor-default',
  closed: 'text-blk-text-muted cursor-default',
  wrong: 'bg-error-light text-error-dark animate-[shake_0.4s_ease-in-out]',
  open: 'text-gray-800 hover:bg-gray-100',
};

export interface IntruderListCardProps {
  list: IntruderList;
  listIdx: number;
  isListDone: boolean;
  wrongTap: WrongTap | null;
  onItemClick: (listIdx: number, itemIdx: number) => void;
}

/** One list on a notebook page, its title in red, each item a button. */
export function IntruderListCard({ list, listIdx, isListDone, wrongTap, onItemClick }: IntruderListCardProps) {
  const [cardClip, setCardClip] = useState<HTMLAudioElement | null>(null);
  const active = useWordTiming(cardClip, list.fullAudioTimestamps);
  const offsets = useMemo(() => wordOffsets(list), [list]);
  return (
    <NotebookPage
      corner={list.fullAudioSrc && <AudioButton audioSrc={list.fullAudioSrc} label={`Escuchar lista de ${list.title}`} onAudio={setCardClip} />}
    >
      <BlockHeading className="mb-2 border-b-2 border-error pb-1 pr-8 text-lg font-black text-error-dark">
        <OffsetWordHighlight text={list.title} offset={offsets.title} activeIndex={active} />
      </BlockHeading>
      <ul aria-label={`Lista ${list.title}`}>
        {list.items.map((item, i) => (
          <li key={i} className="border-b border-sky-200">
            <button
              type="button"
              aria-label={`Seleccionar ${item}`}
              {...lockedButton(isListDone || wrongTap !== null, () => onItemClick(listIdx, i))}
              className={`w-full rounded-md px-2 py-1.5 text-left font-medium transition-all not-aria-disabled:active:scale-95 ${LOOKS[itemLook(list, listIdx, i, isListDone, wrongTap)]}`}
            >
              <OffsetWordHighlight text={item} offset={offsets.items[i]} activeIndex={active} />
            </button>
          </li>
        ))}
      </ul>
    </NotebookPage>
  );
}
