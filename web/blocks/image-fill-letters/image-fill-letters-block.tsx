import { useMemo, useRef, useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { isNarrationPlaying, playAudio } from '../../shared/audio/audio-manager';
import { useLatestState } from '../../shared/state/use-latest-state';
import { ProgressCounter } from '../../shared/widgets/progress-counter';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { answerClip } from '../shared/feedback';
import { PromptLine } from '../shared/prompt-line';
import { useTryAgain } from '../shared/looks';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import {
  blockComplete,
  foundCount,
  freshWordGaps,
  nextOpenGap,
  readImageFillLetters,
  RESET_FOCUS_MS,
  totalCount,
  typeLetter,
  wipeIfStillWrong,
  WRONG_LETTER_MS,
  type GapPosition,
  type GapState,
  type PictureWord,
} from './logic';
import { PictureWordRow } from './picture-word-row';
import { focusSaying } from '../../shared/announce/focus-saying';
import { AFTER_RIGHT_LETTER } from '../shared/moving-on';

/** "image-fill-letters": picture words with missing letters, each letter judged as it is typed. */
export function ImageFillLettersBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readImageFillLetters(block), [block]);
  // Handlers judge against what is on screen, not a stale closure.
  const [gaps, show, shown] = useLatestState<readonly (readonly GapState[])[]>(() => freshWordGaps(record.items));
  const inputs = useRef(new Map<string, HTMLInputElement>());
  const timers = useOneShotTimers();
  // A wrong letter is wiped in half a second; its words stay under its word until the child's next letter.
  const tryAgain = useTryAgain();
  const [missedWord, setMissedWord] = useState<number | null>(null);

  const focus = (at: GapPosition) => inputs.current.get(`${at.item}:${at.gap}`)?.focus();

  const type = (at: GapPosition, text: string) => {
    const { gaps: next, judgement } = typeLetter(record.items, shown.current, at, text);
    if (judgement === 'ignored') return;
    show(next);
    if (judgement === 'wrong') {
      tryAgain.wrong();
      setMissedWord(at.item);
    } else tryAgain.clear();
    if (judgement === 'right') {
      playAudio(answerClip(block, true, blockComplete(next)));
      const open = nextOpenGap(record.items, next, at);
      if (open !== null) timers.later(0, () => focusSaying(inputs.current.get(`${open.item}:${open.gap}`), AFTER_RIGHT_LETTER));
    } else if (judgement === 'wrong') {
      playAudio(answerClip(block, false, false));
      timers.later(WRONG_LETTER_MS, () => show(wipeIfStillWrong(shown.current, at)));
    }
  };

  const playWord = (item: PictureWord) => {
    if (item.audioSrc && !isNarrationPlaying()) playAudio(item.audioSrc);
  };

  const reset = () => {
    tryAgain.clear();
    show(freshWordGaps(record.items));
    timers.later(RESET_FOCUS_MS, () => focus({ item: 0, gap: 0 }));
  };

  const register = (at: GapPosition, field: HTMLInputElement | null) => {
    const key = `${at.item}:${at.gap}`;
    if (field) inputs.current.set(key, field);
    else inputs.current.delete(key);
  };

  return (
    <div className="flex flex-col gap-5">
      <ProgressCounter current={foundCount(gaps)} total={totalCount(gaps)} label="letras completadas" onReset={reset} />
      <PromptLine block={block} />
      <div className="flex flex-col gap-4">
        {record.items.map((item, i) => (
          <PictureWordRow
            key={i}
            index={i}
            item={item}
            gaps={gaps[i]}
            verdict={missedWord === i ? tryAgain.line : null}
            onType={type}
            onPicture={playWord}
            inputRef={register}
          />
        ))}
      </div>
      {blockComplete(gaps) && <SuccessBanner title="¡Muy bien!" message={record.successMessage} />}
    </div>
  );
}
