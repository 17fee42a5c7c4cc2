import type { ContentBlock } from '../../data/document-types';
import { MathSuccessLine, useSuccessClip } from '../shared/math-frame/math-frame';
import { FigureCaption, JudgedAnswer, useJudgedAnswers } from '../shared/judged-answer/judged-answer';
import { allAskedRight } from '../shared/judged-answer/logic';
import { readRectangle } from './logic';

const AREA = 'area';

/** "rectangle-area-grid": a rectangle of unit squares; how many squares it has. */
export function RectangleAreaGridBlock({ block }: { block: ContentBlock }) {
  const record = readRectangle(block);
  const answers = useJudgedAnswers();
  const solved = allAskedRight(answers.fields, record.askArea ? [AREA] : []);
  useSuccessClip(solved, record.successMessageAudioSrc);

  if (record.size === null) return <FigureCaption text={record.caption} />;
  const { rows, cols } = record.size;

  return (
    <div className="flex flex-col gap-4">
      <FigureCaption text={record.caption} />
      <div className="flex flex-col items-center gap-2">
        <div
          role="img"
          aria-label={`Rectángulo de ${rows} por ${cols}`}
          className="grid w-fit border-2 border-blk-text-body"
          style={{ gridTemplateColumns: `repeat(${cols}, 28px)` }}
        >
          {Array.from({ length: rows * cols }, (_, i) => (
            <div key={i} data-testid="square" className="h-7 w-7 border border-blk-border" style={{ backgroundColor: record.fillColor }} />
          ))}
        </div>
        <p className="text-xs text-gray-500">{`${rows} filas × ${cols} columnas`}</p>
      </div>
      {record.askArea && (
        <JudgedAnswer
          label="¿Cuántos cuadraditos tiene el rectángulo?"
          field={answers.field(AREA)}
          onChange={(text) => answers.change(AREA, text, rows * cols)}
          words={answers.words(AREA)}
          line={answers.line(AREA)}
          className="w-32"
        />
      )}
      {solved && <MathSuccessLine message={record.successMessage} />}
    </div>
  );
}
