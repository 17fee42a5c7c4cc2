import { Check, X } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { useLatestState } from '../../shared/state/use-latest-state';
import { PromptLine } from '../shared/prompt-line';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import { CheckBadge, DoneBox } from '../sentence-ordering/done-box';
import { allCorrect, clearIfWrong, NO_ANSWER, QUIZ_DONE, readMultipleChoiceQuiz, tapOption, WRONG_OPTION_MS, type Answer } from './logic';
import { BlockHeading } from '../shared/heading-level';
import { lockedButton } from '../shared/locked';

const OPTION_LOOK = {
  plain: 'border-gray-300 bg-white text-gray-800 not-aria-disabled:hover:border-blk-right not-aria-disabled:hover:bg-primary/5',
  right: 'border-blk-right bg-primary/10 text-primary-dark',
  wrong: 'border-error bg-error-light text-error-dark animate-[shake_0.4s_ease-in-out]',
};

/** "multiple-choice-quiz": one tap per question; a right option locks it. */
export function MultipleChoiceQuizBlock({ block }: { block: ContentBlock }) {
  const { questions } = readMultipleChoiceQuiz(block);
  const [answers, setAnswers, current] = useLatestState<Answer[]>(() => questions.map(() => NO_ANSWER));
  const { later } = useOneShotTimers();

  const setAnswer = (q: number, next: (answer: Answer) => Answer) =>
    setAnswers((all) => all.map((answer, i) => (i === q ? next(answer) : answer)));

  const tap = (q: number, option: string) => {
    const before = current.current[q];
    const after = tapOption(before, option, questions[q].correctAnswer);
    if (after === before) return;
    setAnswer(q, () => after);
    // An earlier timer still withdraws a later wrong answer when it fires.
    if (after.status === 'incorrect') later(WRONG_OPTION_MS, () => setAnswer(q, clearIfWrong));
  };

  return (
    <div className="flex flex-col gap-4">
      <PromptLine block={block} className="text-lg" />
      <div className="flex flex-col gap-6">
        {questions.map((question, q) => {
          const answer = answers[q] ?? NO_ANSWER;
          const solved = answer.status === 'correct';
          return (
            <section key={q} className="flex flex-col gap-3">
              <BlockHeading className="flex items-center gap-2 font-bold text-gray-800">
                {question.question}
                {solved && <CheckBadge />}
              </BlockHeading>
              <div className="flex flex-wrap gap-2">
                {question.options.map((option, o) => {
                  const chosen = answer.selected === option;
                  const look = !chosen ? 'plain' : solved ? 'right' : answer.status === 'incorrect' ? 'wrong' : 'plain';
                  return (
                    <button
                      key={o}
                      type="button"
                      aria-label={option}
                      {...lockedButton(solved, () => tap(q, option))}
                      className={`inline-flex items-center gap-2 rounded-full border-2 px-4 py-2 font-medium transition-colors ${OPTION_LOOK[look]}`}
                    >
                      {option}
                      {look === 'right' && <Check size={16} aria-hidden="true" className="text-success-dark" />}
                      {look === 'wrong' && <X size={16} aria-hidden="true" className="text-error-dark" />}
                    </button>
                  );
                })}
              </div>
            </section>
          );
        })}
      </div>
      {allCorrect(answers) && <DoneBox message={QUIZ_DONE} />}
    </div>
  );
}
