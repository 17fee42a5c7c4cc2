import { useCallback, useEffect, useRef, useState } from 'react';
import { playAudio } from '../../../shared/audio/audio-manager';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../../../shared/widgets/audio-paths';
import { changedField, EMPTY_FIELD, type FieldState } from './logic';

export interface AnswerFields {
  field: (key: string) => FieldState;
  fields: Readonly<Record<string, FieldState>>;
  /** Stores the new text, judges it and speaks the verdict at once. */
  change: (key: string, text: string, expected: string) => void;
}

/** Typed answers keyed by the block's own cell ids. */
export function useAnswerFields(): AnswerFields {
  const [fields, setFields] = useState<Record<string, FieldState>>({});
  const change = useCallback((key: string, text: string, expected: string) => {
    const next = changedField(text, expected);
    setFields((old) => ({ ...old, [key]: next }));
    playAudio(next.verdict === 'right' ? FEEDBACK_WELL_DONE : FEEDBACK_TRY_AGAIN);
  }, []);
  return { fields, field: (key) => fields[key] ?? EMPTY_FIELD, change };
}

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
