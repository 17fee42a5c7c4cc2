import type { Ref } from 'react';
import type { RowStatus } from './logic';
import { lockedField } from '../shared/locked';
import { NamedField } from '../shared/named-field';
import { LINE_OPENER } from '../shared/text-line';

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
  // The field stands in a line of its own box: as a row's flex item, in no line, it made
  // WebKit's text for screen readers run past its end under Orca's say-all, and the page crashed.
  // Text (a zero-width space) opens the line: with the field alone in it, say-all left the block
  // after its first field and never read the rows after it.
  return (
    <div className="shrink-0">
      {LINE_OPENER}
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
          'h-11 w-11 rounded-lg align-top border-2 p-0 text-center text-lg font-bold transition-colors ' +
          'sm:h-12 sm:w-12 sm:text-xl ' +
          LOOKS[status]
        }
      />
    </div>
  );
}
