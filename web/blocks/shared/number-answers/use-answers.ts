import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { playAudio } from '../../../shared/audio/audio-manager';
import { feedbackClip, toldWrong, wholeAnswer } from '../math-frame/logic';
import { useFieldTryAgain, type FieldWords } from '../math-frame/math-frame';
import { changedField, EMPTY_FIELD, type FieldState } from './logic';

/** One change of a field: its new state, the clip to play at once (none: silent), the expected answer written out. */
export interface TypedStep {
  field: FieldState;
  clip: string | null;
  written: string;
}

export interface TypedFields<Expected> {
  field: (key: string) => FieldState;
  fields: Readonly<Record<string, FieldState>>;
  /** Stores the new text, judges it and plays its clip at once; a whole wrong answer is told in words. */
  change: (key: string, text: string, expected: Expected) => void;
  /** The field's description and what leaving it says. */
  words: (key: string) => FieldWords;
  /** The try-again line under the field (with `oneLine`, the block's one line: no key), or nothing. */
  line: (key?: string) => ReactNode;
}

/** Typed answers keyed by the block's own ids, judged by `step` (kept the same from render to render). */
export function useTypedFields<Expected>(step: (text: string, expected: Expected) => TypedStep, oneLine: boolean): TypedFields<Expected> {
  const [fields, setFields] = useState<Record<string, FieldState>>({});
  const tryAgain = useFieldTryAgain({ oneLine });
  const { changed } = tryAgain;
  const change = useCallback((key: string, text: string, expected: Expected) => {
    const next = step(text, expected);
    setFields((old) => ({ ...old, [key]: next.field }));
    if (next.clip !== null) playAudio(next.clip);
    changed(key, toldWrong(next.field.verdict, text), wholeAnswer(text, next.written));
  }, [changed, step]);
  const field = (key: string) => fields[key] ?? EMPTY_FIELD;
  return {
    fields,
    field,
    change,
    words: (key) => tryAgain.fieldProps(key, toldWrong(field(key).verdict, field(key).text)),
    line: (key) => tryAgain.line(key),
  };
}

export type AnswerFields = TypedFields<string>;

/** Every change plays its clip, an emptied field's too: it is a wrong answer. */
const answerStep = (text: string, expected: string): TypedStep => {
  const field = changedField(text, expected);
  return { field, clip: feedbackClip(field.verdict === 'right'), written: expected };
};

/** Answers typed into cells and ticks, too narrow for a line each: one line serves the block. */
export const useAnswerFields = (): AnswerFields => useTypedFields(answerStep, true);

/**
 * Plays the success clip once on the change to complete (also at mount when
 * a block starts complete); it re-arms only if the block turns incomplete.
 */
export function useSuccessClip(complete: boolean, src: string | undefined): void {
  const announced = useRef(false);
  useEffect(() => {
    if (!complete) {
      announced.current = false;
      return;
    }
    if (announced.current) return;
    announced.current = true;
    if (src) playAudio(src);
  }, [complete, src]);
}
