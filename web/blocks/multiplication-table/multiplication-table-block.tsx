import type { ContentBlock } from '../../data/document-types';
import { AnswerField } from '../shared/number-answers/answer-field';
import { allRight, decimalText } from '../shared/number-answers/logic';
import { BlockCaption, SuccessLine } from '../shared/number-answers/success-line';
import { useAnswerFields, useSuccessClip } from '../shared/number-answers/use-answers';
import { SideScroll, sideScrollName } from '../shared/side-scroll';
import { cellKey, expectedProductText, readMultiplicationTable, type MultiplicationTable } from './logic';

const CELL = 'h-12 w-12 min-w-12 border border-gray-300 p-0 text-center';
const HEADER = `${CELL} bg-blk-surface-raised font-bold text-gray-700`;

/** "multiplication-table": type the missing products of a row-by-column table. */
export function MultiplicationTableBlock({ block }: { block: ContentBlock }) {
  const table = readMultiplicationTable(block);
  if (!table) return <BlockCaption text={typeof block.caption === 'string' ? block.caption : undefined} />;
  return <MultiplicationTableExercise table={table} />;
}

function MultiplicationTableExercise({ table }: { table: MultiplicationTable }) {
  const answers = useAnswerFields();
  const complete = allRight(answers.fields, table.blankKeys);
  useSuccessClip(complete, table.successMessageAudioSrc);
  const asked = new Set(table.blankKeys);

  return (
    <div className="flex flex-col gap-4">
      <BlockCaption text={table.caption} />
      <SideScroll name={sideScrollName('Tabla de multiplicar', table.caption)}>
        <table className="border-collapse">
          <thead>
            <tr>
              <th scope="col" className={HEADER}>×</th>
              {table.cols.map((col, c) => (
                <th key={c} scope="col" className={HEADER}>{decimalText(col)}</th>
              ))}
            </tr>
          </thead>
          <tbody>
            {table.rows.map((row, r) => (
              <tr key={r}>
                <th scope="row" className={HEADER}>{decimalText(row)}</th>
                {table.cols.map((col, c) => {
                  const key = cellKey(row, col);
                  if (!asked.has(key)) {
                    const shade = table.highlightKeys.has(key) ? 'bg-blk-yellow-100' : 'bg-white';
                    return (
                      <td key={c} className={`${CELL} ${shade} font-semibold text-gray-800`}>
                        {expectedProductText(row, col)}
                      </td>
                    );
                  }
                  const expected = expectedProductText(row, col);
                  return (
                    <td key={c} className={CELL}>
                      <AnswerField
                        label={`Producto ${decimalText(row)}×${decimalText(col)}`}
                        field={answers.field(key)}
                        onChange={(text) => answers.change(key, text, expected)}
                        words={answers.words(key)}
                        className="block h-12 w-12"
                        bordered={false}
                      />
                    </td>
                  );
                })}
              </tr>
            ))}
          </tbody>
        </table>
      </SideScroll>
      {answers.line()}
      {complete && <SuccessLine message={table.successMessage} />}
    </div>
  );
}
