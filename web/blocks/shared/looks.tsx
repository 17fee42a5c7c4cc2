// Looks that several literacy blocks share.
import { useCallback, useEffect, useRef, useState, type ReactNode, type RefObject } from 'react';
import { Check, X } from 'lucide-react';
import { useDroppedFocusCatcher } from '../../shared/focus/catch-dropped-focus';
import { keepInView } from '../../shared/focus/lit-word-in-view';
import { ResetButton } from '../../shared/widgets/reset-button';
import { AGAIN, StatusText, useAnnouncement, useSayVerdict } from '../../shared/widgets/status-region';

/** Wrong answer: error colours and a short shake. */
export const WRONG_LOOK = 'border-blk-wrong bg-blk-wrong-soft text-blk-wrong-strong animate-[shake_0.4s_ease-in-out]';
/** Right answer: success colours. */
export const RIGHT_LOOK = 'border-blk-right bg-blk-right-soft text-blk-right-strong';
/** Asks the eye to a box a couple of times, then rests (motion.css). */
export const CUE_GLOW = 'animate-[cue-glow_1.6s_ease-out_3]';
/** The column of a list's numbers ("1."), room for two spaced characters at any letter size. */
export const ROW_NUMBER_WIDTH = 'w-[max(1.5rem,calc(1.2em_+_2_*_var(--reading-letter-spacing,0em)))]';
/** Hints and messages fade in while rising. */
export const FADE_IN_UP = 'animate-[fade-in-up_0.3s_ease_both]';

/**
 * The prompt on the left, "Reiniciar" on the right; under the prompt, still on
 * the right, when the prompt's longest word and the button do not fit on one line.
 */
export function HeaderWithReset({ children, onReset }: { children?: ReactNode; onReset: () => void }) {
  return (
    <div className="flex flex-wrap items-start justify-between gap-3">
      <div className="max-w-full flex-1">{children}</div>
      <div className="ml-auto">
        <ResetButton onReset={onReset} />
      </div>
    </div>
  );
}

/**
 * Pale amber hint box, announced when it appears and again for each new
 * `round` (a further wrong check that leaves it shown); `id` lets the fields it
 * speaks of take it as their description. With `keepsFocus` it
 * is the verdict of a check that takes its "Verificar" away, and holds the
 * focus that button had.
 */
export function HintBox({ text, keepsFocus = false, round, id }: { text: string; keepsFocus?: boolean; round?: number; id?: string }) {
  const catcher = useDroppedFocusCatcher();
  return (
    <StatusText
      as="div"
      id={id}
      text={text}
      round={round}
      fallbackRole="alert"
      boxRef={keepsFocus ? catcher : undefined}
      data-hint=""
      className={`rounded-xl border border-blk-amber-200 bg-blk-amber-50 px-4 py-2 text-center text-sm font-semibold text-blk-amber-800 ${FADE_IN_UP}`}
    />
  );
}

/** The words of a wrong answer's visible verdict. */
export const TRY_AGAIN_TEXT = '¡Intenta de nuevo!';
/** The words of a right answer that no line shows (the feedback clip's words). */
export const WELL_DONE_TEXT = '¡Muy bien!';

/**
 * For blocks whose verdict is a mark and a clip: says a judged answer's
 * words through the block's region, each answer heard.
 */
export function useSayAnswer(): (right: boolean) => void {
  const say = useSayVerdict();
  return useCallback((right: boolean) => say(right ? WELL_DONE_TEXT : TRY_AGAIN_TEXT), [say]);
}

/**
 * For fields judged when they are left: says a field's verdict through the
 * block's region, each answer heard, and keeps the words there only while
 * that field still shows the mark (`markOf` its key): edited, the mark goes
 * and so do the words, which the region would otherwise still hold. Given
 * `nameOf`, the verdict opens with the field's name: it is said after the
 * name of the field the focus went on to, which it would seem to judge.
 */
export function useSayFieldMark<K>(
  markOf: (key: K) => 'right' | 'wrong' | null | undefined,
  nameOf?: (key: K) => string,
): (key: K, right: boolean) => void {
  const [said, setSaid] = useState<{ key: K; right: boolean; round: number } | null>(null);
  const shown = said !== null && markOf(said.key) === (said.right ? 'right' : 'wrong');
  const words = shown && (said.right ? WELL_DONE_TEXT : TRY_AGAIN_TEXT);
  // Every other verdict with AGAIN: the region's words change with each one, as with a line's.
  useAnnouncement(words && (nameOf ? `${nameOf(said.key)}: ${words}` : words) + (said.round % 2 === 0 ? AGAIN : ''), said?.round);
  return useCallback((key: K, right: boolean) => setSaid((now) => ({ key, right, round: (now?.round ?? 0) + 1 })), []);
}

/**
 * The mark beside a field judged when it is left: a green disc with a check,
 * or a red one with an ✕ and the try-again words, which the field takes as
 * its description (`wordsId`). The words are said by `useSayFieldMark`: a second
 * wrong field shows the same words, which a region would not say again.
 */
export function FieldMark({ kind, wordsId }: { kind: 'right' | 'wrong'; wordsId?: string }) {
  const right = kind === 'right';
  return (
    <span data-mark={kind} className="inline-flex max-w-full items-center gap-1.5">
      <span
        aria-hidden="true"
        className={`inline-flex h-5 w-5 shrink-0 items-center justify-center rounded-full text-white ${right ? 'bg-blk-right-strong' : 'bg-blk-wrong'}`}
      >
        {right ? <Check size={12} strokeWidth={3} /> : <X size={12} strokeWidth={3} />}
      </span>
      {!right && (
        <span id={wordsId} data-verdict="wrong" className="min-w-0 text-sm font-bold text-blk-wrong-strong">
          {TRY_AGAIN_TEXT}
        </span>
      )}
    </span>
  );
}

/** A field's own marks of a wrong answer: invalid, and described by its words (see `FieldMark`). */
export function wrongFieldWords(wrong: boolean, wordsId: string): { 'aria-invalid'?: true; 'aria-describedby'?: string } {
  return wrong ? { 'aria-invalid': true, 'aria-describedby': wordsId } : {};
}

/**
 * The line a wrong answer leaves, in the wrong-state colours with a short
 * shake, announced through the block's status region: a verdict is seen as
 * well as heard. It says nothing of which answer was right.
 */
export function TryAgainLine({ text = TRY_AGAIN_TEXT, again = false, boxRef }: { text?: string; again?: boolean; boxRef?: RefObject<HTMLDivElement | null> }) {
  // Given a ref, the line can hold the focus, and takes the one its wrong answer took
  // from the block (a "Verificar" that hides while the miss shows).
  const catcher = useDroppedFocusCatcher(boxRef as RefObject<HTMLElement> | undefined);
  return (
    <StatusText
      as="div"
      boxRef={boxRef ? catcher : undefined}
      text={again ? text + AGAIN : text}
      fallbackRole="alert"
      data-verdict="wrong"
      className="flex items-center gap-2 rounded-xl border border-error bg-error-light px-4 py-3 font-bold text-error-dark animate-[shake_0.4s_ease-in-out]"
    >
      <X size={20} strokeWidth={3} className="shrink-0" aria-hidden="true" />
      <span>{text}</span>
    </StatusText>
  );
}

/**
 * A wrong answer's visible verdict for blocks that judge as the child types:
 * `line` shows from a wrong answer until `clear` (the next right answer, a
 * reset); each further wrong answer shakes it and says it again.
 */
export function useTryAgain(): { line: ReactNode; lineRef: RefObject<HTMLDivElement | null>; wrong: () => void; clear: () => void } {
  const [wrongs, setWrongs] = useState(0);
  // A block whose wrong answer takes its button away gives the focus to the line.
  const lineRef = useRef<HTMLDivElement>(null);
  // Drawn under the answer, the line can fall under the audio bar pinned over the page's end
  // (a crossword's last row at the window's foot): it is brought into sight, the answer being
  // written kept there first.
  useEffect(() => {
    if (wrongs === 0) return undefined;
    const frame = requestAnimationFrame(() => {
      keepInView(lineRef.current);
      const writing = document.activeElement;
      if (writing instanceof HTMLElement && writing !== document.body) keepInView(writing);
    });
    return () => cancelAnimationFrame(frame);
  }, [wrongs]);
  return {
    // Every other wrong answer is said with AGAIN, so each one is heard.
    line: wrongs > 0 ? <TryAgainLine key={wrongs} again={wrongs % 2 === 0} boxRef={lineRef} /> : null,
    lineRef,
    wrong: () => setWrongs((n) => n + 1),
    clear: () => setWrongs(0),
  };
}
