import { useMemo, useRef } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { useLatestState } from '../../shared/state/use-latest-state';
import { ProgressCounter } from '../../shared/widgets/progress-counter';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { answerClip } from '../shared/feedback';
import { useTryAgain } from '../shared/looks';
import { PromptLine } from '../shared/prompt-line';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import {
  allCorrect,
  clearIfStillWrong,
  correctCount,
  freshGaps,
  nextOpenGap,
  readSignFill,
  typeLetter,
  WRONG_LETTER_MS,
  type GapState,
} from './logic';
import { SignFillItem } from './sign-fill-item';
import { focusSaying } from '../../shared/announce/focus-saying';
import { AFTER_RIGHT_LETTER } from '../shared/moving-on';

/** "sign-fill": words with missing letters on wooden signs, each letter judged as typed. */
export function SignFillBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readSignFill(block), [block]);
  const total = record.expected.length;
  // Handlers judge against what is on screen, not a stale closure.
  const [gaps, show, shown] = useLatestState<readonly GapState[]>(() => freshGaps(total));
  const inputs = useRef<(HTMLInputElement | null)[]>([]);
  const timers = useOneShotTimers();
  const tryAgain = useTryAgain();

  const type = (position: number, text: string) => {
    const { gaps: next, judgement } = typeLetter(shown.current, record.expected, position, text);
    if (judgement === 'ignored') return;
    show(next);
    if (judgement === 'right') {
      tryAgain.clear();
      playAudio(answerClip(block, true, allCorrect(next)));
      const open = nextOpenGap(next, position);
      // At once, before the locked gap drops the focus on a listen button.
      if (open !== null) focusSaying(inputs.current[open], AFTER_RIGHT_LETTER);
    } else if (judgement === 'wrong') {
      tryAgain.wrong();
      playAudio(answerClip(block, false, false));
      // A reset does not stop it: it only wipes a gap that is still wrong.
      timers.later(WRONG_LETTER_MS, () => show(clearIfStillWrong(shown.current, position)));
    }
  };

  const reset = () => {
    tryAgain.clear();
    show(freshGaps(total));
    timers.later(0, () => inputs.current[0]?.focus());
  };

  const register = (position: number, field: HTMLInputElement | null) => {
    inputs.current[position] = field;
  };

  return (
    <div className="flex flex-col gap-5">
      <ProgressCounter current={correctCount(gaps)} total={total} label="letras completadas" onReset={reset} />
      <PromptLine block={block} className="text-base sm:text-lg" />
      <div className="flex flex-wrap justify-center gap-4 sm:gap-5">
        {record.items.map((item, k) => (
          <div key={k} className="w-full sm:w-[calc(50%-10px)] lg:w-[calc(33.333%-13.33px)]">
            <SignFillItem
              item={item}
              gaps={gaps}
              gapOffset={record.offsets[k]}
              variant={record.variant}
              onGapChange={type}
              inputRefSetter={register}
            />
          </div>
        ))}
      </div>
      {tryAgain.line}
      {allCorrect(gaps) && <SuccessBanner title="¡Excelente!" message={record.successMessage} />}
    </div>
  );
}
