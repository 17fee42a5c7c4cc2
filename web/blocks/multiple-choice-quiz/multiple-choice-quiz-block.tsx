import { Check, X } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { useLatestState } from '../../shared/state/use-latest-state';
import { PromptLine } from '../shared/prompt-line';
import { TryAgainLine, WELL_DONE_TEXT } from '../shared/looks';
import { CheckBadge, DoneBox } from '../sentence-ordering/done-box';
import { allCorrect, NO_ANSWER, QUIZ_DONE, readMultipleChoiceQuiz, tapOption, type Answer } from './logic';
import { BlockHeading } from '../shared/heading-level';
import { lockedButton } from '../shared/locked';
import { useSayOnceDrawn } from '../../shared/widgets/status-region';
import { TextButton } from '../../shared/widgets/text-button';

const OPTION_LOOK = {
  // A pointer resting on an option marks it in grey: a green edge there read as "right".
  plain: 'border-gray-300 bg-white text-gray-800 not-aria-disabled:hover:border-blk-border not-aria-disabled:hover:bg-blk-surface-sunken',
  right: 'border-blk-right bg-primary/10 text-primary-dark',
  wrong: 'border-error bg-error-light text-error-dark animate-[shake_0.4s_ease-in-out]',
};

/** "multiple-choice-quiz": one tap per question; a right option locks it. */
export function MultipleChoiceQuizBlock({ block }: { block: ContentBlock }) {
  const { questions } = readMultipleChoiceQuiz(block);
  const [answers, setAnswers, current] = useLatestState<Answer[]>(() => questions.map(() => NO_ANSWER));
  // Wrong answers so far, per question: each one draws its line anew, and every other is said with AGAIN.
  const [misses, setMisses] = useLatestState<number[]>(() => questions.map(() => 0));
  // Said once the try-again line it takes away has left the region: said at once, the line's leaving emptied it.
  const sayRight = useSayOnceDrawn();

  const setAnswer = (q: number, next: (answer: Answer) => Answer) =>
    setAnswers((all) => all.map((answer, i) => (i === q ? next(answer) : answer)));

  const tap = (q: number, option: string) => {
    const before = current.current[q];
    const after = tapOption(before, option, questions[q].correctAnswer);
    if (after === before) return;
    setAnswer(q, () => after);
    // A wrong answer stays, marked and told in words, until the next answer to its question.
    if (after.status === 'incorrect') setMisses((all) => all.map((n, i) => (i === q ? n + 1 : n)));
    // A right one is said too; the last right one is said by the done box.
    else if (!allCorrect(current.current)) sayRight(WELL_DONE_TEXT);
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
              {/* The options carry their question: a screen reader says it as the focus enters them. */}
              <div role="group" aria-label={question.question} className="flex flex-wrap gap-2">
                {question.options.map((option, o) => {
                  const chosen = answer.selected === option;
                  const look = !chosen ? 'plain' : solved ? 'right' : answer.status === 'incorrect' ? 'wrong' : 'plain';
                  return (
                    // A text button: say-all says its words (a <button> it said as "link").
                    <TextButton
                      key={o}
                      aria-label={look === 'right' ? `${option}, correcta` : look === 'wrong' ? `${option}, incorrecta` : option}
                      aria-pressed={chosen}
                      {...lockedButton(solved, () => tap(q, option))}
                      className={`inline-flex items-center gap-2 rounded-full border-2 px-4 py-2 font-medium transition-colors ${OPTION_LOOK[look]}`}
                    >
                      {option}
                      {look === 'right' && <Check size={16} aria-hidden="true" className="text-success-dark" />}
                      {look === 'wrong' && <X size={16} aria-hidden="true" className="text-error-dark" />}
                    </TextButton>
                  );
                })}
              </div>
              {answer.status === 'incorrect' && <TryAgainLine key={misses[q]} again={(misses[q] ?? 0) % 2 === 0} />}
            </section>
          );
        })}
      </div>
      {allCorrect(answers) && <DoneBox message={QUIZ_DONE} />}
    </div>
  );
}
