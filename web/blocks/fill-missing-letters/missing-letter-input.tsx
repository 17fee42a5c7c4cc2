import type { Ref } from 'react';
import type { GapState } from './logic';
import { lockedField } from '../shared/locked';
import { NamedField } from '../shared/named-field';

const LOOKS: Record<GapState['status'], string> = {
  idle: 'border-gray-400 focus:border-success',
  correct: 'border-success bg-success/15 text-success-dark',
  incorrect: 'border-error bg-error-light text-error-dark animate-shake',
};

export interface MissingLetterInputProps {
  state: GapState;
  /** Which letter of which word: a sentence may hold several gaps. */
  name: string;
  onChange: (text: string) => void;
  inputRef?: Ref<HTMLInputElement>;
}

/** One missing letter inside the sentence, sized and spaced like its text. */
export function MissingLetterInput({ state, name, onChange, inputRef }: MissingLetterInputProps) {
  return (
    <NamedField
      inLine
      ref={inputRef}
      type="text"
      maxLength={1}
      name={name}
      value={state.value}
      {...lockedField(state.status === 'correct')}
      onChange={(event) => onChange(event.target.value)}
      autoComplete="off"
      autoCapitalize="off"
      spellCheck={false}
      data-status={state.status}
      // The sentence's loose line height at the default spacing, not the reader's wider one: that
      // spreads the lines apart, and would take the underline away down from its letters.
      className={
        'letter-field letter-in-word mx-[0.05em] inline-block w-[0.9em] [--letter-em:0.9em] rounded-none border-0 border-b-[3px] bg-transparent p-0 text-center align-baseline ' +
        'font-bold transition-colors [font-size:inherit] [line-height:2] ' +
        LOOKS[state.status]
      }
    />
  );
}
