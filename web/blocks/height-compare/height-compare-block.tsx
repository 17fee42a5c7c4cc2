import { useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { toldWrong } from '../shared/math-frame/logic';
import { JUDGED_FIELD_LOOKS, MathSuccessLine, useFieldTryAgain, useSuccessClip } from '../shared/math-frame/math-frame';
import { SideScroll } from '../shared/side-scroll';
import {
  barHeightPx,
  heightCompareSolved,
  judgeHeightAnswer,
  readHeightCompare,
  tallestOf,
  type HeightCharacter,
  type HeightVerdict,
} from './logic';
import { NamedField } from '../shared/named-field';

interface AnswerState {
  text: string;
  verdict: HeightVerdict;
}

const EMPTY_ANSWER: AnswerState = { text: '', verdict: 'none' };

/** "height-compare": a bar chart of the characters' heights and written questions about it. */
export function HeightCompareBlock({ block }: { block: ContentBlock }) {
  const record = readHeightCompare(block);
  const [answers, setAnswers] = useState<AnswerState[]>([]);
  const solved = heightCompareSolved(record.questions, record.questions.map((_, i) => answers[i]?.verdict ?? 'none'));
  useSuccessClip(solved, record.successMessageAudioSrc);
  const tryAgain = useFieldTryAgain();

  const change = (index: number, text: string) => {
    const step = judgeHeightAnswer(text, record.questions[index].expectedAnswer);
    setAnswers((old) => {
      const next = [...old];
      next[index] = { text, verdict: step.verdict };
      return next;
    });
    if (step.clip !== null) playAudio(step.clip);
    // Whole as the clip has it: at least as long as the expected answer.
    tryAgain.changed(index, toldWrong(step.verdict, text), step.clip !== null);
  };

  const tallest = tallestOf(record.characters);
  return (
    <div className="flex flex-col gap-4">
      {record.characters.length > 0 && (
        <SideScroll name="Comparación de alturas">
          <div className="flex min-h-[240px] w-max min-w-full items-end justify-center gap-4 border-b-2 border-blk-text-body">
            {record.characters.map((c, i) => (
              <HeightColumn key={i} character={c} heightPx={barHeightPx(c.heightCm, tallest)} />
            ))}
          </div>
        </SideScroll>
      )}
      {record.questions.map((q, i) => {
        const answer = answers[i] ?? EMPTY_ANSWER;
        return (
          <div key={i} className="flex flex-col gap-2">
            {/* The field stands in the label's text, on a line of its own below the question: as
                the label's column item, in no line, it sent WebKit's text for screen readers past its end. */}
            <label className="block text-sm">
              <span className="text-sm font-medium">{q.question}</span>
              <NamedField
                type="text"
                autoComplete="off"
                spellCheck={false}
                name={q.question}
                aria-invalid={answer.verdict === 'wrong'}
                aria-describedby={tryAgain.describedBy(i)}
                value={answer.text}
                onChange={(e) => change(i, e.target.value)}
                onBlur={() => tryAgain.left(i, toldWrong(answer.verdict, answer.text))}
                className={`mt-1 w-full rounded-lg px-3 py-2 align-top text-sm focus:ring-2 focus:ring-blk-primary-300 ${
                  JUDGED_FIELD_LOOKS[answer.verdict === 'none' ? 'neutral' : answer.verdict]
                }`}
              />
            </label>
            {tryAgain.line(i)}
          </div>
        );
      })}
      {solved && <MathSuccessLine message={record.successMessage} />}
    </div>
  );
}

function HeightColumn({ character, heightPx }: { character: HeightCharacter; heightPx: number }) {
  return (
    <div data-testid="height-column" className="flex min-w-[60px] flex-col items-center justify-end gap-1">
      <span className="text-xs font-semibold text-gray-500">{`${character.heightCm} cm`}</span>
      <div
        data-testid="height-bar"
        className="flex w-12 items-end justify-center rounded-t-lg border border-blk-primary-500 bg-blk-primary-300"
        style={{ height: `${heightPx}px` }}
      >
        {character.imageSrc === undefined && (
          <span className="pb-1 text-xs font-bold" aria-hidden="true">
            👤
          </span>
        )}
      </div>
      <span className="text-xs font-medium text-gray-500">{character.name}</span>
    </div>
  );
}
