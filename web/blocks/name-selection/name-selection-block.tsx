import { useEffect, useRef, useState } from 'react';
import { Check } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { isNarrationPlaying, playAudio } from '../../shared/audio/audio-manager';
import { usePageAudio } from '../../shared/audio/page-audio';
import { VOICE_TRY_AGAIN } from '../../shared/widgets/audio-paths';
import { AudioButton } from '../../shared/widgets/audio-button';
import { chooseReadAlongClip } from '../../shared/widgets/read-along';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { useWordTiming } from '../../shared/widgets/use-word-timing';
import { WordHighlightLine } from '../name-writing-grid/name-writing-grid-block';
import { USED_UP } from '../shared/disabled-look';
import { useKeptMiss } from '../shared/kept-miss';
import { lockedButton } from '../shared/locked';
import { TextButton } from '../../shared/widgets/text-button';
import { FEEDBACK_WELL_DONE } from '../shared/feedback';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import { checkFeedback, playAfterClip, positionLetter, readNameSelection, splitPicks, toggleSelection, WRONG_SHOWN_MS } from './logic';

export interface NameOptionProps {
  name: string;
  isSelected: boolean;
  isLocked: boolean;
  isIncorrect: boolean;
  disabled: boolean;
  onToggle: () => void;
  onHover: () => void;
}

// The names are text buttons: say-all says them (a <button> it says as "link").
const optionLabel = (name: string, isSelected: boolean) => `${isSelected ? 'Deseleccionar' : 'Seleccionar'} ${name}`;

function chipLook({ isLocked, isIncorrect, isSelected, disabled }: NameOptionProps): string {
  if (isLocked) return 'cursor-default border-success bg-success-light text-success-dark';
  if (isIncorrect) return 'border-error bg-error-light text-error-dark animate-[shake_0.4s_ease-in-out]';
  if (isSelected) return 'border-success bg-success-light text-success-dark ring-4 ring-success/20';
  if (disabled) return USED_UP;
  return 'border-success bg-white text-success-dark hover:bg-success-light';
}

/** One large chip of the "chips" look. */
export function NameChip(props: NameOptionProps) {
  const { name, isSelected, isLocked, disabled, onToggle, onHover } = props;
  // A click focuses the chip the pointer has just entered: its name is said once, on entering.
  const pressing = useRef(false);
  return (
    <TextButton
      aria-label={optionLabel(name, isSelected)}
      aria-pressed={isSelected || isLocked}
      {...lockedButton(disabled, onToggle)}
      onMouseEnter={onHover}
      onPointerDown={() => (pressing.current = true)}
      onPointerUp={() => (pressing.current = false)}
      onPointerCancel={() => (pressing.current = false)}
      onFocus={() => {
        if (!pressing.current) onHover();
      }}
      // Centred as a button's words, without the indent that .text-center takes under letter spacing.
      className={`relative rounded-2xl border-2 px-5 py-3 [text-align:center] text-lg font-semibold transition-colors not-aria-disabled:active:scale-95 ${chipLook(props)}`}
    >
      {name}
      {isLocked && (
        <span aria-hidden="true" className="absolute -right-2 -top-2 flex h-5 w-5 items-center justify-center rounded-full bg-success-dark text-white">
          <Check size={12} strokeWidth={3} />
        </span>
      )}
    </TextButton>
  );
}

/** One answer row of the "radio" look, with its cross box. */
export function NameRadioOption(props: NameOptionProps & { letterPrefix?: string }) {
  const { name, isSelected, isLocked, isIncorrect, disabled, onToggle, onHover, letterPrefix } = props;
  const marked = isLocked || isSelected;
  const box = marked ? 'border-success bg-success-light text-success-dark' : isIncorrect ? 'border-error bg-error-light' : 'border-gray-300 bg-white';
  const textLook = marked ? 'font-semibold text-success-dark' : isIncorrect ? 'text-error-dark' : 'text-gray-700';
  return (
    <TextButton
      aria-label={optionLabel(name, isSelected)}
      aria-pressed={isSelected || isLocked}
      {...lockedButton(disabled, onToggle)}
      onMouseEnter={onHover}
      onFocus={onHover}
      className={`flex w-full items-center gap-3 rounded-xl px-3 py-2 text-left ${isIncorrect ? 'animate-[shake_0.4s_ease-in-out]' : ''}`}
    >
      <span aria-hidden="true" className={`flex h-6 w-6 shrink-0 items-center justify-center rounded-md border-2 font-bold leading-none ${box}`}>
        {marked ? '×' : ''}
      </span>
      <span className={textLook}>
        {letterPrefix && <strong>{letterPrefix} </strong>}
        {name}
      </span>
    </TextButton>
  );
}

/** "name-selection": pick the right names, as chips or as answer rows. */
export function NameSelectionBlock({ block }: { block: ContentBlock }) {
  const record = readNameSelection(block);
  const [found, setFound] = useState<string[]>([]);
  const [selected, setSelected] = useState<string[]>([]);
  const [wrongShown, setWrongShown] = useState<string[]>([]);
  const [showingWrong, setShowingWrong] = useState(false);
  const [checks, setChecks] = useState(0);
  const [ownPromptClip, setOwnPromptClip] = useState<HTMLAudioElement | null>(null);
  const checkNumber = useRef(0);
  const waits = useRef(new Set<() => void>());
  const { later } = useOneShotTimers();
  const page = usePageAudio();
  const optionsBox = useRef<HTMLDivElement>(null);
  // The focus the block moves itself says no name: the try-again voice and the hint may be playing.
  const placingFocus = useRef(false);
  // The words stay after the red marks, until the next pick; the keyboard they took
  // from "Verificar" goes to the first name still open as the marks go.
  const miss = useKeptMiss(optionsBox, '[role="button"]:not([aria-disabled="true"])', placingFocus);

  useEffect(() => {
    const pending = waits.current;
    return () => pending.forEach((cancel) => cancel());
  }, []);

  const toFind = record.selectCount - found.length;
  const complete = found.length === record.selectCount;
  const canCheck = selected.length === toFind && !showingWrong && !complete;
  const hintShown = record.hint !== undefined && checks >= 2 && !complete && !showingWrong;
  const singleAnswer = record.variant === 'radio' && record.selectCount === 1;

  const check = (picks: readonly string[], clip: HTMLAudioElement | null) => {
    const mine = ++checkNumber.current;
    const { right, wrong } = splitPicks(picks, record.correctAnswers);
    const checksNow = checks + 1;
    setFound((prev) => [...prev, ...right]);
    setChecks(checksNow);
    setSelected([]);
    const feedback = checkFeedback(record, wrong.length > 0, checksNow, VOICE_TRY_AGAIN, FEEDBACK_WELL_DONE);
    const cancel = playAfterClip(clip, feedback.src, mine, feedback.followUp, () => checkNumber.current);
    waits.current.add(cancel);
    if (wrong.length === 0) return;
    setShowingWrong(true);
    setWrongShown(wrong);
    miss.missed();
    later(WRONG_SHOWN_MS, () => {
      miss.marksGone();
      setWrongShown([]);
      setShowingWrong(false);
    });
  };

  const nameClip = (name: string): HTMLAudioElement | null => {
    const src = record.nameAudio[name];
    return src && !isNarrationPlaying() ? playAudio(src) : null;
  };

  const toggle = (name: string) => {
    if (showingWrong || complete || found.includes(name)) return;
    miss.moved();
    if (singleAnswer) {
      setSelected([name]);
      check([name], nameClip(name));
      return;
    }
    setSelected((prev) => toggleSelection(prev, name, toFind));
  };

  const hover = (name: string) => {
    if (record.variant === 'chips' && !placingFocus.current) nameClip(name);
  };

  const clear = () => {
    miss.moved();
    setFound([]);
    setSelected([]);
    setWrongShown([]);
    setShowingWrong(false);
    setChecks(0);
  };

  const timestamps = record.promptAudioTimestamps ?? [];
  const spoken = useWordTiming(chooseReadAlongClip(ownPromptClip, record.promptAudioSrc, page), timestamps);
  const promptWords = record.prompt.split(/\s+/).filter((w) => w !== '');

  const optionProps = (name: string): NameOptionProps => {
    const isIncorrect = wrongShown.includes(name);
    const isLocked = found.includes(name);
    return {
      name,
      isSelected: selected.includes(name),
      isLocked,
      isIncorrect,
      disabled: isLocked || (showingWrong && !isIncorrect),
      onToggle: () => toggle(name),
      onHover: () => hover(name),
    };
  };

  const radio = record.variant === 'radio';
  return (
    <div className={`flex flex-col ${radio ? 'gap-3' : 'gap-5'}`}>
      {/* The listen button goes under the prompt when its longest word would not fit beside it. */}
      <div className="flex flex-wrap items-start gap-2">
        <p className="max-w-full flex-1 font-bold text-gray-800">
          {timestamps.length > 0 ? <WordHighlightLine tokens={promptWords} activeIndex={spoken} /> : record.prompt}
          {record.selectCount > 1 && <span className="ml-2 text-sm font-normal text-gray-600">{`(${record.selectCount} palabras)`}</span>}
        </p>
        {record.promptAudioSrc && (
          <AudioButton audioSrc={record.promptAudioSrc} label="Escuchar instrucción" onAudio={setOwnPromptClip} />
        )}
      </div>
      {radio ? (
        <div ref={optionsBox} className="flex flex-col gap-1">
          {record.names.map((name, i) => (
            <NameRadioOption key={name} {...optionProps(name)} letterPrefix={record.letterPrefix ? positionLetter(i) : undefined} />
          ))}
        </div>
      ) : (
        <div ref={optionsBox} className="flex flex-wrap justify-center gap-4">
          {record.names.map((name) => (
            <NameChip key={name} {...optionProps(name)} />
          ))}
        </div>
      )}
      {hintShown && <p className="animate-[fade-in-up_0.3s_ease_both] text-center text-sm italic text-gray-500">{record.hint}</p>}
      {miss.line('animate-[fade-in-up_0.3s_ease_both] text-center text-sm font-bold text-error-dark')}
      {!singleAnswer && (canCheck || (!complete && !showingWrong && (selected.length > 0 || found.length > 0))) && (
        <div className="flex flex-wrap justify-center gap-3">
          {canCheck && (
            <button
              type="button"
              onClick={() => check(selected, null)}
              className="animate-[fade-in-up_0.2s_ease_both] max-w-full rounded-xl bg-primary px-6 py-2 font-semibold text-white hover:bg-primary-dark"
            >
              Verificar
            </button>
          )}
          {!complete && !showingWrong && (selected.length > 0 || found.length > 0) && (
            <button type="button" onClick={clear} className="max-w-full rounded-xl border-2 border-gray-300 px-6 py-2 font-semibold text-gray-600 hover:bg-gray-50">
              Limpiar
            </button>
          )}
        </div>
      )}
      {complete && <SuccessBanner title="¡Muy bien!" message={record.successMessage} />}
    </div>
  );
}
