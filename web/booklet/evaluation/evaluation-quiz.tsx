import { useId, useLayoutEffect, useRef, useState } from 'react';
import { Link } from '../../shared/routing/router';
import { Icon } from '../../assets/icons/icon';
import type { FasciculoActivity } from '../../data/document-types';
import { activityTypeColor, activityTypeLabel } from '../chrome/activity-type';
import { focusThenSay } from '../../shared/announce/focus-saying';
import { StatusRegion, StatusText } from '../../shared/widgets/status-region';
import { recordActivityPage } from '../progress/progress-store';
import { FASCICULO_ROUTES } from '../progress/routes';
import { EvaluationOption } from './evaluation-option';
import { EvaluationResults } from './evaluation-results';
import {
  advanceQuiz,
  answerQuestion,
  initialQuizState,
  isAnswered,
  isLastQuestion,
  isRightOption,
  optionLetter,
  optionsOf,
  progressPercent,
  questionsOf,
  scoreOf,
} from './quiz-logic';

export interface EvaluationQuizProps {
  fasciculoSlug: string;
  activity: FasciculoActivity;
}

/** The multiple-choice quiz of an evaluation activity. */
export function EvaluationQuiz({ fasciculoSlug, activity }: EvaluationQuizProps) {
  // Keyed so that switching straight to another evaluation starts a new attempt.
  return (
    <StatusRegion>
      <QuizRun key={activity.slug} fasciculoSlug={fasciculoSlug} activity={activity} />
    </StatusRegion>
  );
}

function QuizRun({ fasciculoSlug, activity }: EvaluationQuizProps) {
  const questions = questionsOf(activity);
  const total = questions.length;
  const [state, setState] = useState(() => initialQuizState(total));
  const questionBox = useRef<HTMLDivElement>(null);
  const ids = useId();
  const advanced = useRef(false);

  // A new question takes the focus on its first option (the button pressed
  // is gone) and is said whole: the options would otherwise be heard alone.
  useLayoutEffect(() => {
    if (!advanced.current || state.finished) return;
    advanced.current = false;
    const at = questionBox.current;
    const first = at?.querySelector<HTMLElement>('button[data-look]') ?? at;
    const prompt = (questions[state.current]?.prompt ?? '').trim();
    // The option that has the focus ends the words: said after them, Orca's own words for it are cut short.
    const option = first && first !== at ? (first.textContent ?? '').trim() : '';
    const end = option === '' || /[.?!:]$/.test(prompt) ? '' : '.';
    focusThenSay(first, `Pregunta ${state.current + 1} de ${total}: ${prompt}${end} ${option}`);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [state.current, state.finished]);

  if (total === 0) {
    return (
      <div className="block-colours flex items-center justify-center bg-blk-paper px-4 py-16">
        <p className="text-center text-blk-text-muted">Esta evaluación no tiene preguntas aún.</p>
      </div>
    );
  }
  if (state.finished) return <EvaluationResults fasciculoSlug={fasciculoSlug} score={scoreOf(state)} total={total} />;

  const question = questions[state.current];
  const options = optionsOf(question);
  const answered = isAnswered(state);
  const last = isLastQuestion(state, total);
  // A question that came without options could never be answered; let it be passed over.
  const canAdvance = answered || options.length === 0;
  const explanation = typeof question.explanation === 'string' ? question.explanation.trim() : '';

  const advance = () => {
    // The one record of a quiz: reaching the results marks the activity done.
    if (last) recordActivityPage(fasciculoSlug, activity.slug, total - 1, total);
    advanced.current = true;
    setState((s) => advanceQuiz(s, total));
  };

  return (
    // In the flow of the page's scrolling area, under its own bar: a bar or a
    // button pinned here would be drawn over the questions as they scroll,
    // and a full window's height of its own ran on past them into blank room.
    <div className="block-colours bg-blk-paper">
      <header className="border-b border-blk-line bg-white">
        <div className="flex items-center gap-3 px-4 py-3">
          <Link
            to={FASCICULO_ROUTES.fasciculo(fasciculoSlug)}
            aria-label="Salir de la evaluación"
            className="flex size-9 shrink-0 items-center justify-center rounded-full text-blk-text-soft hover:bg-blk-surface-raised"
          >
            <Icon name="arrow_left" size={18} />
          </Link>
          <div className="min-w-0 flex-1">
            <p className="text-xs text-blk-text-muted">{`Actividad ${activity.number}`}</p>
            <h1 className="text-base font-bold text-blk-text [overflow-wrap:anywhere]">{activity.title}</h1>
          </div>
          <span
            className="hidden shrink-0 rounded-full px-3 py-1 text-xs font-bold text-white sm:inline-block"
            style={{ backgroundColor: activityTypeColor(activity.type) }}
          >
            {activityTypeLabel(activity.type)}
          </span>
        </div>
        {/* Drawn only: Orca said a progress bar's value changes even inside aria-hidden ("133 percent" at
            question 4 of 4), cutting each new question short; "Pregunta N de M" says it in words. */}
        <div className="h-1 bg-blk-surface-raised" aria-hidden="true">
          <div
            data-quiz-fill=""
            className="h-full bg-primary transition-[width] duration-500"
            style={{ width: `${progressPercent(state.current, answered, total)}%` }}
          />
        </div>
      </header>

      {/* Inside the page's own main landmark: a second one would split it. */}
      {/* New elements for each question: Orca keeps the names it had for elements that stay, and said
          the last question's options over the new words. */}
      <div key={state.current} ref={questionBox} tabIndex={-1} className="mx-auto max-w-xl px-4 pt-6 pb-6">
        <p id={`${ids}-count`} className="mb-2 text-sm text-blk-text-muted">{`Pregunta ${state.current + 1} de ${total}`}</p>
        <h2 id={`${ids}-prompt`} className="mb-6 text-xl font-bold text-blk-text">
          {question.prompt}
        </h2>
        <div role="group" aria-labelledby={`${ids}-count ${ids}-prompt`} className="flex flex-col gap-3">
          {options.map((text, index) => (
            <EvaluationOption
              key={index}
              label={optionLetter(index)}
              text={text}
              isAnswered={answered}
              isSelected={state.chosen === index}
              isCorrect={isRightOption(question, index)}
              onSelect={() => setState((s) => answerQuestion(s, questions, index))}
            />
          ))}
        </div>
        {answered && state.chosen !== null && (
          <QuizVerdict
            right={isRightOption(question, state.chosen)}
            rightLetter={rightLetter(question, options.length)}
            explanation={explanation}
          />
        )}
        {answered && explanation !== '' && (
          <p data-explanation="" className="mt-6 rounded-xl border border-blk-blue-200 bg-blk-blue-50 p-4 text-blk-blue-800">{`💡 ${question.explanation}`}</p>
        )}
      </div>

      {canAdvance && (
        <footer className="border-t border-blk-line bg-white p-4">
          <div className="mx-auto max-w-xl">
            <button
              type="button"
              onClick={advance}
              className="w-full rounded-xl bg-primary px-4 py-3 font-bold text-white hover:bg-primary-dark"
            >
              {last ? 'Ver resultados' : 'Siguiente pregunta →'}
            </button>
          </div>
        </footer>
      )}
    </div>
  );
}

/** The letter of the right option, or null when none is marked right. */
function rightLetter(question: Parameters<typeof isRightOption>[0], count: number): string | null {
  for (let i = 0; i < count; i += 1) if (isRightOption(question, i)) return optionLetter(i);
  return null;
}

/** The verdict of an answered question, seen and said (the option colours alone are not enough). */
function QuizVerdict({ right, rightLetter: letter, explanation }: { right: boolean; rightLetter: string | null; explanation: string }) {
  const text = right ? '¡Muy bien! Respuesta correcta.' : `Respuesta incorrecta.${letter ? ` La correcta es la ${letter}.` : ''}`;
  return (
    // The explanation shown under it is said with it: said apart, either would cut the other short.
    <StatusText
      text={explanation ? `${text} ${explanation}` : text}
      data-verdict={right ? 'right' : 'wrong'}
      className={`mt-6 rounded-xl border p-3 text-center font-bold ${
        right ? 'border-success bg-success-light text-success-dark' : 'border-error bg-error-light text-error-dark'
      }`}
    >
      {text}
    </StatusText>
  );
}
