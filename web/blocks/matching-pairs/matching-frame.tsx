import { useCallback, useState, type ReactNode, type Ref, type SetStateAction } from 'react';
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
 * `reshuffle`. The first shuffle happens while the block first renders, so
 * its first frame already holds the cards (no second render right after mount).
 */
export function useShuffledOrder<T>(source: unknown, items: () => T[]) {
  const [shuffled, setShuffled] = useState(() => ({ source, order: shuffle(items()) as T[] | null }));
  const reshuffle = useCallback(() => setShuffled((s) => ({ ...s, order: shuffle(items()) })), [items]);
  const setOrder = useCallback(
    (next: SetStateAction<T[] | null>) =>
      setShuffled((s) => ({ ...s, order: typeof next === 'function' ? next(s.order) : next })),
    [],
  );
  let current = shuffled;
  if (shuffled.source !== source) {
    // New pairs: shuffled during this render, before anything is drawn of them.
    current = { source, order: shuffle(items()) };
    setShuffled(current);
  }
  return { order: current.order, setOrder, reshuffle };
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
