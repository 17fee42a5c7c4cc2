import { CircleCheck } from 'lucide-react';
import type { AlphabetLetter } from '../alphabet-grid/alphabet-letter';
import { InTextLine, LINE_OPENER } from '../shared/text-line';
import { TextButton } from '../../shared/widgets/text-button';
import { fillCardLabel, type FillCardState } from './logic';

export interface AlphabetFillCardProps {
  entry: AlphabetLetter;
  state: FillCardState;
  onActivate: () => void;
}

const IDLE_LETTER = 'bg-white border-blk-border hover:border-blk-blue-300 hover:shadow-md';
const IDLE_DIGRAPH = 'bg-blk-amber-50 border-blk-amber-600 hover:border-blk-blue-300 hover:shadow-md';
const LOOK = {
  active: 'bg-blk-blue-50 border-blk-info shadow-md outline-2 outline-blk-blue-200',
  correct: 'bg-success-light border-success cursor-default',
  incorrect: 'bg-error-light border-error animate-[shake_0.4s_ease-in-out]',
} as const;
const MIDDLE = {
  idle: 'text-blk-line',
  active: 'text-blk-info',
  incorrect: 'text-error-dark',
} as const;

/** One card of the fill grid: its letter at the top, what was typed in the middle. */
export function AlphabetFillCard({ entry, state, onActivate }: AlphabetFillCardProps) {
  const { status, inputValue } = state;
  const look = status === 'idle' ? (entry.isDigraph === true ? IDLE_DIGRAPH : IDLE_LETTER) : LOOK[status];
  return (
    // A text button in a line of text: say-all says its letter and what was typed (a <button> it
    // said as "link"); as a grid item in no line, the words after the grid crashed the page.
    <InTextLine>
      <TextButton
        aria-label={fillCardLabel(entry.display, status, inputValue)}
        aria-pressed={status === 'active' ? true : undefined}
        onClick={() => {
          if (status !== 'correct') onActivate();
        }}
        className={`inline-flex aspect-square align-top w-full min-w-0 flex-col items-center justify-between rounded-xl border-[3px] p-1 transition-[border-color,box-shadow,background-color] ${look}`}
      >
        <span className="text-xs font-extrabold text-gray-600">{entry.display}</span>{' '}
        {status === 'correct' ? (
          <span className="flex flex-col items-center text-success-dark">
            <CircleCheck size={20} aria-hidden="true" />
            <span className="text-lg font-bold leading-none">
              {inputValue}
              {LINE_OPENER}
            </span>
          </span>
        ) : (
          <span className={`text-2xl font-bold leading-none ${MIDDLE[status]}`}>
            {inputValue !== '' ? inputValue : status === 'active' ? '▍' : '–'}
            {/* Say-all steps one past the start of each line it reads, so a text's last line of
                one letter (the last card's) went unsaid: a zero-width space gives it a second. */}
            {LINE_OPENER}
          </span>
        )}
        <span aria-hidden="true" />
      </TextButton>
    </InTextLine>
  );
}
