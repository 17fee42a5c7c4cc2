import { useMemo, useRef, useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { isNarrationPlaying, playAudio } from '../../shared/audio/audio-manager';
import { useLatestState } from '../../shared/state/use-latest-state';
import { AudioButton } from '../../shared/widgets/audio-button';
import { ProgressCounter } from '../../shared/widgets/progress-counter';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { useWordTiming } from '../../shared/widgets/use-word-timing';
import { answerClip, FEEDBACK_TRY_AGAIN } from '../shared/feedback';
import { FADE_IN_UP, useSayAnswer } from '../shared/looks';
import { PromptLine } from '../shared/prompt-line';
import { useHintClip } from '../shared/use-hint-clip';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import {
  FLASH_MS,
  hintShown,
  LINE_CLIP_DELAY_MS,
  lineClip,
  readNumberMark,
  toggleMark,
  type ListToken,
} from './logic';
import { NotebookPage } from './notebook-page';

const NO_MARKS: ReadonlySet<string> = new Set();
// A word wider than the notebook's line breaks rather than running out of the page.
const TOKEN = 'max-w-full rounded-md px-1 transition-all active:scale-95';

/** "number-mark": tap every number of a shopping list written on a notebook page. */
export function NumberMarkBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readNumberMark(block), [block]);
  const [marked, setMarked, current] = useLatestState<ReadonlySet<string>>(NO_MARKS);
  // Each wrong tap gets its own id, so an older flash's end leaves a newer flash alone.
  const [flash, setFlash] = useState<{ key: string; id: number } | null>(null);
  const flashIds = useRef(0);
  const [listClip, setListClip] = useState<HTMLAudioElement | null>(null);
  const active = useWordTiming(listClip, record?.listAudioTimestamps);
  const timers = useOneShotTimers();
  const sayAnswer = useSayAnswer();
  const markedCount = marked.size;
  const showHint = record !== null && hintShown(record, markedCount);
  useHintClip(showHint, record?.hintAudioSrc);

  if (record === null) return null;
  const complete = markedCount === record.targetCount;

  const tap = (token: ListToken, lineIdx: number) => {
    if (token.isNumber) {
      const next = toggleMark(current.current, token.key);
      setMarked(next);
      if (next.has(token.key)) {
        playAudio(answerClip(block, true, next.size === record.targetCount));
        sayAnswer(true);
      }
      return;
    }
    const id = ++flashIds.current;
    setFlash({ key: token.key, id });
    playAudio(FEEDBACK_TRY_AGAIN);
    sayAnswer(false);
    const clip = lineClip(record.itemAudioSrc, lineIdx);
    if (clip && !isNarrationPlaying()) timers.later(LINE_CLIP_DELAY_MS, () => playAudio(clip));
    timers.later(FLASH_MS, () => setFlash((shown) => (shown?.id === id ? null : shown)));
  };

  const reset = () => {
    setMarked(NO_MARKS);
    setFlash(null);
  };

  const tokenButton = (token: ListToken, lineIdx: number) => {
    if (token.isNumber && marked.has(token.key)) {
      return (
        <button
          key={token.key}
          type="button"
          aria-pressed={true}
          aria-label={`Número ${token.text} marcado`}
          onClick={() => tap(token, lineIdx)}
          className="flex h-9 min-h-[1.75em] w-9 min-w-[1.75em] items-center justify-center rounded-full bg-primary text-lg font-bold text-white shadow-sm transition-all active:scale-95"
        >
          {token.text}
        </button>
      );
    }
    const flashing = flash?.key === token.key;
    const look = flashing
      ? 'bg-error-light text-error-dark animate-[shake_0.4s_ease-in-out]'
      : active === token.globalIdx
        ? 'bg-blk-spoken text-blk-on-spoken'
        : 'font-medium text-gray-800 hover:bg-gray-100';
    return (
      <button key={token.key} type="button" aria-label={token.text} onClick={() => tap(token, lineIdx)} className={`${TOKEN} font-medium ${look}`}>
        {token.text}
      </button>
    );
  };

  return (
    <div className="flex flex-col gap-4">
      <ProgressCounter current={markedCount} total={record.targetCount} label="números marcados" onReset={reset} />
      <PromptLine block={block} />
      <NotebookPage
        className="mx-auto w-full max-w-sm"
        corner={record.listAudioSrc && <AudioButton audioSrc={record.listAudioSrc} label="Escuchar la lista" onAudio={setListClip} />}
      >
        <div role="list" aria-label="Lista de compras" className="pr-8">
          {record.lines.map((tokens, lineIdx) => (
            <div key={lineIdx} role="listitem" className="flex min-h-10 flex-wrap items-center gap-1 border-b border-sky-200 py-1">
              {tokens.map((token) => tokenButton(token, lineIdx))}
            </div>
          ))}
        </div>
      </NotebookPage>
      {showHint && <p className={`text-center text-sm italic text-gray-500 ${FADE_IN_UP}`}>{record.hint}</p>}
      {complete && <SuccessBanner title="¡Muy bien!" message={record.successMessage} />}
    </div>
  );
}
