import type { CSSProperties } from 'react';
import { fieldRoom } from '../field-room';
import { lockedField } from '../locked';
import type { FieldWords } from '../math-frame/math-frame';
import type { FieldState, Verdict } from './logic';
import { NamedField } from '../named-field';

const BORDER_LOOK: Record<Verdict, string> = {
  none: 'border-2 border-gray-300 bg-white text-gray-800',
  right: 'border-2 border-blk-right bg-blk-indigo-50 text-blk-primary-700',
  wrong: 'border-2 border-blk-wrong bg-blk-wrong-soft text-blk-wrong-strong',
};

// Inside a table cell the cell's own border serves.
const BORDERLESS_LOOK: Record<Verdict, string> = {
  none: 'border-0 bg-white text-gray-800',
  right: 'border-0 bg-blk-indigo-50 text-blk-primary-700',
  wrong: 'border-0 bg-blk-wrong-soft text-blk-wrong-strong',
};

/** The look of a judged answer, for fields and for placed numbers alike. */
export const verdictLook = (verdict: Verdict, bordered = true): string =>
  (bordered ? BORDER_LOOK : BORDERLESS_LOOK)[verdict];

export interface AnswerFieldProps {
  label: string;
  field: FieldState;
  onChange: (text: string) => void;
  /** Size and shape. */
  className: string;
  bordered?: boolean;
  /** Where it stands in a grid, beside the room it keeps for its text. */
  style?: CSSProperties;
  /** Its try-again words: the description and what leaving it says. */
  words: FieldWords;
}

/** A number typed by the child; it locks once right. It grows with larger letters to show what was typed. */
export function AnswerField({ label, field, onChange, className, bordered = true, style, words }: AnswerFieldProps) {
  return (
    <NamedField
      type="text"
      inputMode="numeric"
      // The class gives the width: the default of 20 characters would widen a chart's columns.
      size={1}
      autoComplete="off"
      spellCheck={false}
      name={label}
      aria-invalid={field.verdict === 'wrong'}
      {...words}
      value={field.text}
      {...lockedField(field.verdict === 'right')}
      onChange={(event) => onChange(event.target.value)}
      style={{ ...fieldRoom(field.text, { least: 2, pad: '0.4em' }), ...style }}
      className={`answer-field p-0 text-center font-bold transition-colors focus:ring-2 focus:ring-blk-primary-300 ${className} ${verdictLook(field.verdict, bordered)}`}
    />
  );
}
