import { useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { isNarrationPlaying, playAudio, playAudioSequence } from '../../shared/audio/audio-manager';
import { usePageAudio } from '../../shared/audio/page-audio';
import { VOICE_CHECK_LETTER_COUNT, VOICE_CHECK_ORDER } from '../../shared/widgets/audio-paths';
import { AudioButton } from '../../shared/widgets/audio-button';
import { ProgressCounter } from '../../shared/widgets/progress-counter';
import { shuffle } from '../../shared/widgets/shuffle';
import { StatusText } from '../../shared/widgets/status-region';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { useWordTiming } from '../../shared/widgets/use-word-timing';
import { AlphabetReferenceOverlay } from '../alphabet-reference/alphabet-reference-overlay';
import { WordHighlightLine } from '../name-writing-grid/name-writing-grid-block';
import { BOOKLET_FEEDBACK_WELL_DONE } from '../shared/feedback';
import { ROW_NUMBER_WIDTH } from '../shared/looks';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import {
  availableTiles, buildInitialColorMap, checkPositions, countsApply, emptyPositions, initialColor, isComplete,
  isReadyToCheck, placeWord, promptClip, readWordOrdering, removeWord, RETURN_DELAY_MS, returnWrongWords, typeCount,
  type Positions, type Status,
} from './logic';
import { USED_UP, WHEN_DISABLED } from '../shared/disabled-look';
import { lockedButton } from '../shared/locked';
import { NamedField } from '../shared/named-field';
import { InTextLine } from '../shared/text-line';
import { TextButton } from '../../shared/widgets/text-button';

/** The word with its first character coloured and one size larger. */
export function ColoredInitialWord({ word, colorClass }: { word: string; colorClass: string }) {
  return (
    <span>
      <span className={`text-[1.125rem] font-bold ${colorClass}`}>{word.charAt(0)}</span>
      {word.slice(1)}
    </span>
  );
}

const SLOT_LOOK = {
  locked: 'border-solid border-success bg-success-light text-success-dark',
  incorrect: 'border-solid border-error bg-error-light text-error-dark animate-[shake_0.4s_ease-in-out]',
  filled: 'border-solid border-blue-400 bg-blue-50 text-blue-800',
  empty: 'border-dashed border-gray-300 bg-gray-50 text-gray-600',
};

const COUNT_LOOK: Record<Status, string> = {
  correct: 'border-success bg-success-light text-success-dark',
  incorrect: 'border-error bg-error-light text-error-dark animate-[shake_0.4s_ease-in-out]',
  idle: 'border-gray-300 bg-white text-gray-800',
};

/** What the boxes beside the positions ask, as the instruction does not say it. */
export const COUNT_NOTE = 'En cada casilla «#», escribe cuántas letras tiene la palabra de su posición.';

/** "word-ordering": tiles tapped into numbered positions, checked all at once. */
export function WordOrderingBlock({ block }: { block: ContentBlock }) {
  const record = readWordOrdering(block);
  // P is fixed when the block mounts.
  const [total] = useState(record.correctOrder.length);
  const [pool, setPool] = useState(() => shuffle(record.words));
  const [positions, setPositions] = useState<Positions>(() => emptyPositions(total));
  const [orderError, setOrderError] = useState(false);
  const [countError, setCountError] = useState(false);
  const [ownPromptClip, setOwnPromptClip] = useState<HTMLAudioElement | null>(null);
  const { later } = useOneShotTimers();
  const page = usePageAudio();
  const box = useRef<HTMLDivElement>(null);
  // Set when the last tile is placed: the keyboard that pressed it goes on to what is left to do.
  const lastTilePlaced = useRef(false);

  const wordsKey = JSON.stringify(record.words);
  const firstWords = useRef(wordsKey);
  useEffect(() => {
    if (firstWords.current === wordsKey) return;
    firstWords.current = wordsKey;
    setPool(shuffle(JSON.parse(wordsKey) as string[]));
  }, [wordsKey]);

  const colors = useMemo(() => buildInitialColorMap(JSON.parse(wordsKey) as string[]), [wordsKey]);
  const withCounts = countsApply(record);
  const complete = isComplete(positions);
  const tiles = availableTiles(pool, positions.slots);
  const correctCount = positions.locked.filter(Boolean).length;
  const ready = isReadyToCheck(positions);

  const clearMessages = () => {
    setOrderError(false);
    setCountError(false);
  };

  const place = (word: string) => {
    clearMessages();
    lastTilePlaced.current = tiles.length === 1;
    setPositions((prev) => placeWord(prev, word));
  };

  // Drawn before the page's focus rescue runs, which would send a dropped focus
  // to "Reiniciar actividad", where the next Enter wipes the work.
  useLayoutEffect(() => {
    if (!lastTilePlaced.current) return;
    lastTilePlaced.current = false;
    const active = document.activeElement;
    if (active && active !== document.body && active.isConnected) return;
    const counts = [...(box.current?.querySelectorAll<HTMLInputElement>('input[data-count]') ?? [])];
    const next = counts.find((field) => !field.disabled && field.value === '') ?? box.current?.querySelector<HTMLButtonElement>('button[data-check]');
    next?.focus();
  }, [positions]);

  const remove = (index: number) => {
    clearMessages();
    setPositions((prev) => removeWord(prev, index));
  };

  const check = () => {
    const outcome = checkPositions(positions, record.correctOrder, withCounts);
    setPositions(outcome.positions);
    if (outcome.complete) {
      playAudio(record.successMessageAudioSrc ?? BOOKLET_FEEDBACK_WELL_DONE);
      clearMessages();
      return;
    }
    const voice = outcome.failure === 'order' ? VOICE_CHECK_ORDER : VOICE_CHECK_LETTER_COUNT;
    setOrderError(outcome.failure === 'order');
    setCountError(outcome.failure === 'count');
    if (record.hintAudioSrc) playAudioSequence([voice, record.hintAudioSrc]);
    else playAudio(voice);
    // Not cancelled by later actions or a reset: it empties what was wrong at this check.
    later(RETURN_DELAY_MS, () => setPositions((prev) => returnWrongWords(prev, outcome.wrong)));
  };

  const reset = () => {
    setPool(shuffle(record.words));
    setPositions(emptyPositions(total));
    clearMessages();
  };

  const hoverTile = (word: string) => {
    if (isNarrationPlaying()) return;
    const clip = record.wordAudio[word];
    if (clip) playAudio(clip);
  };

  const promptWords = record.prompt?.split(/\s+/).filter((w) => w !== '') ?? [];
  const spoken = useWordTiming(promptClip(ownPromptClip, record.promptAudioSrc, page), record.promptAudioTimestamps);

  const shown = (word: string) =>
    record.showAlphabetReference ? <ColoredInitialWord word={word} colorClass={initialColor(colors, word)} /> : word;

  const slotButton = (index: number, className: string) => {
    const word = positions.slots[index];
    const n = index + 1;
    const locked = positions.locked[index];
    const label = locked && word !== null
      ? `${word} en posición ${n} (correcto)`
      : word === null ? `Posición ${n} vacía` : `Quitar ${word} de la posición ${n}`;
    const look = locked || positions.slotStatus[index] === 'correct'
      ? SLOT_LOOK.locked
      : positions.slotStatus[index] === 'incorrect' ? SLOT_LOOK.incorrect : word === null ? SLOT_LOOK.empty : SLOT_LOOK.filled;
    return (
      <button
        type="button"
        aria-label={label}
        disabled={word === null || locked}
        onClick={() => remove(index)}
        className={`border-2 font-semibold transition-colors ${look} ${className}`}
      >
        {word === null ? (record.layout === 'diagonal' ? '···' : '') : shown(word)}
      </button>
    );
  };

  const countField = (index: number) => {
    const word = positions.slots[index];
    const locked = positions.locked[index];
    const value = locked && word !== null ? String(word.length) : positions.letterCounts[index];
    const look = word === null ? USED_UP : COUNT_LOOK[positions.countStatus[index]];
    return (
      <NamedField
        type="text"
        inputMode="numeric"
        maxLength={2}
        value={value}
        placeholder={word === null ? undefined : '#'}
        data-count=""
        name={`Número de letras de ${word ?? `posición ${index + 1}`}`}
        disabled={word === null || locked}
        onChange={(e) => {
          setCountError(false);
          setPositions((prev) => typeCount(prev, index, e.target.value));
        }}
        className={`letter-field h-10 w-10 shrink-0 rounded-lg border-2 text-center font-bold ${look}`}
      />
    );
  };

  return (
    <div ref={box} className="flex flex-col gap-4">
      <ProgressCounter current={correctCount} total={total} label="posiciones correctas" onReset={reset} />
      {promptWords.length > 0 && (
        <div className="flex flex-wrap items-start gap-2">
          <p className="max-w-full flex-1 font-semibold text-gray-700">
            <WordHighlightLine tokens={promptWords} activeIndex={spoken} />
          </p>
          {record.promptAudioSrc && (
            <AudioButton audioSrc={record.promptAudioSrc} label="Escuchar instrucción" onAudio={setOwnPromptClip} />
          )}
        </div>
      )}
      {withCounts && <p className="text-sm text-gray-700">{COUNT_NOTE}</p>}
      {record.showAlphabetReference && <AlphabetReferenceOverlay />}
      {!complete && tiles.length > 0 && (
        <div className="flex flex-wrap justify-center gap-2">
          {tiles.map(({ word, index }) => (
            // A text button in a line of its own: say-all says its word (a <button> it said as "link").
            <InTextLine key={index} ownLeading>
              <TextButton
                aria-label={`Seleccionar ${word}`}
                onClick={() => place(word)}
                onMouseEnter={() => hoverTile(word)}
                className={
                  'inline-block align-top rounded-xl border-2 px-4 py-2 font-semibold transition-transform hover:scale-105 active:scale-95 ' +
                  // Never green: green tells a position that "Verificar" found right.
                  'border-gray-300 bg-white text-gray-800'
                }
              >
                {shown(word)}
              </TextButton>
            </InTextLine>
          ))}
        </div>
      )}
      {record.layout === 'diagonal' ? (
        <div className="flex flex-wrap justify-center gap-2">
          {positions.slots.map((_, i) => (
            <span key={i}>{slotButton(i, 'min-h-10 min-w-[5rem] rounded-full px-4 sm:min-h-11')}</span>
          ))}
        </div>
      ) : (
        <ol className="flex flex-col gap-2">
          {positions.slots.map((_, i) => (
            <li key={i} className="flex items-center gap-2">
              <span className={`${ROW_NUMBER_WIDTH} shrink-0 text-right text-sm text-gray-700`}>{`${i + 1}.`}</span>
              {slotButton(i, 'min-h-12 w-full min-w-0 flex-1 rounded-xl px-3 text-left')}
              {withCounts && countField(i)}
            </li>
          ))}
        </ol>
      )}
      {!complete && (
        <div className="flex justify-center">
          {/* Locked, not disabled, while positions are empty: a wrong check sends words back
              under the focused button, and a disabled one would drop the keyboard out of the block. */}
          <button
            type="button"
            {...lockedButton(!ready, check)}
            data-check=""
            aria-label={ready ? 'Verificar orden' : 'Completa todas las posiciones para verificar'}
            title={ready ? undefined : 'Coloca todos los nombres en las posiciones'}
            className={`rounded-xl bg-primary px-6 py-2 font-semibold text-white transition-colors not-aria-disabled:hover:bg-primary-dark ${WHEN_DISABLED}`}
          >
            Verificar
          </button>
        </div>
      )}
      {complete && <SuccessBanner title="¡Muy bien!" message={record.successMessage} />}
      {!complete && orderError && (
        <div className="animate-[fade-in_0.3s_ease-out_both] text-center">
          <StatusText text="¡Revisa el orden!" className="font-semibold text-error-dark" />
          {record.hint && <p className="text-sm text-gray-500">{record.hint}</p>}
        </div>
      )}
      {!complete && !orderError && countError && (
        <StatusText text="¡Revisa el conteo de letras!" className="text-center font-semibold text-error-dark" />
      )}
    </div>
  );
}
