import { useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import { playAudio } from '../../shared/audio/audio-manager';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../../shared/widgets/audio-paths';
import { MathTryAgainLine } from '../shared/math-frame/math-frame';
import { BlockCaption, SuccessLine } from '../shared/number-answers/success-line';
import { useSuccessClip } from '../shared/number-answers/use-answers';
import {
  figureComplete, isUsedUp, pressTarget, START, WRONG_FLASH_MS, readGeometryFigure, type FigureState, type GeometryFigure,
} from './logic';
import { USED_UP } from '../shared/disabled-look';
import { CHIP_CHOSEN, CHIP_OPEN } from '../shared/chip-look';
import { lockedButton } from '../shared/locked';
import { HeardPicture } from '../shared/heard-picture';

/** "geometry-figure": put labels from a bank on the marked points of a figure. */
export function GeometryFigureBlock({ block }: { block: ContentBlock }) {
  const figure = readGeometryFigure(block);
  // A record that cannot be labelled keeps only its caption.
  if (!figure) return <BlockCaption text={typeof block.caption === 'string' ? block.caption : undefined} />;
  return <FigureExercise figure={figure} />;
}

const TARGET_LOOKS = {
  empty: 'border-2 border-dashed border-gray-400 bg-white/90 text-gray-500',
  filled: 'border-2 border-blk-right bg-blk-indigo-50 text-blk-primary-700',
  wrong: 'border-2 border-blk-wrong bg-blk-wrong-soft text-blk-wrong-strong animate-[shake_0.3s_ease-in-out]',
};

function FigureExercise({ figure }: { figure: GeometryFigure }) {
  const [state, setState] = useState<FigureState>(START);
  const [flashing, setFlashing] = useState<ReadonlySet<number>>(new Set());
  const [missed, setMissed] = useState(false);
  const timers = useOneShotTimers();
  const complete = figureComplete(figure, state);
  useSuccessClip(complete, figure.successMessageAudioSrc);

  const flash = (index: number, on: boolean) =>
    setFlashing((old) => {
      const next = new Set(old);
      if (on) next.add(index);
      else next.delete(index);
      return next;
    });

  const press = (index: number) => {
    const step = pressTarget(figure, state, index);
    if (step.outcome === 'ignored') return;
    setState(step.state);
    setMissed(step.outcome === 'wrong');
    if (step.outcome === 'placed') {
      playAudio(FEEDBACK_WELL_DONE);
      return;
    }
    flash(index, true);
    playAudio(FEEDBACK_TRY_AGAIN);
    // Each wrong press clears the flash on its own schedule.
    timers.later(WRONG_FLASH_MS, () => flash(index, false));
  };

  return (
    <div className="flex flex-col gap-4">
      <BlockCaption text={figure.caption} />
      <div className="flex flex-wrap items-center gap-2">
        <span className="text-sm text-gray-600">Etiquetas:</span>
        {figure.labelBank.map((label, i) => {
          const usedUp = isUsedUp(label, figure.labelBank, state.placed);
          const chosen = !usedUp && state.selected === label;
          return (
            <button
              key={i}
              type="button"
              aria-label={`Etiqueta ${label}`}
              aria-pressed={chosen}
              disabled={usedUp}
              onClick={() => {
                setState((s) => ({ ...s, selected: label }));
                setMissed(false);
              }}
              className={
                'inline-flex min-h-11 min-w-11 items-center justify-center rounded-full border-2 px-3 text-base font-semibold transition-colors ' +
                (usedUp
                  ? USED_UP
                  : chosen
                    ? CHIP_CHOSEN
                    : CHIP_OPEN)
              }
            >
              {label}
            </button>
          );
        })}
      </div>
      <div className="relative mx-auto w-full max-w-[28rem]">
        <HeardPicture src={figure.imageSrc || undefined} alt={figure.imageAlt} width={500} height={500} className="block h-auto w-full" />
        {figure.targets.map((target, i) => {
          const placed = state.placed[i];
          const look = placed !== undefined ? 'filled' : flashing.has(i) ? 'wrong' : 'empty';
          return (
            <button
              key={i}
              type="button"
              aria-label={`Posición ${i + 1}`}
              {...lockedButton(placed !== undefined, () => press(i))}
              data-look={look}
              className={`absolute inline-flex min-h-11 min-w-11 -translate-x-1/2 -translate-y-1/2 items-center justify-center rounded-full px-2 text-sm font-bold ${TARGET_LOOKS[look]}`}
              style={{ left: `${target.x * 100}%`, top: `${target.y * 100}%` }}
            >
              {placed ?? '?'}
            </button>
          );
        })}
      </div>
      {missed && <MathTryAgainLine />}
      {complete && <SuccessLine message={figure.successMessage} />}
    </div>
  );
}
