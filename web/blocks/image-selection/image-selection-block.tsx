import { useMemo, useRef, useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio, playAudioSequence } from '../../shared/audio/audio-manager';
import { usePageAudio } from '../../shared/audio/page-audio';
import { useLatestState } from '../../shared/state/use-latest-state';
import { AudioButton } from '../../shared/widgets/audio-button';
import { readAlongWords } from '../../shared/widgets/inline-marks';
import { chooseReadAlongClip } from '../../shared/widgets/read-along';
import { ReadAlongWords } from '../../shared/widgets/read-along-words';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { useWordTiming } from '../../shared/widgets/use-word-timing';
import { answerClip } from '../shared/feedback';
import { useKeptMiss } from '../shared/kept-miss';
import { FADE_IN_UP } from '../shared/looks';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import { ImageOptionCard } from './image-option-card';
import {
  canCheck,
  canClear,
  cardLook,
  hintShown,
  isRightSelection,
  readImageSelection,
  toggleLabel,
  WRONG_SELECTION_MS,
  wrongCheckClips,
  type ImageSelectionRecord,
  type SelectionPhase,
} from './logic';

function PromptRow({ record }: { record: ImageSelectionRecord }) {
  const page = usePageAudio();
  const [ownClip, setOwnClip] = useState<HTMLAudioElement | null>(null);
  const words = useMemo(() => readAlongWords(record.prompt), [record.prompt]);
  const readsAlong = record.promptAudioTimestamps.length > 0;
  const active = useWordTiming(
    readsAlong ? chooseReadAlongClip(ownClip, record.promptAudioSrc, page) : null,
    record.promptAudioTimestamps,
  );
  return (
    // The listen button goes under the prompt when its longest word would not fit beside it.
    <div className="flex flex-wrap items-start justify-between gap-3">
      <p className="flex-1 font-semibold text-gray-700">{readsAlong ? <ReadAlongWords words={words} active={active} /> : record.prompt}</p>
      {record.promptAudioSrc && <AudioButton audioSrc={record.promptAudioSrc} label="Escuchar instrucción" onAudio={setOwnClip} />}
    </div>
  );
}

interface Selection {
  selected: readonly string[];
  phase: SelectionPhase;
  checks: number;
}
const START: Selection = { selected: [], phase: 'selecting', checks: 0 };

/** "image-selection": pick as many pictures as asked, then check them as a whole. */
export function ImageSelectionBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readImageSelection(block), [block]);
  // Taps and the check read what is on screen, not a stale closure.
  const [{ selected, phase, checks }, show, current] = useLatestState<Selection>(START);
  const timers = useOneShotTimers();
  const { selectCount, correctAnswers } = record;
  const cards = useRef<HTMLDivElement>(null);
  // The words stay after the picks are emptied, until the next pick; the keyboard
  // they took from "Verificar" goes on to the first picture then.
  const miss = useKeptMiss(cards, '[role=button]:not([aria-disabled=true])');

  const clear = () => show((now) => ({ ...now, phase: 'selecting', selected: [] }));
  const emptyAfterMiss = () => {
    miss.marksGone();
    clear();
  };

  const toggle = (label: string) => {
    if (!record.workable || current.current.phase !== 'selecting') return;
    const next = toggleLabel(current.current.selected, label, selectCount);
    show({ ...current.current, selected: next });
    miss.moved();
  };

  const check = () => {
    const now = current.current;
    if (!record.workable || !canCheck(now.selected, selectCount, now.phase)) return;
    const right = isRightSelection(now.selected, correctAnswers);
    const checksNow = now.checks + 1;
    const phaseNow: SelectionPhase = right ? 'correct' : 'incorrect';
    show({ ...now, phase: phaseNow, checks: checksNow });
    if (right) {
      playAudio(answerClip(block, true, true));
      return;
    }
    miss.missed();
    const clips = wrongCheckClips(record, checksNow);
    if (clips.length > 1) playAudioSequence(clips);
    else playAudio(clips[0]);
    timers.later(WRONG_SELECTION_MS, emptyAfterMiss);
  };

  const showCheck = record.workable && canCheck(selected, selectCount, phase);
  const showClear = record.workable && canClear(selected, selectCount, phase);

  return (
    <div className="flex flex-col gap-5">
      {record.prompt !== '' && <PromptRow record={record} />}
      <div ref={cards} className="flex flex-wrap justify-center gap-6">
        {record.options.map((option) => {
          const look = cardLook(option.label, selected, correctAnswers, phase);
          return (
            <ImageOptionCard
              key={option.label}
              label={option.label}
              imageSrc={option.imageSrc}
              {...look}
              disabled={look.disabled || !record.workable}
              onToggle={() => toggle(option.label)}
            />
          );
        })}
      </div>
      {hintShown(record, checks, phase) && <p className={`text-center text-sm italic text-gray-500 ${FADE_IN_UP}`}>{record.hint}</p>}
      {(showCheck || showClear) && (
        <div className="flex flex-wrap justify-center gap-3">
          {showCheck && (
            <button
              type="button"
              onClick={check}
              className="animate-[fade-in-up_0.2s_ease_both] max-w-full rounded-xl bg-primary px-6 py-2 font-semibold text-white shadow-sm hover:bg-primary-dark"
            >
              Verificar
            </button>
          )}
          {showClear && (
            <button
              type="button"
              onClick={clear}
              className="max-w-full rounded-xl border-2 border-gray-300 bg-white px-6 py-2 font-semibold text-gray-600 hover:bg-gray-50"
            >
              Limpiar
            </button>
          )}
        </div>
      )}
      {miss.line(`text-center text-sm font-bold text-error-dark ${FADE_IN_UP}`)}
      {phase === 'correct' && <SuccessBanner title="¡Muy bien!" message={record.successMessage} />}
    </div>
  );
}
