import type { ContentBlock } from '../../data/document-types';
import { AnswerField } from '../shared/number-answers/answer-field';
import { allRight, decimalText } from '../shared/number-answers/logic';
import { BlockCaption, SuccessLine } from '../shared/number-answers/success-line';
import { useAnswerFields, useSuccessClip } from '../shared/number-answers/use-answers';
import { readHundredsChart, type HundredsChart } from './logic';

/** "hundreds-chart": type the missing numbers of a grid of consecutive numbers. */
export function HundredsChartBlock({ block }: { block: ContentBlock }) {
  const chart = readHundredsChart(block);
  if (!chart) return <BlockCaption text={typeof block.caption === 'string' ? block.caption : undefined} />;
  return <HundredsChartExercise chart={chart} />;
}

function HundredsChartExercise({ chart }: { chart: HundredsChart }) {
  const answers = useAnswerFields();
  const complete = allRight(answers.fields, chart.blankKeys);
  useSuccessClip(complete, chart.successMessageAudioSrc);

  return (
    <div className="flex flex-col gap-4">
      <BlockCaption text={chart.caption} />
      <div className="overflow-x-auto">
        <div
          data-testid="hundreds-grid"
          className="grid w-max gap-1.5"
          style={{ gridTemplateColumns: `repeat(${chart.cols}, minmax(48px, 1fr))` }}
        >
          {chart.cells.map((cell) => {
            const key = decimalText(cell.number);
            const expected = cell.expected;
            return expected === null ? (
              <div
                key={key}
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
                className="min-h-10 w-full min-w-0 rounded-md"
              />
            );
          })}
        </div>
      </div>
      {complete && <SuccessLine message={chart.successMessage} />}
    </div>
  );
}
