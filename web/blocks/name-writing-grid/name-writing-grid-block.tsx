import { useRef, useState, type KeyboardEvent } from 'react';
import { CircleCheck } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { isNarrationPlaying, playAudio } from '../../shared/audio/audio-manager';
import { usePageAudio } from '../../shared/audio/page-audio';
import { useLatestState } from '../../shared/state/use-latest-state';
import { VOICE_CORRECT_WELL_DONE } from '../../shared/widgets/audio-paths';
import { AudioButton } from '../../shared/widgets/audio-button';
import { ProgressCounter } from '../../shared/widgets/progress-counter';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { useWordTiming } from '../../shared/widgets/use-word-timing';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import { GROWING_FIELD, WrappingField } from '../shared/wrapping-field';
import {
  allEntriesCorrect, correctEntryCount, entryState, exampleTokens, FOCUS_CLIP_MEMORY_MS, initialEntryStates,
  instructionTokens, readNameWritingGrid, splitEntryIndex, submitName,
  type NameEntry, type NameEntryState, type NameEntryStates,
} from './logic';
import { WHEN_DISABLED } from '../shared/disabled-look';
import { lockedButton, lockedField } from '../shared/locked';
import { useDroppedFocusCatcher } from '../../shared/focus/catch-dropped-focus';
import { StatusText, useSayVerdict } from '../../shared/widgets/status-region';
import { TRY_AGAIN_TEXT } from '../shared/looks';

/** "name-writing-grid": a first name for each letter, judged by plausibility rules. */
export function NameWritingGridBlock({ block }: { block: ContentBlock }) {
  const record = readNameWritingGrid(block);
  const { entries } = record;
  // Read between renders: a submit right after a keystroke sees the new text.
  const [states, update, current] = useLatestState<NameEntryStates>(() => initialEntryStates(entries));
  const remembered = useRef<string | null>(null);
  const { later } = useOneShotTimers();
  const sayVerdict = useSayVerdict();
  const page = usePageAudio();
  const [promptClip, setPromptClip] = useState<HTMLAudioElement | null>(null);

  const change = (letter: string, value: string) =>
    update({ ...current.current, [letter]: { value, status: 'idle', errorMessage: null } });

  const submit = (letter: string) => {
    const outcome = submitName(entries, current.current, letter);
    if (outcome.kind === 'none') return;
    update(outcome.states);
    if (outcome.kind === 'refused') {
      playAudio(outcome.audioSrc);
      // The line under the field shows why; the right name's line says itself.
      sayVerdict(outcome.states[letter]?.errorMessage ?? TRY_AGAIN_TEXT);
    } else {
      playAudio(outcome.completes && record.successMessageAudioSrc ? record.successMessageAudioSrc : VOICE_CORRECT_WELL_DONE);
    }
  };

  const focus = (entry: NameEntry): HTMLAudioElement | null => {
    if (isNarrationPlaying() || !entry.audioSrc || remembered.current === entry.letter) return null;
    const element = playAudio(entry.audioSrc);
    remembered.current = entry.letter;
    later(FOCUS_CLIP_MEMORY_MS, () => {
      remembered.current = null;
    });
    return element;
  };

  const reset = () => update(initialEntryStates(entries));

  const promptWords = record.prompt?.split(/\s+/).filter((w) => w !== '') ?? [];
  const promptTimed = (record.promptAudioTimestamps?.length ?? 0) > 0;
  const promptIndex = useWordTiming(record.promptAudioSrc ? promptClip : page.titleAudio, record.promptAudioTimestamps);

  return (
    <div className="flex flex-col gap-4">
      <ProgressCounter current={correctEntryCount(entries, states)} total={entries.length} label="nombres escritos" onReset={reset} />
      {record.prompt && (
        <div className="flex flex-wrap items-center justify-center gap-2 text-center text-gray-600">
          <p className="max-w-full">{promptTimed ? <WordHighlightLine tokens={promptWords} activeIndex={promptIndex} /> : record.prompt}</p>
          {record.promptAudioSrc && <AudioButton audioSrc={record.promptAudioSrc} label="Escuchar instrucción" onAudio={setPromptClip} />}
        </div>
      )}
      {entries.map((entry, i) => (
        <NameEntryCard
          key={i}
          entry={entry}
          state={entryState(states, entry.letter)}
          onChangeValue={change}
          onSubmit={submit}
          onFocus={focus}
        />
      ))}
      {allEntriesCorrect(entries, states) && <SuccessBanner title="¡Muy bien!" message={record.successMessage} />}
    </div>
  );
}

/** Tokens separated by single spaces; the active one is marked. */
export function WordHighlightLine({ tokens, activeIndex }: { tokens: readonly string[]; activeIndex: number | null }) {
  return (
    <>
      {tokens.map((token, i) => (
        <span key={i}>
          {i > 0 && ' '}
          <span className={`rounded-sm ${i === activeIndex ? 'bg-blk-spoken text-blk-on-spoken' : ''}`}>{token}</span>
        </span>
      ))}
    </>
  );
}

const CARD_LOOK: Record<NameEntryState['status'], string> = {
  idle: 'border-gray-200 bg-gray-50',
  error: 'border-error bg-error-light',
  correct: 'border-success/40 bg-success-light',
};
const INPUT_LOOK: Record<NameEntryState['status'], string> = {
  idle: 'border-gray-300 text-gray-800 focus:border-success',
  error: 'border-error-dark text-gray-800',
  correct: 'border-success font-bold text-success-dark',
};

export interface NameEntryCardProps {
  entry: NameEntry;
  state: NameEntryState;
  onChangeValue: (letter: string, text: string) => void;
  onSubmit: (letter: string) => void;
  onFocus: (entry: NameEntry) => HTMLAudioElement | null | undefined;
}

/** One letter: its instruction and example, the name field and its verdict. */
export function NameEntryCard({ entry, state, onChangeValue, onSubmit, onFocus }: NameEntryCardProps) {
  const { letter } = entry;
  const [buttonClip, setButtonClip] = useState<HTMLAudioElement | null>(null);
  const [focusClip, setFocusClip] = useState<HTMLAudioElement | null>(null);
  const page = usePageAudio();
  const narrationClip = entry.audioSrc && page.currentSource === entry.audioSrc ? page.currentSourceAudio : null;
  const active = useWordTiming(buttonClip ?? focusClip ?? narrationClip, entry.audioTimestamps);
  const timed = (entry.audioTimestamps?.length ?? 0) > 0;
  const marks = splitEntryIndex(active);
  const correct = state.status === 'correct';
  const empty = state.value.trim() === '';
  // The badge takes the place of a pressed "Verificar": the verdict under it keeps the keyboard.
  const verdict = useDroppedFocusCatcher();

  const keyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.key !== 'Enter' || state.status !== 'idle' || empty) return;
    event.preventDefault();
    onSubmit(letter);
  };

  return (
    <div className={`flex flex-col gap-3 rounded-2xl border-2 p-4 transition-colors ${CARD_LOOK[state.status]}`}>
      {/* Large letters in a narrow window put the words under the badge, and the button under the field. */}
      <div className="flex flex-wrap items-start gap-3">
        {/* The badge grows with its letter: a font with tall letters ran out of it at large sizes. */}
        <span className="inline-flex h-[max(2.5rem,1.75em)] w-[max(2.5rem,1.75em)] shrink-0 items-center justify-center rounded-full bg-primary text-lg font-bold text-white">
          {letter}
        </span>
        <div className="flex max-w-full flex-1 flex-col gap-0.5">
          <p className="font-semibold text-gray-800">
            {timed ? (
              <WordHighlightLine tokens={instructionTokens(letter)} activeIndex={marks.instruction} />
            ) : (
              `Escribe un nombre que empiece con ${letter}:`
            )}
            {entry.audioSrc && (
              <>
                {' '}
                <AudioButton audioSrc={entry.audioSrc} label={`Escuchar instrucción para la letra ${letter}`} onAudio={setButtonClip} />
              </>
            )}
          </p>
          <p className="text-sm text-gray-600">
            {timed ? <WordHighlightLine tokens={exampleTokens(entry.example)} activeIndex={marks.example} /> : `Ejemplo: ${entry.example}`}
          </p>
        </div>
      </div>
      <div className="flex flex-wrap gap-2">
        <WrappingField
          value={state.value}
          placeholder="Escribe aquí…"
          name={`Escribe un nombre que empiece con ${letter}`}
          {...lockedField(correct)}
          onValueChange={(text) => onChangeValue(letter, text)}
          onKeyDown={keyDown}
          onFocus={() => {
            const element = onFocus(entry);
            if (element) setFocusClip(element);
          }}
          boxClassName={GROWING_FIELD}
          className={`rounded-xl border-2 bg-white px-3 py-2 text-lg transition-colors ${INPUT_LOOK[state.status]}`}
        />
        {correct ? (
          <span aria-label="Respuesta correcta" role="img" className="inline-flex h-11 w-11 shrink-0 items-center justify-center rounded-xl bg-primary text-white">
            <CircleCheck size={22} aria-hidden="true" />
          </span>
        ) : (
          <button
            type="button"
            aria-label={`Verificar nombre con ${letter}`}
            {...lockedButton(empty, () => onSubmit(letter))}
            className={`max-w-full rounded-xl bg-primary px-4 py-2 font-semibold text-white ${WHEN_DISABLED}`}
          >
            Verificar
          </button>
        )}
      </div>
      {correct && (
        <StatusText text="¡Correcto! Muy bien." boxRef={verdict} className="flex items-center gap-1 font-bold text-success-dark">
          <CircleCheck size={16} aria-hidden="true" className="shrink-0" />
          {/* A word wider than the card's line breaks rather than running past the card. */}
          <span className="min-w-0">¡Correcto! Muy bien.</span>
        </StatusText>
      )}
      {state.status === 'error' && state.errorMessage && <p className="text-error-dark">{state.errorMessage}</p>}
    </div>
  );
}
