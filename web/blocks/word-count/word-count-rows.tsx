import type { Ref } from 'react';
import { SIGN_CORNER, SmallListenButton, WoodenSignFrame } from '../wooden-sign/wooden-sign-frame';
import { CountDigitInput } from './count-digit-input';
import type { RowState } from './logic';

export interface WordCountRowProps {
  phrase: string;
  state: RowState;
  onChange: (text: string) => void;
  inputRef?: Ref<HTMLInputElement>;
  audioSrc?: string;
}

const PHRASE = 'text-base font-bold text-gray-800 sm:text-lg';

/** A phrase on a wooden sign (or a plain card) with its answer to the right. */
export function WordCountSignRow({
  phrase,
  state,
  variant,
  onChange,
  inputRef,
  audioSrc,
}: WordCountRowProps & { variant: 'sign' | 'card' }) {
  const text = <span className={PHRASE}>{phrase}</span>;
  const cardLook = state.status === 'correct' ? 'border-success/30 bg-success-light' : 'border-blk-border bg-white';
  // The sign is never narrower than its longest word with the frame round it: with large letters
  // in a narrow column the answer goes under it rather than the sign cutting the word.
  return (
    <div className="flex flex-wrap items-center justify-center gap-3 sm:gap-4">
      <div className="relative min-w-min flex-1">
        {variant === 'sign' ? (
          <WoodenSignFrame className="w-full">{text}</WoodenSignFrame>
        ) : (
          <div
            data-card
            className={`flex min-h-14 w-full items-center justify-center rounded-2xl border-2 px-5 py-4 text-center transition-colors ${cardLook}`}
          >
            {text}
          </div>
        )}
        {audioSrc && (
          <div className={SIGN_CORNER}>
            <SmallListenButton audioSrc={audioSrc} label={phrase} />
          </div>
        )}
      </div>
      <CountDigitInput phrase={phrase} value={state.value} status={state.status} onChange={onChange} inputRef={inputRef} />
    </div>
  );
}

/** "phrase → Se repite [ ] veces" on one line, wrapping where large letters do not fit. */
export function WordCountArrowRow({ phrase, state, onChange, inputRef, audioSrc }: WordCountRowProps) {
  return (
    <div className="flex flex-wrap items-center gap-2 sm:gap-3">
      <span className="text-lg font-bold text-blk-steel-700 sm:text-xl">{phrase}</span>
      {audioSrc && <SmallListenButton audioSrc={audioSrc} label={phrase} />}
      <span aria-hidden="true" data-arrow className="flex w-16 shrink-0 items-center sm:w-24">
        <span className="h-[2px] flex-1 bg-blk-steel" />
        <svg width="8" height="10" viewBox="0 0 8 10" className="shrink-0" style={{ width: 'calc(8px * var(--reading-scale, 1))', height: 'calc(10px * var(--reading-scale, 1))' }}>
          <polygon points="0,0 8,5 0,10" fill="var(--color-blk-steel)" />
        </svg>
      </span>
      <span>Se repite</span>
      <CountDigitInput phrase={phrase} value={state.value} status={state.status} onChange={onChange} inputRef={inputRef} />
      <span>veces</span>
    </div>
  );
}
