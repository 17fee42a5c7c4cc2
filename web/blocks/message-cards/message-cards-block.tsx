import { useMemo, useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { AudioButton } from '../../shared/widgets/audio-button';
import { ReadAlongWords } from '../../shared/widgets/read-along-words';
import { useWordTiming } from '../../shared/widgets/use-word-timing';
import { PromptLine } from '../shared/prompt-line';
import { cardLines, readCards, splitRows, type MessageCardData } from './logic';

const LINE_LOOKS = [
  'text-sm text-gray-500 sm:text-base',
  'text-base font-semibold text-gray-800 sm:text-lg',
  'text-base text-gray-800 sm:text-lg',
  'text-base font-semibold text-gray-800 sm:text-lg',
];

/** One message; only its own listen button drives its highlight. */
export function MessageCard({ card }: { card: MessageCardData }) {
  const [clip, setClip] = useState<HTMLAudioElement | null>(null);
  const active = useWordTiming(clip, card.audioTimestamps);
  const lines = useMemo(() => cardLines(card), [card]);
  return (
    <article className="@container relative flow-root w-full rounded-xl border-2 border-blk-border bg-white p-4 text-left shadow-sm sm:w-auto sm:min-w-[240px] sm:max-w-[300px] sm:flex-1 sm:p-5">
      {/* Floated, so only the lines beside the button give way to it; on a card narrower than
          ten letters a word beside it would break, so it takes a line of its own above. */}
      {card.audioSrc && (
        <span className="float-right -mr-2 -mt-2 mb-1 ml-2 sm:-mr-3 sm:-mt-3 @max-[10em]:float-none @max-[10em]:flex @max-[10em]:justify-end">
          <AudioButton audioSrc={card.audioSrc} label={`Escuchar: ${card.recipient} ${card.body}`} onAudio={setClip} />
        </span>
      )}
      {lines.map((line, i) => (
        <p key={i} className={`${i > 0 ? 'mt-2 ' : ''}${LINE_LOOKS[i]}`}>
          <ReadAlongWords words={line.words.map((w) => ({ text: w, red: false }))} active={active} offset={line.offset} />
        </p>
      ))}
    </article>
  );
}

export function MessageCardsBlock({ block }: { block: ContentBlock }) {
  const cards = useMemo(() => readCards(block.cards), [block.cards]);
  const { first, rest } = splitRows(cards);
  return (
    <div className="flex flex-col gap-4">
      <PromptLine block={block} className="text-base leading-snug text-gray-700 sm:text-lg" />
      <div data-panel className="mx-auto flex w-full max-w-xl flex-col gap-4 rounded-2xl bg-blk-pink-50 p-4 sm:p-6">
        {first.length > 0 && (
          <div data-row="first" className="flex flex-wrap justify-center gap-4">
            {first.map((card, i) => (
              <MessageCard key={i} card={card} />
            ))}
          </div>
        )}
        {rest.length > 0 && (
          <div data-row="rest" className="mx-auto flex w-full flex-col sm:w-1/2">
            {rest.map((card, i) => (
              <MessageCard key={i + 2} card={card} />
            ))}
          </div>
        )}
      </div>
    </div>
  );
}
