import { SIGN_CORNER, SmallListenButton, WoodenSignFrame } from '../wooden-sign/wooden-sign-frame';
import { listenLabel, type GapState, type GapStatus, type SignFillEntry } from './logic';
import { lockedField } from '../shared/locked';
import { missingLetterName } from '../shared/field-names';
import { NamedField } from '../shared/named-field';

const GAP_LOOKS: Record<GapStatus, string> = {
  idle: 'border-blk-border-strong focus:border-success',
  correct: 'border-success bg-success-light',
  incorrect: 'border-error bg-error-light animate-[shake_0.4s_ease-in-out]',
};

export interface SignFillItemProps {
  item: SignFillEntry;
  gaps: readonly GapState[];
  gapOffset: number;
  variant: 'sign' | 'card';
  onGapChange: (position: number, text: string) => void;
  inputRefSetter: (position: number, field: HTMLInputElement | null) => void;
}

/** One word or phrase with its missing letters, on a sign or a card. */
export function SignFillItem({ item, gaps, gapOffset, variant, onGapChange, inputRefSetter }: SignFillItemProps) {
  const text = (
    <div className="flex flex-wrap justify-center gap-x-3 text-xl font-bold leading-[2] text-blk-text sm:text-2xl">
      {item.words.map((word, w) => (
        <span key={w} className="whitespace-nowrap">
          {word.map((part, i) => {
            if (part.kind === 'text') return <span key={i}>{part.text}</span>;
            // A mark with no answer of its own stays a plain mark.
            if (part.number >= item.share) return <span key={i}>_</span>;
            const position = gapOffset + part.number;
            const state = gaps[position];
            return (
              <NamedField
                key={i}
                ref={(field) => inputRefSetter(position, field)}
                type="text"
                maxLength={1}
                autoComplete="off"
                autoCapitalize="off"
                spellCheck={false}
                name={missingLetterName(word.map((p) => (p.kind === 'text' ? p.text : '_')), i)}
                value={state.value}
                {...lockedField(state.status === 'correct')}
                data-status={state.status}
                onChange={(event) => onGapChange(position, event.target.value)}
                // The word's line height at the default spacing, not the reader's wider one: that
                // spreads the lines apart, and would take the underline away down from its letter.
                className={
                  'letter-field letter-in-word inline-block w-[0.85em] [--letter-em:0.85em] rounded-none border-0 border-b-2 bg-transparent p-0 text-center align-baseline ' +
                  'font-bold transition-colors [font-size:inherit] [line-height:2] ' +
                  GAP_LOOKS[state.status]
                }
              />
            );
          })}
        </span>
      ))}
    </div>
  );
  const solved = gaps.slice(gapOffset, gapOffset + item.share).every((g) => g.status === 'correct');
  return (
    <div className="relative">
      {variant === 'sign' ? (
        <WoodenSignFrame className="w-full">{text}</WoodenSignFrame>
      ) : (
        <div
          data-card
          className={
            'flex min-h-14 w-full items-center justify-center rounded-2xl border-2 px-5 py-4 text-center transition-colors ' +
            (solved ? 'border-success/30 bg-success-light' : 'border-blk-border bg-white')
          }
        >
          {text}
        </div>
      )}
      {item.audioSrc && (
        <div className={SIGN_CORNER}>
          <SmallListenButton audioSrc={item.audioSrc} label={listenLabel(item.template)} />
        </div>
      )}
    </div>
  );
}
