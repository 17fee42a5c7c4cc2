import { useCallback, useId, useState } from 'react';
import { playAudio } from '../../../shared/audio/audio-manager';
import { JUDGED_FIELD_LOOKS } from '../math-frame/math-frame';
import { EMPTY_FIELD } from '../number-answers/logic';
import { changeTypedAnswer, type FieldState } from './logic';

export interface JudgedAnswers {
  fields: Readonly<Record<string, FieldState>>;
  field: (key: string) => FieldState;
  /** Stores the text, judges it and plays its clip at once. */
  change: (key: string, text: string, expected: number) => void;
}

export function useJudgedAnswers(): JudgedAnswers {
  const [fields, setFields] = useState<Record<string, FieldState>>({});
  const change = useCallback((key: string, text: string, expected: number) => {
    const step = changeTypedAnswer(text, expected);
    setFields((old) => ({ ...old, [key]: step.field }));
    if (step.clip !== null) playAudio(step.clip);
  }, []);
  return { fields, field: (key) => fields[key] ?? EMPTY_FIELD, change };
}

export interface JudgedAnswerProps {
  label: string;
  field: FieldState;
  onChange: (text: string) => void;
  /** Width of the field. */
  className: string;
}

/** A labelled number field that takes its verdict's look and locks once right. */
export function JudgedAnswer({ label, field, onChange, className }: JudgedAnswerProps) {
  const id = useId();
  const look = JUDGED_FIELD_LOOKS[field.verdict === 'none' ? 'neutral' : field.verdict];
  return (
    <div className="flex flex-col gap-1">
      <label htmlFor={id} className="text-sm font-medium text-gray-700">{label}</label>
      <input
        id={id}
        type="text"
        inputMode="numeric"
        autoComplete="off"
        spellCheck={false}
        aria-invalid={field.verdict === 'wrong'}
        value={field.text}
        disabled={field.verdict === 'right'}
        onChange={(e) => onChange(e.target.value)}
        className={`rounded-lg px-3 py-2 text-base font-bold focus:ring-2 focus:ring-blk-primary-300 ${look} ${className}`}
      />
    </div>
  );
}

/** The 16 px semibold heading of these two blocks, only when the record has one. */
export function FigureCaption({ text }: { text?: string }) {
  if (text === undefined) return null;
  return <p className="text-base font-semibold text-gray-700">{text}</p>;
}
