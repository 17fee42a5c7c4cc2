import type { ReactNode } from 'react';
import { Check } from 'lucide-react';
import { pictureLabel, wordComplete, type GapPosition, type GapState, type PictureWord } from './logic';
import { lockedField } from '../shared/locked';
import { missingLetterName } from '../shared/field-names';
import { NamedField } from '../shared/named-field';
import { LINE_OPENER } from '../shared/text-line';

const GAP_LOOKS: Record<GapState['status'], string> = {
  idle: 'border-blk-border-strong text-primary focus:border-success',
  correct: 'cursor-default border-success text-success-dark',
  incorrect: 'border-error text-error-dark animate-[shake_0.4s_ease-in-out]',
};

export interface PictureWordRowProps {
  index: number;
  item: PictureWord;
  gaps: readonly GapState[];
  /** The words of a wrong letter, under the word where the child typed it. */
  verdict: ReactNode;
  onType: (at: GapPosition, text: string) => void;
  onPicture: (item: PictureWord) => void;
  inputRef: (at: GapPosition, field: HTMLInputElement | null) => void;
}

/** One word with its missing letters on a card, its picture button at the right. */
export function PictureWordRow({ index, item, gaps, verdict, onType, onPicture, inputRef }: PictureWordRowProps) {
  const done = wordComplete(gaps);
  const shape = item.segments.map((segment) => (segment.kind === 'text' ? segment.text : '_'));
  return (
    <div className="flex items-center gap-4 sm:gap-6">
      <div className="flex min-w-0 flex-1 flex-col gap-2">
        <div
          data-word-card
          data-complete={done}
          className={
            'flex min-w-0 items-center justify-center gap-3 rounded-2xl border-2 px-4 py-3 text-center text-2xl font-semibold tracking-widest transition-colors sm:text-3xl ' +
            (done ? 'border-success/30 bg-blk-right-soft' : 'border-blk-orange-200 bg-white')
          }
        >
          <span className="text-blk-text-body">
            {item.segments.map((segment, i) => {
              if (segment.kind === 'text') return <span key={i}>{segment.text}</span>;
              // A mark without an answer of its own stays a plain mark.
              if (segment.number >= item.fillable) return <span key={i}>_</span>;
              const at = { item: index, gap: segment.number };
              const state = gaps[segment.number];
              return (
                <NamedField
                  key={i}
                  ref={(field) => inputRef(at, field)}
                  type="text"
                  inputMode="text"
                  maxLength={1}
                  autoComplete="off"
                  autoCapitalize="off"
                  spellCheck={false}
                  name={missingLetterName(shape, i)}
                  value={state.value}
                  {...lockedField(state.status === 'correct')}
                  data-status={state.status}
                  onChange={(event) => onType(at, event.target.value)}
                  // The card's line height at the default spacing, not the reader's wider one: that
                  // spreads the lines apart, and would take the underline away down from its letters.
                  className={
                    'letter-field letter-in-word inline-block w-[0.85em] [--letter-em:0.85em] rounded-none border-0 border-b-[3px] bg-transparent p-0 text-center align-baseline font-bold ' +
                    'transition-colors [font-size:inherit] [line-height:calc(2/1.5)] sm:[line-height:calc(2.25/1.875)] ' +
                    GAP_LOOKS[state.status]
                  }
                />
              );
            })}
          </span>
          {done && (
            <span data-badge className="flex h-6 w-6 shrink-0 items-center justify-center rounded-full bg-success-dark animate-[fade-in_0.3s_ease]">
              <Check aria-hidden size={14} strokeWidth={3} className="text-white" />
            </span>
          )}
        </div>
        {verdict}
      </div>
      {/* The picture stands in a line of its own box: as the row's item, in no line, it sent WebKit's
          text for screen readers past its end under Orca's say-all, and the page crashed. The line
          holds text too (a zero-width space): of a button alone, say-all left the block after the
          first word and never read the others. */}
      <div className="shrink-0">
        <button
          type="button"
          aria-label={pictureLabel(item)}
          disabled={!item.audioSrc}
          onClick={() => onPicture(item)}
          className={
            'h-28 w-28 overflow-hidden rounded-2xl border border-blk-border bg-blk-surface-sunken p-1 align-top transition-transform sm:h-36 sm:w-36 ' +
            (item.audioSrc ? 'hover:scale-105 active:scale-95' : 'cursor-default')
          }
        >
          <img src={item.imageSrc} alt={item.imageAlt ?? ''} className="h-full w-full object-contain" />
        </button>
        {LINE_OPENER}
      </div>
    </div>
  );
}
