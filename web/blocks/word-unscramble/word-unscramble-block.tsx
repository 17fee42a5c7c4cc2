import { useRef, type MutableRefObject } from 'react';
import { Volume2 } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { useLatestState } from '../../shared/state/use-latest-state';
import { ProgressCounter } from '../../shared/widgets/progress-counter';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { answerClip, FEEDBACK_TRY_AGAIN } from '../shared/feedback';
import { useTryAgain } from '../shared/looks';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import {
  allCorrect, characters, clearIfWrong, emptyCells, judgeLetter, nextOpenCell, readWordUnscramble, solvedCount,
  WRONG_LETTER_MS, type Cells, type LetterCell,
} from './logic';
import { lockedField } from '../shared/locked';
import { focusSaying } from '../../shared/announce/focus-saying';
import { AFTER_RIGHT_LETTER } from '../shared/moving-on';
import { NamedField } from '../shared/named-field';

type FieldRefs = MutableRefObject<(HTMLInputElement | null)[][]>;

/** "word-unscramble": each scrambled word is typed letter by letter, every letter judged as it is typed. */
export function WordUnscrambleBlock({ block }: { block: ContentBlock }) {
  const record = readWordUnscramble(block);
  const { items } = record;
  // Judging reads the latest cells synchronously, between renders too.
  const [cells, update, current] = useLatestState<Cells>(() => emptyCells(items));
  const fields: FieldRefs = useRef([]);
  const { later, cancelAll } = useOneShotTimers();
  const tryAgain = useTryAgain();

  const change = (item: number, position: number, value: string) => {
    const judged = judgeLetter(current.current, items[item].answer, item, position, value);
    update(judged.cells);
    if (judged.outcome === 'correct') {
      tryAgain.clear();
      const completes = allCorrect(judged.cells);
      const target = nextOpenCell(judged.cells, item, position);
      // At once, before the locked field drops the focus: after the word's
      // last letter it would pass by the next word's listen button first.
      if (target) focusSaying(fields.current[target[0]]?.[target[1]], AFTER_RIGHT_LETTER);
      later(0, () => playAudio(answerClip(block, true, completes)));
    } else if (judged.outcome === 'incorrect') {
      tryAgain.wrong();
      later(0, () => playAudio(FEEDBACK_TRY_AGAIN));
      later(WRONG_LETTER_MS, () => update(clearIfWrong(current.current, item, position)));
    }
  };

  const reset = () => {
    cancelAll();
    tryAgain.clear();
    update(emptyCells(items));
    later(0, () => fields.current[0]?.[0]?.focus());
  };

  const solved = solvedCount(cells);
  return (
    <div className="flex flex-col gap-4">
      <ProgressCounter current={solved} total={items.length} label="palabras completadas" onReset={reset} />
      <div className="flex flex-col items-center gap-10 rounded-2xl bg-success-light p-6 sm:p-10">
        {items.map((item, i) => (
          <UnscrambleWordRow
            key={i}
            scrambled={item.scrambled}
            answer={item.answer}
            audioSrc={item.audioSrc}
            letterStates={cells[i] ?? []}
            onLetterChange={(position, value) => change(i, position, value)}
            inputRefs={(position, element) => {
              (fields.current[i] ??= [])[position] = element;
            }}
          />
        ))}
      </div>
      {tryAgain.line}
      {solved === items.length && <SuccessBanner title="¡Muy bien!" message={record.successMessage} />}
    </div>
  );
}

export interface UnscrambleWordRowProps {
  scrambled: string;
  answer: string;
  letterStates: readonly LetterCell[];
  onLetterChange: (position: number, value: string) => void;
  inputRefs: (position: number, element: HTMLInputElement | null) => void;
  audioSrc?: string;
}

/** The scrambled letters, the word's listen button, and one field per letter of the answer. */
export function UnscrambleWordRow({ scrambled, answer, letterStates, onLetterChange, inputRefs, audioSrc }: UnscrambleWordRowProps) {
  return (
    <div className="flex max-w-full flex-col items-center gap-3">
      {/* The letters centred between two equal side columns, the listen button in
          the right one: it keeps to the block, and large letters wrap instead. */}
      <div className="grid max-w-full grid-cols-[minmax(0,1fr)_auto_1fr]">
        <div className="col-start-2 flex flex-wrap justify-center">
          {characters(scrambled).map((ch, p) => (
            <span key={p} className="min-w-8 text-center text-2xl font-semibold tracking-widest text-gray-800 sm:min-w-10 sm:text-3xl">
              {ch}
            </span>
          ))}
        </div>
        {audioSrc && (
          <button
            type="button"
            aria-label={`Escuchar ${answer}`}
            onClick={() => playAudio(audioSrc)}
            className="-mt-2 ml-2 inline-flex h-7 w-7 items-center justify-center self-start justify-self-start rounded-full bg-primary/10 text-primary hover:bg-primary/20"
          >
            <Volume2 size={14} aria-hidden="true" />
          </button>
        )}
      </div>
      <div className="flex max-w-full flex-wrap justify-center gap-1 sm:gap-2">
        {letterStates.map((state, p) => (
          <UnscrambleLetterInput
            key={p}
            state={state}
            name={`Letra ${p + 1} de ${letterStates.length}, letras ${characters(scrambled).join(' ')}`}
            onChange={(value) => onLetterChange(p, value)}
            inputRef={(element) => inputRefs(p, element)}
          />
        ))}
      </div>
    </div>
  );
}

const LETTER_LOOK: Record<LetterCell['status'], string> = {
  idle: 'border-blk-border-strong bg-transparent text-gray-800 focus:border-success',
  correct: 'border-success bg-white text-success-dark',
  incorrect: 'border-error bg-error-light text-gray-800 animate-[shake_0.4s_ease-in-out]',
};

export interface UnscrambleLetterInputProps {
  state: LetterCell;
  /** Which letter of which word: a page holds several words' fields. */
  name: string;
  onChange: (value: string) => void;
  inputRef: (element: HTMLInputElement | null) => void;
}

/** One letter of the answer; a right letter locks. */
export function UnscrambleLetterInput({ state, name, onChange, inputRef }: UnscrambleLetterInputProps) {
  return (
    <NamedField
      ref={inputRef}
      type="text"
      maxLength={1}
      name={name}
      autoComplete="off"
      spellCheck={false}
      value={state.value}
      {...lockedField(state.status === 'correct')}
      onChange={(e) => onChange(e.target.value)}
      className={
        'letter-field h-10 w-8 border-0 border-b-[3px] text-center text-xl font-bold transition-colors sm:h-12 sm:w-10 ' +
        LETTER_LOOK[state.status]
      }
    />
  );
}
