import { useId, useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { feedbackClip } from '../shared/math-frame/logic';
import { CheckButton, MathHeading, MathSuccessLine, useFieldTryAgain, useSuccessClip } from '../shared/math-frame/math-frame';
import { verdictLook } from '../shared/number-answers/answer-field';
import { useFieldName } from '../shared/named-field';
import {
  allProblemsRight, canCheckProblem, editProblem, EMPTY_PROBLEM, judgeProblemAnswer, readWordProblem,
  type ProblemAnswers, type WordProblem, type WordProblemRecord,
} from './logic';

/** "word-problem-solver": known, wanted and a full answer for each problem. */
export function WordProblemSolverBlock({ block }: { block: ContentBlock }) {
  const record = readWordProblem(block);
  const [answers, setAnswers] = useState<ProblemAnswers[]>([]);
  const solved = allProblemsRight(record.problems.length, answers);
  useSuccessClip(solved, record.successMessageAudioSrc);

  const update = (index: number, next: ProblemAnswers) =>
    setAnswers((old) => {
      const copy = [...old];
      copy[index] = next;
      return copy;
    });

  return (
    <div className="flex flex-col gap-4">
      <MathHeading text={record.prompt} large />
      {record.problems.map((problem, i) => (
        <ProblemCard
          key={i}
          problem={problem}
          number={problem.label ?? String(i + 1)}
          record={record}
          answers={answers[i] ?? EMPTY_PROBLEM}
          onChange={(next) => update(i, next)}
        />
      ))}
      {solved && <MathSuccessLine message={record.successMessage} />}
    </div>
  );
}

interface ProblemCardProps {
  problem: WordProblem;
  /** The problem's own label, else its place: a page holds several problems' fields. */
  number: string;
  record: WordProblemRecord;
  answers: ProblemAnswers;
  onChange: (next: ProblemAnswers) => void;
}

function ProblemCard({ problem, number, record, answers, onChange }: ProblemCardProps) {
  const id = useId();
  const right = answers.verdict === 'right';
  // Told at each check; any edit takes the words away with the red look.
  const tryAgain = useFieldTryAgain();
  const edit = (field: 'known' | 'wanted' | 'answer') => (text: string) => {
    onChange(editProblem(answers, field, text));
    tryAgain.changed(0, false, false);
  };

  const check = () => {
    if (!canCheckProblem(answers, record.askAll)) return;
    const verdict = judgeProblemAnswer(answers.answer, problem.expectedAnswer);
    onChange({ ...answers, verdict });
    playAudio(feedbackClip(verdict === 'right'));
    tryAgain.changed(0, verdict === 'wrong', true);
  };

  return (
    <div className="flex flex-col gap-3 rounded-2xl border border-blk-line bg-white p-4">
      {/* The picture goes under the statement when its longest word would not fit beside it. */}
      <div className="flex flex-wrap items-start gap-3">
        {problem.label !== undefined && (
          <span className="flex h-9 min-h-[1.75em] w-9 min-w-[1.75em] shrink-0 items-center justify-center rounded-full bg-primary-600 font-bold text-white">
            {problem.label}
          </span>
        )}
        <p className="max-w-full flex-1 text-sm text-gray-800 sm:text-base">{problem.statement}</p>
        {problem.imageSrc !== undefined && (
          <img src={problem.imageSrc} alt="" className="h-20 w-20 shrink-0 object-contain" />
        )}
      </div>
      {record.askAll && (
        <>
          <ProblemText id={`${id}-known`} label={record.knownLabel} of={number} value={answers.known} disabled={right}
            look="border-2 border-gray-300 bg-white disabled:bg-gray-50" onChange={edit('known')} />
          <ProblemText id={`${id}-wanted`} label={record.wantedLabel} of={number} value={answers.wanted} disabled={right}
            look="border-2 border-gray-300 bg-white disabled:bg-gray-50" onChange={edit('wanted')} />
        </>
      )}
      <ProblemText id={`${id}-answer`} label={record.answerLabel} of={number} value={answers.answer} disabled={right}
        look={verdictLook(answers.verdict)} invalid={answers.verdict === 'wrong'} describedBy={tryAgain.describedBy(0)}
        onChange={edit('answer')} />
      {tryAgain.line(0)}
      {!right && (
        <div>
          <CheckButton disabled={!canCheckProblem(answers, record.askAll)} onClick={check} />
        </div>
      )}
    </div>
  );
}

interface ProblemTextProps {
  id: string;
  label: string;
  /** The problem's number, said after the label. */
  of: string;
  value: string;
  disabled: boolean;
  look: string;
  invalid?: boolean;
  describedBy?: string;
  onChange: (text: string) => void;
}

function ProblemText({ id, label, of, value, disabled, look, invalid = false, describedBy, onChange }: ProblemTextProps) {
  // Named with its problem: a label element would give the screen reader the label's words alone.
  const naming = useFieldName(`${label}, problema ${of}`);
  return (
    <div className="flex flex-col gap-1">
      <span className="text-xs font-semibold text-gray-600">{label}</span>
      {naming.drawn}
      <textarea
        id={id}
        {...naming.props}
        rows={2}
        value={value}
        disabled={disabled}
        aria-invalid={invalid}
        aria-describedby={describedBy}
        onChange={(e) => onChange(e.target.value)}
        className={`w-full resize-none rounded-lg px-3 py-2 text-sm focus:ring-2 focus:ring-blk-primary-300 ${look}`}
      />
    </div>
  );
}
