import type { CSSProperties } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { AnswerField } from '../shared/number-answers/answer-field';
import { allRight, decimalText } from '../shared/number-answers/logic';
import { BlockCaption, SuccessLine } from '../shared/number-answers/success-line';
import { useAnswerFields, useSuccessClip } from '../shared/number-answers/use-answers';
import { SideScroll, sideScrollName } from '../shared/side-scroll';
import { useMeasuredLayout } from '../shared/use-measured-layout';
import { lineColumns, readHundredsChart, type HundredsChart } from './logic';

/** "hundreds-chart": type the missing numbers of a grid of consecutive numbers. */
export function HundredsChartBlock({ block }: { block: ContentBlock }) {
  const chart = readHundredsChart(block);
  if (!chart) return <BlockCaption text={typeof block.caption === 'string' ? block.caption : undefined} />;
  return <HundredsChartExercise chart={chart} />;
}

/**
 * Columns per line: the chart's own count while its columns fit the block,
 * else fewer. Every column is as wide as the widest number, whatever the
 * count, so the first cell's width tells what the full rows would need.
 */
function useLineColumns(cols: number) {
  return useMeasuredLayout(cols, (root: HTMLDivElement) => {
    const grid = root.querySelector<HTMLElement>('[data-testid="hundreds-grid"]');
    const first = grid?.firstElementChild as HTMLElement | null | undefined;
    return {
      boxes: grid && first ? [root, first] : [root],
      decide: () => {
        // Layout widths, not painted ones: a zoomed page scales what it paints.
        if (!grid || !first || root.clientWidth === 0) return undefined;
        const gap = parseFloat(getComputedStyle(grid).columnGap) || 0;
        return lineColumns(cols, first.offsetWidth, gap, root.clientWidth);
      },
    };
  });
}

function HundredsChartExercise({ chart }: { chart: HundredsChart }) {
  const answers = useAnswerFields();
  const complete = allRight(answers.fields, chart.blankKeys);
  useSuccessClip(complete, chart.successMessageAudioSrc);
  const [room, perLine] = useLineColumns(chart.cols);
  const split = perLine < chart.cols;

  return (
    <div ref={room} className="flex flex-col gap-4">
      <BlockCaption text={chart.caption} />
      <SideScroll name={sideScrollName('Tabla de números', chart.caption)}>
        <div
          data-testid="hundreds-grid"
          className="grid w-max gap-1.5"
          style={{ gridTemplateColumns: `repeat(${perLine}, minmax(48px, 1fr))` }}
        >
          {chart.cells.map((cell, i) => {
            const key = decimalText(cell.number);
            const expected = cell.expected;
            const inRow = i % chart.cols;
            // A split row starts each of its lines at the left; a gap above
            // each whole row (over its whole first line, or the cells would
            // stand unevenly) keeps the tens together.
            const place: CSSProperties | undefined = split
              ? { gridColumnStart: inRow % perLine === 0 ? 1 : undefined, marginTop: inRow < perLine && i >= chart.cols ? '0.75rem' : undefined }
              : undefined;
            return expected === null ? (
              <div
                key={key}
                style={place}
                className="flex min-h-10 items-center justify-center rounded-md border border-blk-right-soft bg-blk-indigo-50 px-1 font-semibold text-gray-700"
              >
                {cell.label}
              </div>
            ) : (
              <AnswerField
                key={key}
                label={`Casilla ${cell.label}`}
                field={answers.field(key)}
                onChange={(text) => answers.change(key, text, expected)}
                words={answers.words(key)}
                className="min-h-10 w-full min-w-0 rounded-md"
                style={place}
              />
            );
          })}
        </div>
      </SideScroll>
      {answers.line()}
      {complete && <SuccessLine message={chart.successMessage} />}
    </div>
  );
}
