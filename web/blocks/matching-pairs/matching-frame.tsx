import { useCallback, useEffect, useState, type ReactNode, type Ref } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { ProgressCounter } from '../../shared/widgets/progress-counter';
import { shuffle } from '../../shared/widgets/shuffle';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { FADE_IN_UP } from '../shared/looks';
import { PromptLine } from '../shared/prompt-line';
import { useHintClip } from '../shared/use-hint-clip';
import { hintShown, type MatchingPairsRecord } from './logic';

/**
 * A shuffled copy of `items`, made afresh whenever `source` changes and on
 * `reshuffle`; null until the first shuffle has run.
 */
export function useShuffledOrder<T>(source: unknown, items: () => T[]) {
  const [order, setOrder] = useState<T[] | null>(null);
  const reshuffle = useCallback(() => setOrder(shuffle(items())), [items]);
  // eslint-disable-next-line react-hooks/exhaustive-deps
  useEffect(reshuffle, [source]);
  return { order, setOrder, reshuffle };
}

export interface MatchingFrameProps {
  block: ContentBlock;
  record: MatchingPairsRecord;
  found: number;
  misses: number;
  defaultSuccess: string;
  onReset: () => void;
  /** A wrong answer's visible verdict, shown under the items. */
  verdict?: ReactNode;
  /** Given, the success banner can take the focus from the last match. */
  doneRef?: Ref<HTMLElement>;
  children: ReactNode;
}

/** Counter, prompt, the variant's items, hint and success banner: the same in every variant. */
export function MatchingFrame({ block, record, found, misses, defaultSuccess, onReset, verdict, doneRef, children }: MatchingFrameProps) {
  const total = record.pairs.length;
  const showHint = hintShown(record.hint, misses, found, total);
  useHintClip(showHint, record.hintAudioSrc);
  return (
    <div className="flex flex-col gap-4">
      <ProgressCounter current={found} total={total} label="parejas encontradas" onReset={onReset} />
      <PromptLine block={block} />
      {children}
      {verdict}
      {showHint && <p className={`text-center text-sm italic text-gray-500 ${FADE_IN_UP}`}>{record.hint}</p>}
      {found === total && <SuccessBanner title="¡Muy bien!" message={record.successMessage ?? defaultSuccess} boxRef={doneRef} />}
    </div>
  );
}
