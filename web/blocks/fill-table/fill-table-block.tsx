import { useId, useState } from 'react';
import { Volume2 } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { cellLabel, checkCell, readTable } from './logic';
import { GROWING_FIELD, WrappingField } from '../shared/wrapping-field';
import { lockedField } from '../shared/locked';
import { FieldMark, useSayFieldMark, wrongFieldWords } from '../shared/looks';

const TEXT = 'text-base sm:text-lg text-blk-text';
const COLUMN_LINE = 'border-r border-blk-blue-200';

/** The line after a cell: by its column, so wrapped and short rows line up with the header. */
const columnLine = (column: number, columns: number) => (column % columns === columns - 1 ? '' : COLUMN_LINE);

/** Empty cells that carry the column lines through the rest of a row's last line. */
const fillerCount = (cells: number, columns: number) => (cells % columns === 0 && cells > 0 ? 0 : columns - (cells % columns));

/** A small listen button that plays its clip anew on every press. */
export function TableAudioButton({ audioSrc, text }: { audioSrc: string; text: string }) {
  return (
    <button
      type="button"
      aria-label={`Escuchar ${text}`}
      onClick={() => playAudio(audioSrc)}
      className="ml-2 inline-flex h-6 w-6 shrink-0 items-center justify-center rounded-full bg-blk-emerald-600/10 text-blk-emerald-600 hover:bg-blk-emerald-600/20 focus-visible:ring-2 focus-visible:ring-blk-emerald-600 active:bg-blk-emerald-600/30"
    >
      <Volume2 size={12} aria-hidden="true" />
    </button>
  );
}

type Result = 'right' | 'wrong';

/** A table whose blank cells are written in and checked one by one when left. */
export function FillTableBlock({ block }: { block: ContentBlock }) {
  const { headers, headerAudio, rows } = readTable(block);
  const [typed, setTyped] = useState<Record<string, string>>({});
  const [results, setResults] = useState<Record<string, Result>>({});
  const sayAnswer = useSayFieldMark(
    (key: string) => results[key],
    (key) => {
      const [r, c] = key.split(':').map(Number);
      return cellLabel(r, c, headers);
    },
  );
  const id = useId();
  if (headers.length === 0) return null;
  const grid = { gridTemplateColumns: `repeat(${headers.length}, minmax(0, 1fr))` };

  const change = (key: string, value: string) => {
    setTyped((t) => ({ ...t, [key]: value }));
    setResults((r) => {
      if (!(key in r)) return r;
      const next = { ...r };
      delete next[key];
      return next;
    });
  };
  const leave = (key: string, value: string, expected: string | undefined) => {
    // A right cell is locked and keeps its verdict: leaving it again says nothing.
    if (results[key] === 'right') return;
    const result = checkCell(value, expected);
    if (result === null) return;
    setResults((r) => ({ ...r, [key]: result }));
    playAudio(result === 'right' ? FEEDBACK_WELL_DONE : FEEDBACK_TRY_AGAIN);
    sayAnswer(key, result === 'right');
  };

  return (
    // A narrow table gives its cells' sides to the fields: a field keeps room for a few letters.
    <div className="@container overflow-hidden rounded-xl border-2 border-blk-blue-200">
      <div className="grid border-b-2 border-blk-blue-200 bg-blk-blue-50" style={grid}>
        {headers.map((h, c) => (
          <div key={c} className={`flex items-center px-[min(1rem,4cqw)] py-2.5 text-base font-bold text-blk-accent sm:text-lg ${columnLine(c, headers.length)}`}>
            {/* A word wider than its column breaks rather than being cut off. */}
            <span className="min-w-0">{h}</span>
            {headerAudio[c] && <TableAudioButton audioSrc={headerAudio[c] as string} text={h} />}
          </div>
        ))}
      </div>
      {rows.map((row, r) => (
        <div key={r} className="grid border-b border-blk-blue-200 last:border-b-0" style={grid}>
          {row.cells.map((cell, c) => {
            const key = `${r}:${c}`;
            if (cell !== null) {
              return (
                <div key={c} className={`flex min-h-12 items-center px-[min(1rem,4cqw)] py-3 ${columnLine(c, headers.length)}`}>
                  <span className={`min-w-0 ${TEXT}`}>{cell}</span>
                  {row.cellAudio[c] && <TableAudioButton audioSrc={row.cellAudio[c] as string} text={cell} />}
                </div>
              );
            }
            const result = results[key];
            const value = typed[key] ?? '';
            const wordsId = `${id}-${key}`;
            const border = result === 'right' ? 'border-blk-right' : result === 'wrong' ? 'border-blk-wrong' : 'border-blk-blue-700 focus:border-blk-right';
            return (
              // In a column narrower than a word at the reader's letters, the mark goes under the
              // field and the word typed breaks onto a second line, as the printed cells' words do.
              <div key={c} className={`flex min-h-12 flex-wrap items-center gap-2 px-[min(1rem,4cqw)] py-3 ${columnLine(c, headers.length)}`}>
                <WrappingField
                  name={cellLabel(r, c, headers)}
                  value={value}
                  {...lockedField(result === 'right')}
                  data-result={result ?? 'idle'}
                  {...wrongFieldWords(result === 'wrong', wordsId)}
                  onValueChange={(text) => change(key, text)}
                  onBlur={(e) => leave(key, e.target.value, row.expected[c])}
                  boxClassName={GROWING_FIELD}
                  className={`border-b-2 bg-transparent read-only:cursor-default ${TEXT} ${border}`}
                />
                {result && <FieldMark kind={result} wordsId={wordsId} />}
              </div>
            );
          })}
          {Array.from({ length: fillerCount(row.cells.length, headers.length) }, (_, k) => {
            const c = row.cells.length + k;
            return <div key={c} aria-hidden="true" data-filler="" className={`min-h-12 ${columnLine(c, headers.length)}`} />;
          })}
        </div>
      ))}
    </div>
  );
}
