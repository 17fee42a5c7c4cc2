import type { ContentBlock } from '../../data/document-types';
import { MathSuccessLine, useSuccessClip } from '../shared/math-frame/math-frame';
import { FigureCaption, JudgedAnswer, useJudgedAnswers } from '../shared/judged-answer/judged-answer';
import { allAskedRight } from '../shared/judged-answer/logic';
import { askedQuestions, diagramTemplate, divide, readDivision, type DivisionQuestion } from './logic';

const QUESTION_LABELS: Record<DivisionQuestion, string> = {
  perGroup: '¿Cuántos hay en cada grupo?',
  remainder: '¿Cuántos sobran?',
};

/** "division-diagram": items shared into groups; how many in each, how many left over. */
export function DivisionDiagramBlock({ block }: { block: ContentBlock }) {
  const record = readDivision(block);
  const answers = useJudgedAnswers();
  const asked = askedQuestions(record);
  const solved = allAskedRight(answers.fields, asked);
  useSuccessClip(solved, record.successMessageAudioSrc);

  if (record.share === null) return <FigureCaption text={record.caption} />;
  const { groups } = record.share;
  const { perGroup, remainder } = divide(record.share.total, groups);
  const expected: Record<DivisionQuestion, number> = { perGroup, remainder };

  return (
    <div className="flex flex-col gap-4">
      <FigureCaption text={record.caption} />
      <div
        className="grid gap-3 sm:gap-4"
        style={{ gridTemplateColumns: diagramTemplate(groups) }}
      >
        {Array.from({ length: groups }, (_, g) => (
          <ShareCard key={g} title={`Grupo ${g + 1}`} count={perGroup} emoji={record.itemEmoji} />
        ))}
        {remainder > 0 && <ShareCard title="Sobran" count={remainder} emoji={record.itemEmoji} leftOver />}
      </div>
      {asked.length > 0 && (
        <div className="grid gap-3 sm:grid-cols-2">
          {asked.map((q) => (
            <JudgedAnswer
              key={q}
              label={QUESTION_LABELS[q]}
              field={answers.field(q)}
              onChange={(text) => answers.change(q, text, expected[q])}
              words={answers.words(q)}
              line={answers.line(q)}
              className="w-full"
            />
          ))}
        </div>
      )}
      {solved && <MathSuccessLine message={record.successMessage} />}
    </div>
  );
}

interface ShareCardProps {
  title: string;
  count: number;
  emoji: string;
  leftOver?: boolean;
}

function ShareCard({ title, count, emoji, leftOver = false }: ShareCardProps) {
  return (
    <div
      data-testid={leftOver ? 'left-over' : 'group'}
      className={`flex flex-col gap-1 rounded-xl p-2 ${
        leftOver ? 'border-2 border-blk-amber-300 bg-blk-amber-50' : 'border-2 border-dashed border-blk-primary-300 bg-primary-50/40'
      }`}
    >
      <span className={`text-xs font-semibold ${leftOver ? 'text-blk-amber-700' : 'text-primary-700'}`}>{title}</span>
      <div className="flex flex-wrap text-[20px] leading-tight">
        {Array.from({ length: count }, (_, i) => (
          <span key={i} data-testid="item">{emoji}</span>
        ))}
      </div>
    </div>
  );
}
