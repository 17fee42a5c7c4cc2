import type { Ref } from 'react';
import type { RowStatus } from './logic';
import { lockedField } from '../shared/locked';
import { NamedField } from '../shared/named-field';

const LOOKS: Record<RowStatus, string> = {
  idle: 'border-blk-border bg-white focus:border-success focus:ring-2 focus:ring-success/20',
  correct: 'border-success bg-success-light text-success-dark',
  incorrect: 'border-error bg-error-light animate-[shake_0.4s_ease-in-out]',
};

export interface CountDigitInputProps {
  phrase: string;
  value: string;
  status: RowStatus;
  onChange: (text: string) => void;
  inputRef?: Ref<HTMLInputElement>;
}

/** The one-digit answer of a row; locked once right. */
export function CountDigitInput({ phrase, value, status, onChange, inputRef }: CountDigitInputProps) {
  return (
    <NamedField
      ref={inputRef}
      type="text"
      inputMode="numeric"
      maxLength={1}
      autoComplete="off"
      name={`Cantidad de veces: ${phrase}`}
      value={value}
      {...lockedField(status === 'correct')}
      data-status={status}
      onChange={(event) => onChange(event.target.value)}
      className={
        'h-11 w-11 shrink-0 rounded-lg border-2 p-0 text-center text-lg font-bold transition-colors ' +
        'sm:h-12 sm:w-12 sm:text-xl ' +
        LOOKS[status]
      }
    />
  );
}
