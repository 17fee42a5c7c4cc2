import { useRef, useState, type KeyboardEvent } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { useSayOnceDrawn } from '../../shared/widgets/status-region';
import { feedbackClip } from '../shared/math-frame/logic';
import { CheckButton, MathHeading, MathSuccessLine, MathTryAgainLine, useSuccessClip } from '../shared/math-frame/math-frame';
import {
  PAINTED_EDGE, cellKey, cellName, colourWords, gridCaption, judgeGrid, moveInGrid, paintCell, readGridColoring, swatchNames, type GridStatus, type PaintedCells,
} from './logic';

/** "grid-coloring": paint squares of a grid, then check them. */
export function GridColoringBlock({ block }: { block: ContentBlock }) {
  const record = readGridColoring(block);
  const names = swatchNames(record.palette);
  const words = colourWords(record.palette);
  const [painted, setPainted] = useState<PaintedCells>({});
  const [selected, setSelected] = useState<string | undefined>(record.palette[0]);
  const [status, setStatus] = useState<GridStatus>('idle');
  const solved = status === 'correct';
  useSuccessClip(solved, record.successMessageAudioSrc);

  const [active, setActive] = useState(() => cellKey(0, 0));
  const cells = useRef(new Map<string, HTMLButtonElement>());

  const moveFocus = (event: KeyboardEvent) => {
    const next = moveInGrid(active, event.key, record.rows, record.cols, event.ctrlKey);
    if (next === undefined) return;
    event.preventDefault();
    setActive(next);
    cells.current.get(next)?.focus();
  };

  // A cell keeps the focus as it is painted: the screen reader does not say its new name by itself.
  const say = useSayOnceDrawn();
  const clickCell = (key: string, row: number, col: number) => {
    const next = paintCell(painted, key, selected);
    setPainted(next);
    setStatus('idle');
    const colour = next[key];
    if (next !== painted) say(cellName(row, col, colour === undefined ? 'sin pintar' : words[record.palette.indexOf(colour)]));
  };

  const check = () => {
    const verdict = judgeGrid(record, painted);
    setStatus(verdict.correct ? 'correct' : 'incorrect');
    if (verdict.clip) playAudio(feedbackClip(verdict.correct));
  };

  return (
    <div className="flex flex-col gap-4">
      <MathHeading text={record.caption} large />
      <div className="flex flex-wrap items-center gap-2">
        <span className="text-sm font-medium text-gray-600">Color:</span>
        {record.palette.map((color, i) => (
          <button
            key={i}
            type="button"
            aria-label={names[i]}
            aria-pressed={color === selected}
            onClick={() => setSelected(color)}
            style={{ backgroundColor: color }}
            className={`h-9 w-9 rounded-full border-2 ${
              color === selected ? 'border-gray-900 outline outline-2 outline-offset-2 outline-gray-400' : 'border-blk-paint-edge'
            }`}
          />
        ))}
      </div>
      {/* One Tab stop for the whole grid (the cell last moved to); the arrows move between cells. */}
      <div
        role="grid"
        aria-label={gridCaption(record)}
        className="flex w-max flex-col gap-px bg-blk-border p-px"
        onKeyDown={moveFocus}
      >
        {Array.from({ length: record.rows }, (_, r) => (
          <div key={r} role="row" className="flex gap-px">
            {Array.from({ length: record.cols }, (_, c) => {
              const key = cellKey(r, c);
              const colour = painted[key];
              // Painted colours come from the palette, so each has its swatch's word.
              const word = colour === undefined ? undefined : words[record.palette.indexOf(colour)];
              return (
                <div key={key} role="gridcell" className="flex">
                  <button
                    ref={(el) => {
                      if (el) cells.current.set(key, el);
                      else cells.current.delete(key);
                    }}
                    type="button"
                    aria-label={cellName(r, c, word)}
                    tabIndex={key === active ? 0 : -1}
                    disabled={solved}
                    onClick={() => clickCell(key, r, c)}
                    onFocus={() => setActive(key)}
                    style={{ backgroundColor: colour ?? 'var(--color-blk-surface)' }}
                    // Raised while focused, so the next cells and rows do not paint over its ring.
                    className={`h-7 w-7 focus:relative focus:z-10 ${colour === undefined ? '' : PAINTED_EDGE}`}
                  />
                </div>
              );
            })}
          </div>
        ))}
      </div>
      {!solved && (
        <div>
          <CheckButton onClick={check} />
        </div>
      )}
      {status === 'incorrect' && <MathTryAgainLine />}
      {solved && <MathSuccessLine message={record.successMessage} />}
    </div>
  );
}
