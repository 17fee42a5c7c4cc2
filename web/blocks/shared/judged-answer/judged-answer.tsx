import type { ReactNode } from 'react';
import { lockedField } from '../locked';
import { JUDGED_FIELD_LOOKS, MathHeading, type FieldWords } from '../math-frame/math-frame';
import { decimalText } from '../number-answers/logic';
import { useTypedFields, type TypedFields, type TypedStep } from '../number-answers/use-answers';
import { changeTypedAnswer, type FieldState } from './logic';

export type JudgedAnswers = TypedFields<number>;

const judgedStep = (text: string, expected: number): TypedStep => ({ ...changeTypedAnswer(text, expected), written: decimalText(expected) });

/** Answers in fields of their own, each with its line under it; a blank field is silent. */
export const useJudgedAnswers = (): JudgedAnswers => useTypedFields(judgedStep, false);

export interface JudgedAnswerProps {
  label: string;
  field: FieldState;
  onChange: (text: string) => void;
  /** Width of the field. */
  className: string;
  /** Its try-again words: the description and what leaving it says, and the line under it. */
  words: FieldWords;
  line: ReactNode;
}

/** A labelled number field that takes its verdict's look and locks once right. */
export function JudgedAnswer({ label, field, onChange, className, words, line }: JudgedAnswerProps) {
  const look = JUDGED_FIELD_LOOKS[field.verdict === 'none' ? 'neutral' : field.verdict];
  return (
    <div className="flex flex-col gap-1">
      {/* The field stands in its label's line of text, the question (as wide as the column) sending
          it below: as the column's item, in no line, it made WebKit's text for screen readers run
          past its end under Orca's say-all and the page crashed; alone in a line of its own box (or
          after a line break), say-all passed over the next field's question. */}
      <label className="block text-sm">
        <span className="inline-block w-full font-medium text-gray-700">{label}</span>
        <input
          type="text"
          inputMode="numeric"
          autoComplete="off"
          spellCheck={false}
          aria-invalid={field.verdict === 'wrong'}
          {...words}
          value={field.text}
          {...lockedField(field.verdict === 'right')}
          onChange={(e) => onChange(e.target.value)}
          className={`mt-1 rounded-lg px-3 py-2 align-top text-base font-bold focus:ring-2 focus:ring-blk-primary-300 ${look} ${className}`}
        />
      </label>
      {line}
    </div>
  );
}

/** The 16 px semibold heading of these two blocks, only when the record has one. */
export function FigureCaption({ text }: { text?: string }) {
  return <MathHeading text={text} />;
}
