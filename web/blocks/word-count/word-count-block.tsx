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
  COUNTER_LABELS,
  freshRows,
  nextOpenRow,
  readWordCount,
  typeDigit,
  WRONG_DIGIT_MS,
  type RowState,
} from './logic';
import { WordCountArrowRow, WordCountSignRow } from './word-count-rows';
import { focusSaying } from '../../shared/announce/focus-saying';
import { AFTER_RIGHT_NUMBER } from '../shared/moving-on';

/** "word-count": how many times is each phrase repeated? One digit per row. */
export function WordCountBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readWordCount(block), [block]);
  const answers = useMemo(() => record.items.map((item) => item.answer), [record]);
  // Handlers judge against what is on screen, not a stale closure.
  const [rows, show, shown] = useLatestState<readonly RowState[]>(() => freshRows(record.items.length));
  const inputs = useRef<(HTMLInputElement | null)[]>([]);
  const timers = useOneShotTimers();
  const tryAgain = useTryAgain();

  const type = (index: number, text: string) => {
    const { rows: next, judgement } = typeDigit(shown.current, answers, index, text);
    if (judgement === 'ignored') return;
    show(next);
    if (judgement === 'right') {
      tryAgain.clear();
      playAudio(answerClip(block, true, allCorrect(next)));
      const open = nextOpenRow(next, index);
      // At once, before the locked field drops the focus on the next row's listen button.
      if (open !== null) focusSaying(inputs.current[open], AFTER_RIGHT_NUMBER);
    } else if (judgement === 'wrong') {
      tryAgain.wrong();
      playAudio(answerClip(block, false, false));
      // A reset does not stop it: it only wipes a row that is still wrong.
      timers.later(WRONG_DIGIT_MS, () => show(clearIfStillWrong(shown.current, index)));
    }
  };

  const reset = () => {
    tryAgain.clear();
    show(freshRows(record.items.length));
    timers.later(0, () => inputs.current[0]?.focus());
  };

  const rowsOf = record.items.map((item, i) => {
    const props = {
      phrase: item.phrase,
      state: rows[i],
      onChange: (text: string) => type(i, text),
      inputRef: (element: HTMLInputElement | null) => {
        inputs.current[i] = element;
      },
      audioSrc: item.audioSrc,
    };
    return record.variant === 'arrow' ? (
      <WordCountArrowRow key={i} {...props} />
    ) : (
      <WordCountSignRow key={i} variant={record.variant} {...props} />
    );
  });

  return (
    <div className="flex flex-col gap-5">
      <ProgressCounter
        current={correctCount(rows)}
        total={record.items.length}
        label={COUNTER_LABELS[record.variant]}
        onReset={reset}
      />
      <PromptLine block={block} className="text-base sm:text-lg" />
      <div className={record.variant === 'arrow' ? 'flex flex-col gap-2 sm:gap-3' : 'grid grid-cols-1 gap-4 sm:grid-cols-2 sm:gap-5'}>
        {rowsOf}
      </div>
      {tryAgain.line}
      {allCorrect(rows) && <SuccessBanner title="¡Excelente!" message={record.successMessage} />}
    </div>
  );
}
