import { useEffect, useMemo, useRef } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { isNarrationPlaying, playAudio } from '../../shared/audio/audio-manager';
import { useLatestState } from '../../shared/state/use-latest-state';
import { ProgressCounter } from '../../shared/widgets/progress-counter';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { answerClip } from '../shared/feedback';
import { FADE_IN_UP, useSayAnswer } from '../shared/looks';
import { PromptLine } from '../shared/prompt-line';
import { useHintClip } from '../shared/use-hint-clip';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import { IntruderListCard } from './intruder-list-card';
import {
  acceptsTap,
  FEEDBACK_DEADLINE_MS,
  hintShown,
  itemClip,
  readIntruderLists,
  WRONG_MARK_AFTER_CLIP_MS,
  WRONG_MARK_DEADLINE_MS,
  WRONG_MARK_MS,
  type WrongTap,
} from './logic';

interface State {
  done: ReadonlySet<number>;
  /** `id` names the tap, so an older tap's timer never clears a newer mark. */
  wrongTap: (WrongTap & { id: number }) | null;
  misses: number;
}

const FRESH: State = { done: new Set(), wrongTap: null, misses: 0 };

/** "intruder-lists": find the one item that does not belong in each list. */
export function IntruderListsBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readIntruderLists(block), [block]);
  const [state, update, current] = useLatestState<State>(FRESH);
  const taps = useRef(0);
  const timers = useOneShotTimers();
  const sayAnswer = useSayAnswer();
  // Clip ends can arrive after the block is gone; they then do nothing.
  const alive = useRef(true);
  useEffect(() => {
    alive.current = true;
    return () => {
      alive.current = false;
    };
  }, []);

  const total = record?.lists.length ?? 0;
  const complete = state.done.size === total;
  const showHint = record !== null && hintShown(record, state.misses, complete);
  useHintClip(showHint, record?.hintAudioSrc);

  if (record === null) return null;

  const clearMark = (id: number) => {
    if (!alive.current || current.current.wrongTap?.id !== id) return;
    update({ ...current.current, wrongTap: null });
  };

  const tap = (listIdx: number, itemIdx: number) => {
    const now = current.current;
    if (!acceptsTap(now.done, now.wrongTap, listIdx)) return;
    const list = record.lists[listIdx];
    const clipSrc = itemClip(list.itemAudioSrc, itemIdx);
    const clip = clipSrc && !isNarrationPlaying() ? playAudio(clipSrc) : null;
    const id = ++taps.current;
    let feedback: string;
    if (itemIdx === list.intruderIndex) {
      const done = new Set(now.done).add(listIdx);
      update({ ...now, done });
      feedback = answerClip(block, true, done.size === total);
      sayAnswer(true);
    } else {
      update({ ...now, wrongTap: { listIdx, itemIdx, id }, misses: now.misses + 1 });
      feedback = answerClip(block, false, false);
      sayAnswer(false);
      if (clip) {
        timers.later(WRONG_MARK_DEADLINE_MS, () => clearMark(id));
        clip.addEventListener('ended', () => alive.current && timers.later(WRONG_MARK_AFTER_CLIP_MS, () => clearMark(id)), {
          once: true,
        });
      } else {
        timers.later(WRONG_MARK_MS, () => clearMark(id));
      }
    }
    if (!clip) {
      playAudio(feedback);
      return;
    }
    let settled = false;
    const play = () => {
      if (settled || !alive.current) return;
      settled = true;
      playAudio(feedback);
    };
    clip.addEventListener('ended', play, { once: true });
    timers.later(FEEDBACK_DEADLINE_MS, () => {
      if (settled) return;
      // Still speaking at the deadline: this feedback is dropped.
      if (!clip.paused && !clip.ended) settled = true;
      else play();
    });
  };

  const reset = () => update({ done: new Set(), wrongTap: null, misses: 0 });

  return (
    <div className="flex flex-col gap-4">
      <ProgressCounter current={state.done.size} total={total} label="listas completadas" onReset={reset} />
      <PromptLine block={block} />
      {/* Side by side only as many lists as keep a title's word whole: with large letters a third of the row is too narrow. */}
      <div className="grid grid-cols-1 gap-4 sm:grid-cols-[repeat(auto-fit,minmax(min(100%,12em),1fr))]">
        {record.lists.map((list, t) => (
          <IntruderListCard
            key={t}
            list={list}
            listIdx={t}
            isListDone={state.done.has(t)}
            wrongTap={state.wrongTap}
            onItemClick={tap}
          />
        ))}
      </div>
      {showHint && <p className={`text-center text-sm italic text-gray-500 ${FADE_IN_UP}`}>{record.hint}</p>}
      {complete && <SuccessBanner title="¡Muy bien!" message={record.successMessage} />}
    </div>
  );
}
