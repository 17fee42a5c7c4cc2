// The pieces that the maths blocks draw alike: heading, check button,
// success line and the looks of judged answer fields.
import { useCallback, useEffect, useId, useRef, useState, type ReactNode } from 'react';
import { TryAgainLine } from '../looks';
import { playAudio } from '../../../shared/audio/audio-manager';
import { successClipStep } from './logic';
import { WHEN_DISABLED } from '../disabled-look';
import { lockedButton } from '../locked';
import { useMeasuredLayout } from '../use-measured-layout';
import { widestWord } from '../widest-word';
import { SuccessLine, type SuccessLook } from '../number-answers/success-line';
import { InTextLine } from '../text-line';
import { TextButton } from '../../../shared/widgets/text-button';

/**
 * The block's heading paragraph, drawn only when the record has one.
 * Semibold dark grey at 16 px; "large", a step bigger from 640 px.
 */
export function MathHeading({ text, large = false }: { text?: string; large?: boolean }) {
  if (text === undefined) return null;
  return <p className={`text-base font-semibold text-gray-700 ${large ? 'sm:text-lg' : ''}`}>{text}</p>;
}

/** The check button's sides: wide, or narrow once the wide ones would break its word. */
const WIDE_SIDES_REM = 1.5;

/**
 * Whether the check button narrows its sides: with large letters in a narrow
 * column "Verificar" and wide sides together are wider than the column, and
 * the word would break. Measured against the column, not the button, so the
 * decision does not swing.
 */
function useNarrowSides() {
  return useMeasuredLayout(false, (button: HTMLSpanElement) => {
    // Past the line of text that holds the button and the box round it.
    const column = button.parentElement?.parentElement?.parentElement;
    return {
      boxes: column ? [button, column] : [button],
      decide: () => {
        if (!column || column.clientWidth === 0) return undefined;
        const style = getComputedStyle(column);
        const room = column.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
        const rem = parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
        // Half a pixel for the rounding of the measures.
        return widestWord([button]) > room - 2 * WIDE_SIDES_REM * rem + 0.5;
      },
    };
  });
}

/**
 * "Verificar"; callers remove it once their block is solved, or keep it
 * `disabled`: then it keeps the keyboard of the press that solved the block.
 * `wide` where the column stretches it to its width, as it stretched a <button>.
 */
export function CheckButton({ disabled = false, wide = false, onClick }: { disabled?: boolean; wide?: boolean; onClick: () => void }) {
  const [ref, narrow] = useNarrowSides();
  return (
    // A text button in a line of its own: say-all says "Verificar" (a <button> it said as "link").
    // As tall as a row that stretched the <button>, its word in the middle; never wider than
    // the row (a flex item), so the word breaks in a narrow column as the <button>'s did.
    <span className="max-w-full">
      <InTextLine ownLeading>
        <TextButton
          ref={ref}
          {...lockedButton(disabled, onClick)}
          className={`inline-flex h-full ${wide ? 'w-full' : ''} max-w-full items-center justify-center align-top rounded-xl bg-primary-600 ${narrow ? 'px-2' : 'px-6'} py-2 text-center font-semibold text-white not-aria-disabled:hover:bg-primary-700 ${WHEN_DISABLED}`}
        >
          <span className="min-w-0">Verificar</span>
        </TextButton>
      </InTextLine>
    </span>
  );
}

const MATH_LOOK: SuccessLook = { box: 'border-success-light bg-primary-50 text-primary-700', mark: 'text-success-dark' };

/** The line added at the bottom of a solved maths block. */
export function MathSuccessLine({ message }: { message: string }) {
  return <SuccessLine message={message} look={MATH_LOOK} />;
}

/**
 * The line a wrong answer leaves until the child changes something: the
 * verdict is seen as well as heard. It says nothing of which answer was wrong.
 */
export function MathTryAgainLine({ again = false }: { again?: boolean }) {
  return <TryAgainLine text="Intenta de nuevo." again={again} />;
}

/** A field among a block's judged fields: its index or the block's own key for it. */
export type FieldKey = number | string;

export interface FieldTryAgain {
  /** After a change: `wrong` for a wrong, not blank answer; `whole` once it is as long as the expected one. */
  changed: (key: FieldKey, wrong: boolean, whole: boolean) => void;
  /** The child left the field: a wrong answer is said however short it is. */
  left: (key: FieldKey, wrong: boolean) => void;
  /**
   * The line under the field, or nothing. With `oneLine`, the key is left
   * out: the block's single line, shown while any of its fields is told wrong.
   */
  line: (key?: FieldKey) => ReactNode;
  /** For the field's aria-describedby while its line shows. */
  describedBy: (key: FieldKey) => string | undefined;
  /** A field's own props: its description, and leaving it while it holds a wrong, not blank answer. */
  fieldProps: (key: FieldKey, wrong: boolean) => FieldWords;
}

export interface FieldWords {
  'aria-describedby': string | undefined;
  onBlur: () => void;
}

interface Told {
  /** Per field, how many whole wrong answers in a row: each one redraws its line. */
  fields: Readonly<Record<string, number>>;
  /** Every telling of the block, which redraws a block's single line. */
  said: number;
}

/**
 * The try-again lines of fields judged as the child types. A wrong answer is
 * said in words only once it is whole, as long as the expected answer or
 * left behind: "1" on the way to "12" is not told wrong. Each further whole
 * wrong change says it again; any other change takes the line away.
 * `oneLine`: fields too narrow for a line each (a grid's cells, a line's
 * ticks) share one line under the block, which every told field points to.
 */
export function useFieldTryAgain({ oneLine = false }: { oneLine?: boolean } = {}): FieldTryAgain {
  const [told, setTold] = useState<Told>({ fields: {}, said: 0 });
  const id = useId();
  const changed = useCallback((key: FieldKey, wrong: boolean, whole: boolean) => {
    setTold((old) => {
      const tell = wrong && whole;
      if (!tell && !old.fields[key]) return old;
      return { fields: { ...old.fields, [key]: tell ? (old.fields[key] ?? 0) + 1 : 0 }, said: old.said + (tell ? 1 : 0) };
    });
  }, []);
  const left = useCallback((key: FieldKey, wrong: boolean) => {
    setTold((old) => (wrong && !old.fields[key] ? { fields: { ...old.fields, [key]: 1 }, said: old.said + 1 } : old));
  }, []);
  const isTold = (key: FieldKey) => (told.fields[key] ?? 0) > 0;
  // Keys are the blocks' own texts: an id keeps no blank, which would split the reference.
  const lineId = (key?: FieldKey) => (oneLine || key === undefined ? `${id}-line` : `${id}-${String(key).replace(/\s/g, '_')}`);
  const drawn = (n: number, key?: FieldKey) => (
    <div id={lineId(key)}>
      <MathTryAgainLine key={n} again={n % 2 === 0} />
    </div>
  );
  return {
    changed,
    left,
    line: (key) => {
      if (oneLine) return Object.values(told.fields).some((n) => n > 0) ? drawn(told.said) : null;
      const n = key === undefined ? 0 : told.fields[key] ?? 0;
      return n > 0 ? drawn(n, key) : null;
    },
    describedBy: (key) => (isTold(key) ? lineId(key) : undefined),
    fieldProps: (key, wrong) => ({ 'aria-describedby': isTold(key) ? lineId(key) : undefined, onBlur: () => left(key, wrong) }),
  };
}

export type JudgedLook = 'neutral' | 'right' | 'wrong';

/**
 * Two-pixel borders of the answer fields that are judged as they change. A
 * right field's edge is the deep right green: the pale one (1.74:1 on white)
 * lost the field.
 */
export const JUDGED_FIELD_LOOKS: Record<JudgedLook, string> = {
  neutral: 'border-2 border-gray-300 bg-white',
  right: 'border-2 border-blk-right bg-primary-50 text-primary-700',
  wrong: 'border-2 border-error bg-error-light',
};

/**
 * Plays the record's success clip once each time the block becomes solved.
 * It runs after the render, so it follows a feedback clip started by the
 * same action and cuts it short.
 */
export function useSuccessClip(solved: boolean, src: string | undefined): void {
  const played = useRef(false);
  useEffect(() => {
    const step = successClipStep(played.current, solved);
    played.current = step.played;
    if (step.play && src !== undefined) playAudio(src);
  }, [solved, src]);
}
