import { useEffect, useRef, type KeyboardEvent } from 'react';
import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { usePageAudio } from '../../shared/audio/page-audio';
import { useLatestState } from '../../shared/state/use-latest-state';
import { AudioButton } from '../../shared/widgets/audio-button';
import { AudioSectionLabel } from '../../shared/widgets/audio-section-label';
import { ProgressCounter } from '../../shared/widgets/progress-counter';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { useWordTiming } from '../../shared/widgets/use-word-timing';
import { DIGRAPHS_LABEL, splitLetters, type PlacedLetter } from '../alphabet-grid/alphabet-letter';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import { AlphabetFillCard } from './alphabet-fill-card';
import { useSayAnswer } from '../shared/looks';
import {
  ADVANCE_MS, advance, advanceTarget, cardOf, clearWrong, completedCount, initialFill, pressKey, promptWords,
  readAlphabetFillGrid, selectCard, WRONG_ENTRY_MS, type FillState,
} from './logic';
import { NamedField } from '../shared/named-field';

// Five, seven or nine tiles a row, fewer where a tile that wide would not hold
// its letters with room round them at the reader's letter size and spacing.
const GRID = 'grid gap-(--gap) [--cols:5] [--gap:0.5rem] sm:[--cols:7] sm:[--gap:0.75rem] lg:[--cols:9]';
/** The columns of a grid whose widest tile shows `letters` letters. */
const columns = (letters: number) => {
  // A letter of the middle's size (half as large again as the block's) with the spacing after it, and its indent.
  const spacing = 'var(--reading-letter-spacing, 0em)';
  const least = `calc(${letters} * (1.3em + 1.5 * ${spacing}) + 1.5 * ${spacing} + 0.5em + 14px)`;
  // The breakpoint's share of the row, a hair less so rounding never drops a column.
  const share = 'calc((100% - (var(--cols) - 1) * var(--gap)) / var(--cols) - 0.1px)';
  return { gridTemplateColumns: `repeat(auto-fill, minmax(max(${share}, ${least}), 1fr))` };
};

export interface AlphabetFillGridBlockProps {
  block: ContentBlock;
  instructionTimestamps?: WordTimestamp[];
}

/** "alphabet-fill-grid": each card asks for its letter typed on the keyboard. */
export function AlphabetFillGridBlock({ block, instructionTimestamps }: AlphabetFillGridBlockProps) {
  const record = readAlphabetFillGrid(block);
  const { letters } = record;
  // Keys may come faster than renders: judging reads the latest state.
  const [state, update, current] = useLatestState<FillState>(() => initialFill(letters));
  const field = useRef<HTMLInputElement>(null);
  const { later, cancelAll } = useOneShotTimers();
  const sayAnswer = useSayAnswer();

  const focusFieldSoon = () => later(0, () => field.current?.focus());

  const select = (display: string) => {
    update(selectCard(current.current, display));
    focusFieldSoon();
  };

  const keyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    const outcome = pressKey(current.current, record, event.key, event.shiftKey);
    if (outcome.preventDefault) event.preventDefault();
    if (outcome.state !== current.current) update(outcome.state);
    const { effect } = outcome;
    if (effect.kind === 'selected') focusFieldSoon();
    else if (effect.kind === 'right') {
      playAudio(effect.clip);
      sayAnswer(true);
    } else if (effect.kind === 'wrong') {
      playAudio(effect.clip);
      sayAnswer(false);
      later(WRONG_ENTRY_MS, () => {
        field.current?.focus();
        update(clearWrong(current.current, effect.display));
      });
    }
  };

  const reset = () => {
    cancelAll();
    update(initialFill(letters));
  };

  // The advance waits afresh on every change while the selected card is
  // correct; selecting another card leaves nothing due, which cancels it.
  useEffect(() => {
    const target = advanceTarget(state, letters);
    if (!target.due) return;
    const id = setTimeout(() => {
      update(advance(current.current, target.next));
      if (target.next !== null) focusFieldSoon();
    }, ADVANCE_MS);
    return () => clearTimeout(id);
    // Letters are read fresh on each change of the state.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [state]);

  const completed = completedCount(state.cards);
  const total = letters.length;
  const { letters: main, digraphs } = splitLetters(letters);
  const cards = (placed: PlacedLetter[]) => (
    <div className={GRID} style={columns(Math.max(1, ...placed.map(({ entry }) => Array.from(entry.display).length)))}>
      {placed.map(({ entry, index }) => (
        <AlphabetFillCard key={index} entry={entry} state={cardOf(state.cards, entry.display)} onActivate={() => select(entry.display)} />
      ))}
    </div>
  );

  return (
    <div className="flex flex-col gap-4">
      <NamedField
        ref={field}
        type="text"
        readOnly
        tabIndex={-1}
        name="Campo de escritura para la letra seleccionada"
        autoComplete="off"
        onKeyDown={keyDown}
        className="sr-only"
      />
      <ProgressCounter current={completed} total={total} label="letras completadas" onReset={reset} />
      {record.prompt !== undefined && (
        // The listen button goes under the prompt when the prompt's line has no room for it.
        <div className="flex flex-wrap items-center gap-2">
          <FillPrompt prompt={record.prompt} timestamps={instructionTimestamps} />
          {record.promptAudioSrc && <AudioButton audioSrc={record.promptAudioSrc} label="Escuchar instrucción" />}
        </div>
      )}
      {cards(main)}
      {digraphs.length > 0 && (
        <>
          <AudioSectionLabel label={DIGRAPHS_LABEL} audioSrc={record.digraphsAudioSrc} audioTimestamps={record.digraphsAudioTimestamps} />
          {cards(digraphs)}
        </>
      )}
      {total > 0 && completed === total && <SuccessBanner title="¡Felicidades!" message={record.successMessage} />}
    </div>
  );
}

const PROMPT = 'max-w-full font-semibold text-gray-700';

/** The prompt, lit word by word while the page narration reads the page instruction. */
function FillPrompt({ prompt, timestamps }: { prompt: string; timestamps?: WordTimestamp[] }) {
  const { instructionAudio } = usePageAudio();
  const timed = Array.isArray(timestamps) && timestamps.length > 0;
  const index = useWordTiming(timed ? instructionAudio : null, timed ? timestamps : null);
  if (!timed) return <p className={PROMPT}>{prompt}</p>;
  const words = promptWords(prompt);
  return (
    <p className={PROMPT}>
      {words.map((word, i) => (
        <span key={i}>
          {i > 0 && ' '}
          <span className={`transition-[background-color] duration-100 ${i === index ? 'bg-blk-spoken text-blk-on-spoken' : ''}`}>{word}</span>
        </span>
      ))}
    </p>
  );
}
