import { useRef, useState } from 'react';
import { flushSync } from 'react-dom';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { useLatestState } from '../../shared/state/use-latest-state';
import { ProgressCounter } from '../../shared/widgets/progress-counter';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { useTryAgain } from '../shared/looks';
import { PromptLine } from '../shared/prompt-line';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import {
  afterTyping,
  firstEmptyBox,
  freshValues,
  lastCharacter,
  nextUnsolvedBelow,
  readImageSpelling,
  rowMatches,
  wordBoxes,
  WRONG_ROW_MS,
  type RowStatus,
} from './logic';
import { PictureWordRow } from './picture-word-row';
import { PictureZoomOverlay } from './picture-zoom-overlay';
import { focusSaying } from '../../shared/announce/focus-saying';
import { AFTER_LETTER, AFTER_RIGHT_WORD } from '../shared/moving-on';

interface Rows {
  values: string[][];
  status: RowStatus[];
}

/** "image-spelling": pictures, each with letter boxes for its word; a row is judged when its last box is filled. */
export function ImageSpellingBlock({ block }: { block: ContentBlock }) {
  const record = readImageSpelling(block);
  const { items } = record;
  const fresh = (): Rows => ({ values: freshValues(items), status: items.map(() => 'idle') });
  // Timers read the rows as they are when they fire, not as they were when set.
  const [rows, setRows, current] = useLatestState<Rows>(fresh);
  // Drawn before the caller goes on, so that a box it unlocks can take the focus.
  const drawRows = (next: Rows) => flushSync(() => setRows(next));
  const [zoom, setZoom] = useState<{ src: string; alt: string } | null>(null);
  const inputRefs = useRef<(HTMLInputElement | null)[][]>([]);
  const { later, cancelAll } = useOneShotTimers();
  const tryAgain = useTryAgain();
  const focusBox = (row: number, box: number) => inputRefs.current[row]?.[box]?.focus();
  const moveOn = (row: number, box: number, why: string) => focusSaying(inputRefs.current[row]?.[box], why);

  const judge = (next: Rows, r: number) => {
    const word = items[r].word;
    if (rowMatches(next.values[r], word)) {
      next.values[r] = wordBoxes(word);
      next.status[r] = 'correct';
      setRows(next);
      tryAgain.clear();
      const last = next.status.every((s) => s === 'correct');
      playAudio(last && record.successMessageAudioSrc ? record.successMessageAudioSrc : FEEDBACK_WELL_DONE);
      // At once, before the solved row locks: the child's next key belongs to the next word.
      const row = nextUnsolvedBelow(next.status, r);
      if (row >= 0) moveOn(row, firstEmptyBox(next.values[row]), AFTER_RIGHT_WORD);
      return;
    }
    next.status[r] = 'incorrect';
    setRows(next);
    tryAgain.wrong();
    playAudio(FEEDBACK_TRY_AGAIN);
    later(WRONG_ROW_MS, () => {
      const now = current.current;
      // A row solved meanwhile keeps its letters.
      if (now.status[r] === 'correct') return;
      const values = now.values.slice();
      values[r] = values[r].map(() => '');
      const status = now.status.slice();
      status[r] = 'idle';
      setRows({ values, status });
      focusBox(r, 0);
    });
  };

  const onLetterChange = (r: number, b: number, text: string) => {
    const now = current.current;
    if (now.status[r] === 'correct') return;
    const values = now.values.slice();
    values[r] = values[r].slice();
    values[r][b] = lastCharacter(text);
    const status = now.status.slice();
    if (status[r] === 'incorrect') status[r] = 'idle';
    const next = { values, status };
    const step = afterTyping(values[r], b);
    if (step.kind === 'judge') {
      judge(next, r);
      return;
    }
    setRows(next);
    if (step.kind === 'focus') moveOn(r, step.box, AFTER_LETTER);
  };

  const reset = () => {
    cancelAll();
    tryAgain.clear();
    drawRows(fresh());
    focusBox(0, 0);
  };

  const solved = rows.status.filter((s) => s === 'correct').length;
  return (
    <div className="flex flex-col gap-4">
      <ProgressCounter current={solved} total={items.length} label="palabras completadas" onReset={reset} />
      <PromptLine block={block} />
      {items.map((item, r) => (
        <PictureWordRow
          key={item.word}
          imageSrc={item.imageSrc}
          imageFit={record.imageFit}
          rowIdx={r}
          status={rows.status[r]}
          values={rows.values[r]}
          onLetterChange={onLetterChange}
          onImageExpand={(src, alt) => setZoom({ src, alt })}
          inputRefs={inputRefs}
          audioSrc={item.audioSrc}
        />
      ))}
      {tryAgain.line}
      {solved === items.length && <SuccessBanner title="¡Muy bien!" message={record.successMessage} />}
      {zoom && <PictureZoomOverlay src={zoom.src} alt={zoom.alt} onClose={() => setZoom(null)} />}
    </div>
  );
}
