import { useCallback, useContext, useEffect, useLayoutEffect, useMemo, useRef, useState, type CSSProperties, type KeyboardEvent } from 'react';
import { CircleCheck, CircleHelp, Eye, Lightbulb } from 'lucide-react';
import { useElementSize } from '../../shared/widgets/use-element-size';
import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { usePageAudio } from '../../shared/audio/page-audio';
import { VOICE_TRY_AGAIN } from '../../shared/widgets/audio-paths';
import { AudioButton } from '../../shared/widgets/audio-button';
import { ProgressCounter } from '../../shared/widgets/progress-counter';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { useWordTiming } from '../../shared/widgets/use-word-timing';
import { ContentScale } from '../shared/content-scale';
import { BOOKLET_FEEDBACK_TRY_AGAIN, BOOKLET_FEEDBACK_WELL_DONE } from '../shared/feedback';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import { GROWING_FIELD, WrappingField } from '../shared/wrapping-field';
import {
  ADVANCE_MS, boardWords, canRevealAnswer, canShowHint, correctClip, correctCount, highlightSet, idKey,
  initialStates, isTargetWord, readChalkboard, revealAnswer, rightAnswerWords, spokenBoardWord, stateOf, submitAnswer, WRONG_MS,
  type ChalkboardExercise, type ExerciseId, type ExerciseState, type ExerciseStates,
} from './logic';
import { WHEN_DISABLED } from '../shared/disabled-look';
import { StatusText } from '../../shared/widgets/status-region';
import { useDroppedFocusCatcher } from '../../shared/focus/catch-dropped-focus';
import { focusIsLost } from '../../shared/focus/focus-tracker';
import { focusSaying } from '../../shared/announce/focus-saying';
import { NEXT_EXERCISE } from '../shared/moving-on';
import { RIGHT_LINE_LOOK, useRightWords } from '../shared/right-words';

/** The nearest ancestor that scrolls up and down, where a pinned box sticks; else the document's. */
function scrollingArea(el: HTMLElement): HTMLElement {
  for (let a = el.parentElement; a; a = a.parentElement) {
    if (/auto|scroll/.test(getComputedStyle(a).overflowY)) return a;
  }
  return document.documentElement;
}

/** "chalkboard-exercises": a chalkboard and typed exercises about it, worked one at a time. */
export function ChalkboardExercisesBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readChalkboard(block), [block]);
  const { exercises } = record;
  // Built once; a later change of the exercises waits for the reset.
  const [states, setStates] = useState<ExerciseStates>(() => initialStates(exercises));
  const [lastSolvedId, setLastSolvedId] = useState<ExerciseId | null>(null);
  const [currentIndex, setCurrentIndex] = useState(0);
  const [boardClip, setBoardClip] = useState<HTMLAudioElement | null>(null);
  const { later } = useOneShotTimers();
  const page = usePageAudio();
  // A right answer closes its field: its words take the keyboard until the next exercise's field does.
  const rightWords = useRightWords(true);
  const cardBox = useRef<HTMLDivElement>(null);

  const current = exercises[currentIndex];
  const currentSolved = current !== undefined && stateOf(states, current.id).status === 'correct';
  const complete = exercises.every((e) => stateOf(states, e.id).status === 'correct');

  // Any change of states or index before it fires drops the pending advance.
  useEffect(() => {
    if (!currentSolved || currentIndex >= exercises.length - 1) return;
    const timer = setTimeout(() => setCurrentIndex((i) => i + 1), ADVANCE_MS);
    return () => clearTimeout(timer);
  }, [states, currentIndex, currentSolved, exercises.length]);

  // The next exercise takes the keyboard from the words of the last answer (or from the
  // answer's card, gone with it), so that the next Enter writes an answer, never resets.
  const shownIndex = useRef(currentIndex);
  useLayoutEffect(() => {
    const advanced = currentIndex > shownIndex.current;
    shownIndex.current = currentIndex;
    if (!advanced) return;
    const line = rightWords.lineRef.current;
    if (focusIsLost() || (line !== null && document.activeElement === line)) {
      focusSaying(cardBox.current?.querySelector<HTMLElement>('textarea, input'), NEXT_EXERCISE);
    }
  }, [currentIndex, rightWords.lineRef]);

  const patch = (id: ExerciseId, change: Partial<ExerciseState>) =>
    setStates((prev) => ({ ...prev, [idKey(id)]: { ...stateOf(prev, id), ...change } }));

  const find = (id: ExerciseId) => exercises.find((e) => idKey(e.id) === idKey(id));

  const submit = (id: ExerciseId, typed: string) => {
    const exercise = find(id);
    if (!exercise || typed.trim() === '') return;
    const judged = submitAnswer(states, exercise, typed);
    setStates(judged.states);
    if (judged.correct) {
      setLastSolvedId(exercise.id);
      const words = rightAnswerWords(typed);
      rightWords.right(words, exercise.successMessage ? `${words} ${exercise.successMessage}` : words);
      playAudio(correctClip(exercise, BOOKLET_FEEDBACK_WELL_DONE));
      return;
    }
    rightWords.clear();
    playAudio(BOOKLET_FEEDBACK_TRY_AGAIN);
    later(WRONG_MS, () =>
      setStates((prev) => (stateOf(prev, id).status === 'incorrect' ? { ...prev, [idKey(id)]: { ...stateOf(prev, id), status: 'idle' } } : prev)),
    );
  };

  const showHint = (id: ExerciseId) => {
    const exercise = find(id);
    if (!exercise) return;
    rightWords.clear();
    patch(id, { showHint: true });
    // The hint only opens from closed, so this plays once per opening.
    if (exercise.hintAudioSrc) playAudio(exercise.hintAudioSrc);
  };

  const reveal = (id: ExerciseId) => {
    const exercise = find(id);
    if (!exercise) return;
    rightWords.clear();
    setStates((prev) => revealAnswer(prev, exercise));
    setLastSolvedId(exercise.id);
  };

  const reset = () => {
    rightWords.clear();
    setStates(initialStates(exercises));
    setLastSolvedId(null);
    setCurrentIndex(0);
  };

  const targets = highlightSet(exercises, states, lastSolvedId);
  const spokenIndex = useWordTiming(boardClip ?? page.instructionAudio, record.audioTimestamps);
  const spoken = spokenBoardWord(record.audioTimestamps, spokenIndex);
  const solved = correctCount(exercises, states);
  const solvedList = complete ? exercises : exercises.slice(0, currentIndex);
  // Pinned, the board stays in view over the exercise below it. A board taller
  // than half the scrolling area (large letters in a small window) would cover
  // that exercise, its field and buttons included, so it then scrolls along.
  const [observeBoard, boardSize] = useElementSize<HTMLDivElement>();
  const [observeArea, areaSize] = useElementSize<HTMLElement>();
  // The area's top padding would leave a strip of the page scrolling by above
  // the pinned board: it pins at the area's very edge instead.
  const [areaPadding, setAreaPadding] = useState(0);
  const boardRef = useCallback(
    (board: HTMLDivElement | null) => {
      observeBoard(board);
      const area = board ? scrollingArea(board) : null;
      observeArea(area);
      if (area) setAreaPadding(parseFloat(getComputedStyle(area).paddingTop) || 0);
    },
    [observeBoard, observeArea],
  );
  // In a zoomed page the board scrolls along: the webview places a pinned box
  // inside scaled content by the unscaled scroll offset, so it would drift
  // down over the exercise, away from the edge, as the page scrolls.
  const unscaled = useContext(ContentScale) === 1;
  const pinned = unscaled && (!boardSize || !areaSize || boardSize.height <= areaSize.height / 2);

  return (
    <div className="flex flex-col gap-4">
      <ProgressCounter current={solved} total={exercises.length} label="ejercicios completados" onReset={reset} />
      <div ref={boardRef} className={`${pinned ? 'sticky z-10 ' : ''}flex flex-col gap-2`} style={pinned ? { top: -areaPadding } : undefined}>
        <Chalkboard lines={record.lines} highlights={targets} audioHighlight={spoken} />
        {record.audioSrc && (
          <div className="flex justify-end">
            <AudioButton
              audioSrc={record.audioSrc}
              size="md"
              label="Escuchar el contenido de la pizarra"
              onAudio={(element) => setBoardClip(element)}
            />
          </div>
        )}
      </div>
      {!complete && current && (
        <div key={idKey(current.id)} ref={cardBox} className="animate-[fade-in-up_0.35s_ease]">
          <ChalkboardExerciseCard
            exercise={current}
            state={stateOf(states, current.id)}
            index={currentIndex}
            onSubmit={submit}
            onInputChange={(id, value) => {
              rightWords.clear();
              patch(id, { inputValue: value, status: 'idle' });
            }}
            onShowHint={showHint}
            onRevealAnswer={reveal}
          />
        </div>
      )}
      {rightWords.line(`${RIGHT_LINE_LOOK} animate-[fade-in_0.3s]`)}
      {solved > 0 && (
        <ul className="flex flex-col gap-2">
          {solvedList.map((exercise) => (
            <SolvedRow key={idKey(exercise.id)} exercise={exercise} state={stateOf(states, exercise.id)} n={exercises.indexOf(exercise) + 1} />
          ))}
        </ul>
      )}
      {complete && <SuccessBanner title="¡Felicidades!" message={record.successMessage} />}
    </div>
  );
}

function SolvedRow({ exercise, state, n }: { exercise: ChalkboardExercise; state: ExerciseState; n: number }) {
  return (
    <li className="flex items-start gap-2 rounded-xl border border-success bg-success-light px-4 py-2 text-success-dark">
      <CircleCheck size={18} aria-hidden="true" className="mt-0.5 shrink-0" />
      <div className="flex flex-col gap-0.5 text-sm">
        <span className="font-semibold">{`Ejercicio ${n}`}</span>
        <span>{exercise.prompt}</span>
        <strong>{state.inputValue}</strong>
        {exercise.successMessage && <span>{exercise.successMessage}</span>}
      </div>
    </li>
  );
}

const FRAME_STYLE: CSSProperties = {
  background: 'linear-gradient(145deg, var(--color-blk-frame-500) 0%, var(--color-blk-frame-300) 25%, var(--color-blk-frame-700) 50%, var(--color-blk-frame-500) 75%, var(--color-blk-frame-300) 100%)',
  boxShadow: 'inset 0 2px 4px color-mix(in srgb, var(--color-blk-shadow) 30%, transparent), 0 4px 12px color-mix(in srgb, var(--color-blk-shadow) 20%, transparent)',
};
const BOARD_STYLE: CSSProperties = {
  backgroundImage:
    'radial-gradient(circle, color-mix(in srgb, var(--color-blk-gloss) 5%, transparent) 1px, transparent 1px), linear-gradient(170deg, var(--color-blk-board-300) 0%, var(--color-blk-board-500) 40%, var(--color-blk-board-700) 100%)',
  backgroundSize: '20px 20px, 100% 100%',
  boxShadow: 'inset 0 2px 8px color-mix(in srgb, var(--color-blk-shadow) 40%, transparent)',
};
const CHALK_LONG: CSSProperties = {
  width: '2rem', height: '0.625rem', transform: 'rotate(-15deg)', opacity: 0.7,
  background: 'linear-gradient(90deg, var(--color-blk-chalk-100), var(--color-blk-chalk-300), var(--color-blk-chalk-50))',
};
const CHALK_SHORT: CSSProperties = {
  width: '1.5rem', height: '0.5rem', transform: 'rotate(5deg)', opacity: 0.5,
  background: 'linear-gradient(90deg, var(--color-blk-chalk-50), var(--color-blk-chalk-200))',
};

const WORD_TRANSITION = 'color 100ms, background-color 100ms';
const TARGET_WORD: CSSProperties = {
  // No theme sets the board's highlight; gold reads at 5.6:1 or more on every theme's board.
  color: 'var(--chalkboard-highlight, var(--color-blk-gold))',
  textShadow: '0 0 8px color-mix(in srgb, var(--color-blk-gold) 60%, transparent)',
  // In steps, four changes a second: a ring that changed every frame repainted
  // the word and kept the compositor busy; three pulses, then the gold alone tells it.
  animation: 'highlight-pulse 1.5s steps(3, jump-none) 3',
  transition: WORD_TRANSITION,
};
const SPOKEN_WORD: CSSProperties = { color: 'var(--color-blk-gray-950)', backgroundColor: 'var(--color-blk-spoken)', transition: WORD_TRANSITION };
const PLAIN_WORD: CSSProperties = { color: 'var(--color-blk-chalk-100)', textShadow: '0 1px 2px color-mix(in srgb, var(--color-blk-shadow) 30%, transparent)', transition: WORD_TRANSITION };

export interface ChalkboardProps {
  lines: readonly string[];
  highlights: ReadonlySet<string>;
  audioHighlight: { line: number; index: number } | null;
}

/**
 * The classroom board; target words glow, the spoken word is marked. A named group, not a
 * picture: a picture's words are hidden from screen readers, and the exercises ask about them.
 */
export function Chalkboard({ lines, highlights, audioHighlight }: ChalkboardProps) {
  return (
    <div role="group" aria-label="Pizarra de la clase" className="rounded-xl p-3" style={FRAME_STYLE}>
      <div className="relative rounded-lg px-6 py-8" style={BOARD_STYLE}>
        {lines.map((line, l) => (
          <p key={l} className="text-center text-2xl font-semibold leading-relaxed tracking-wider sm:text-3xl">
            {boardWords(line).map((word, w) => {
              const target = isTargetWord(word, highlights);
              const spoken = audioHighlight?.line === l && audioHighlight.index === w;
              const look = target ? TARGET_WORD : spoken ? SPOKEN_WORD : PLAIN_WORD;
              return (
                <span key={w}>
                  {w > 0 && ' '}
                  <span data-word={word} className="rounded px-0.5" style={look}>
                    {word}
                  </span>
                </span>
              );
            })}
          </p>
        ))}
        <div aria-hidden="true" className="absolute bottom-2 right-4 flex items-end gap-2">
          <span className="block rounded-sm" style={CHALK_LONG} />
          <span className="block rounded-sm" style={CHALK_SHORT} />
        </div>
      </div>
    </div>
  );
}

const CARD_LOOK: Record<ExerciseState['status'], string> = {
  idle: 'border-gray-200 bg-white',
  correct: 'border-success bg-success-light',
  incorrect: 'border-error bg-error-light animate-[shake_0.4s_ease-in-out]',
};

// On the wrong card's red ground the field's grey edge faded to 2.4:1: it
// takes the wrong answer's deep red there, which marks the field that missed.
const FIELD_EDGE: Record<ExerciseState['status'], string> = {
  idle: 'border-gray-300',
  correct: 'border-gray-300',
  incorrect: 'border-error-dark',
};

export interface ChalkboardExerciseCardProps {
  exercise: ChalkboardExercise;
  state: ExerciseState;
  index: number;
  onSubmit: (id: ExerciseId, text: string) => void;
  onInputChange: (id: ExerciseId, text: string) => void;
  onShowHint: (id: ExerciseId) => void;
  onRevealAnswer: (id: ExerciseId) => void;
}

/** One exercise: its prompt, the answer field, and the hint and answer once earned. */
export function ChalkboardExerciseCard({ exercise, state, index, onSubmit, onInputChange, onShowHint, onRevealAnswer }: ChalkboardExerciseCardProps) {
  const n = index + 1;
  const correct = state.status === 'correct';
  const empty = state.inputValue.trim() === '';
  const [promptClip, setPromptClip] = useState<HTMLAudioElement | null>(null);
  const answerCatcher = useDroppedFocusCatcher();

  // Entering the wrong state speaks once; a second miss while red does not.
  const wasIncorrect = useRef(false);
  useEffect(() => {
    const incorrect = state.status === 'incorrect';
    if (incorrect && !wasIncorrect.current) playAudio(VOICE_TRY_AGAIN);
    wasIncorrect.current = incorrect;
  }, [state.status]);

  const keyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.key !== 'Enter' || empty) return;
    event.preventDefault();
    onSubmit(exercise.id, state.inputValue);
  };

  return (
    <div
      role="group"
      aria-label={`Ejercicio ${n}: ${exercise.prompt}`}
      className={`flex flex-col gap-3 rounded-2xl border-2 p-4 transition-colors ${CARD_LOOK[state.status]}`}
    >
      <div className="flex items-start gap-3">
        <span
          aria-hidden="true"
          className={`letter-cell inline-flex h-8 w-8 shrink-0 items-center leading-none justify-center rounded-full font-bold text-white ${correct ? 'bg-success' : 'bg-primary'}`}
        >
          {correct ? <CircleCheck size={18} /> : n}
        </span>
        <p className="flex-1 font-semibold text-gray-800">
          <ExercisePrompt prompt={exercise.prompt} timestamps={exercise.promptAudioTimestamps} clip={promptClip} />
        </p>
        {exercise.promptAudioSrc && (
          <AudioButton audioSrc={exercise.promptAudioSrc} label={`Escuchar instrucción del ejercicio ${n}`} onAudio={setPromptClip} />
        )}
      </div>
      {!correct && (
        // With large letters in a narrow column the button goes under the field, which
        // keeps room for a few letters, and its hint wraps.
        <div className="flex flex-wrap gap-2">
          <WrappingField
            value={state.inputValue}
            placeholder="Escribe tu respuesta..."
            name={`Respuesta para: ${exercise.prompt}`}
            autoComplete="off"
            spellCheck={false}
            onValueChange={(text) => onInputChange(exercise.id, text)}
            onKeyDown={keyDown}
            boxClassName={GROWING_FIELD}
            className={`rounded-xl border-2 bg-white px-3 py-2 text-lg focus:border-primary ${FIELD_EDGE[state.status]}`}
          />
          <button
            type="button"
            aria-label="Verificar respuesta"
            disabled={empty}
            onClick={() => onSubmit(exercise.id, state.inputValue)}
            className={`min-w-0 rounded-xl bg-primary px-4 py-2 font-semibold text-white ${WHEN_DISABLED}`}
          >
            Verificar
          </button>
        </div>
      )}
      {/* Said with the answer's words, under the card. */}
      {correct && exercise.successMessage && <p className="font-semibold text-success-dark animate-[fade-in_0.3s]">{exercise.successMessage}</p>}
      {state.status === 'incorrect' && <StatusText text="Intenta de nuevo" round={state.attempts} data-verdict="wrong" className="font-semibold text-error-dark" />}
      {(canShowHint(exercise, state) || canRevealAnswer(state)) && (
        <div className="flex flex-wrap gap-2">
          {canShowHint(exercise, state) && (
            <button
              type="button"
              aria-label="Mostrar pista"
              onClick={() => onShowHint(exercise.id)}
              className="inline-flex items-center gap-1 rounded-lg bg-amber-100 px-3 py-1 text-sm font-semibold text-amber-800"
            >
              <Lightbulb size={16} aria-hidden="true" />
              Pista
            </button>
          )}
          {canRevealAnswer(state) && (
            <button
              type="button"
              aria-label="Ver respuesta"
              onClick={() => onRevealAnswer(exercise.id)}
              className="inline-flex items-center gap-1 rounded-lg bg-blue-100 px-3 py-1 text-sm font-semibold text-blue-800"
            >
              <Eye size={16} aria-hidden="true" />
              Ver respuesta
            </button>
          )}
        </div>
      )}
      {state.showHint && exercise.hint && (
        <StatusText as="div" text={exercise.hint} data-hint="" className="flex items-start gap-2 rounded-xl border border-amber-300 bg-amber-50 px-3 py-2 text-amber-900">
          <CircleHelp size={18} aria-hidden="true" className="mt-0.5 shrink-0" />
          <span>{exercise.hint}</span>
        </StatusText>
      )}
      {state.showAnswer && (
        // Said, and it holds the keyboard of the "Ver respuesta" it took away.
        <StatusText
          as="div"
          text={`La respuesta es: ${exercise.validAnswers[0] ?? ''}`}
          boxRef={answerCatcher}
          className="rounded-xl border border-blue-300 bg-blue-50 px-3 py-2 text-blue-900"
        >
          La respuesta es: <strong>{exercise.validAnswers[0] ?? ''}</strong>
        </StatusText>
      )}
    </div>
  );
}

/** The prompt word by word while its own clip is read along, else plain. */
function ExercisePrompt({ prompt, timestamps, clip }: { prompt: string; timestamps?: WordTimestamp[]; clip: HTMLAudioElement | null }) {
  const active = useWordTiming(clip, timestamps);
  if (!timestamps || timestamps.length === 0) return <>{prompt}</>;
  return (
    <>
      {boardWords(prompt).map((word, i) => (
        <span key={i}>
          {i > 0 && ' '}
          <span className={`rounded px-0.5 ${i === active ? 'bg-blk-spoken text-blk-on-spoken' : ''}`}>{word}</span>
        </span>
      ))}
    </>
  );
}
