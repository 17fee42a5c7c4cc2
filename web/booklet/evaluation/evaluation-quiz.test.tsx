import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { readFileSync } from 'node:fs';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { MemoryRouter } from '../../shared/routing/router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { EvaluationQuestion, FasciculoActivity } from '../../data/document-types';
import { normalizeFasciculoActivity } from '../../data/document-normalize';
import { FakeAudio, installFakeAudio } from '../../shared/audio/fake-audio';
import { fasciculosProgressStore } from '../progress/progress-store';

const recordCompletion = vi.hoisted(() => vi.fn(async () => true));
vi.mock('../../data/progress', async (original) => ({ ...(await original<object>()), recordCompletion }));
const invoke = vi.hoisted(() => vi.fn(async (_command: string, _args: unknown) => null));
vi.mock('../../data/host', () => ({ invoke }));
import { EvaluationQuiz } from './evaluation-quiz';

const SAMPLE = `${dirname(fileURLToPath(import.meta.url))}/../../../tools/sample-service/library/api/fasciculos/lengua-espanola.json`;

/** The sample booklet's evaluation, read through the same normalising as a download. */
function sampleEvaluation(): FasciculoActivity {
  const detail = JSON.parse(readFileSync(SAMPLE, 'utf8'));
  const record = detail.sequences.flatMap((s: { activities: unknown[] }) => s.activities)
    .find((a: { slug: string }) => a.slug === 'evaluacion-secuencia-2');
  return normalizeFasciculoActivity(record);
}

function evaluation(slug: string, questions: EvaluationQuestion[] | undefined, title = 'Evaluación final'): FasciculoActivity {
  return {
    id: slug, slug, number: 9, type: 'evaluacion', title, description: '', thumbnailColor: '', thumbnailImage: null,
    totalPages: 0, pages: [], questions,
  };
}

const question = (n: number, correctIndex = 0, explanation?: string): EvaluationQuestion => ({
  prompt: `Pregunta número ${n}`, options: ['uno', 'dos', 'tres'], correctIndex, explanation,
});

function show(activity: FasciculoActivity) {
  const view = render(
    <MemoryRouter>
      <EvaluationQuiz fasciculoSlug="lengua-espanola" activity={activity} />
    </MemoryRouter>,
  );
  const rerender = (next: FasciculoActivity) =>
    view.rerender(
      <MemoryRouter>
        <EvaluationQuiz fasciculoSlug="lengua-espanola" activity={next} />
      </MemoryRouter>,
    );
  return { ...view, rerender };
}

const option = (name: RegExp) => screen.getByRole('button', { name });
const footerButton = () => screen.queryByRole('button', { name: /^(Siguiente pregunta →|Ver resultados)$/ });
const fill = () => document.querySelector('[data-quiz-fill]');

/** Answers every question with the given option indexes, pressing the footer after each. */
function answerAll(choices: number[]) {
  for (const choice of choices) {
    fireEvent.click(screen.getAllByRole('button').filter((b) => b.dataset.look)[choice]);
    fireEvent.click(footerButton()!);
  }
}

beforeEach(() => {
  installFakeAudio();
  localStorage.clear();
  fasciculosProgressStore.setState({ entries: {} });
  recordCompletion.mockClear();
});

describe('EvaluationQuiz', () => {
  it('runs the sample booklet evaluation from first question to the results', () => {
    show(sampleEvaluation());
    expect(screen.getByText('Actividad 4')).toBeInTheDocument();
    expect(screen.getByText('Evaluación', { selector: 'span' })).toHaveStyle({ backgroundColor: 'var(--color-blk-amber-700)' });
    expect(screen.getByText('Pregunta 1 de 4')).toBeInTheDocument();
    expect(screen.getByRole('heading', { level: 2, name: '¿Cuál de estas letras es una vocal?' })).toBeInTheDocument();
    expect(footerButton()).toBeNull();

    fireEvent.click(option(/^A m$/));
    expect(option(/^A m$/)).toHaveAttribute('data-look', 'wrong');
    expect(option(/^B e$/)).toHaveAttribute('data-look', 'right');
    expect(option(/^C s$/)).toHaveAttribute('data-look', 'faded');
    for (const b of [option(/^A m$/), option(/^B e$/), option(/^C s$/)]) expect(b).toHaveAttribute('aria-disabled', 'true');
    expect(screen.getByText('💡 La e es una vocal.')).toBeInTheDocument();

    fireEvent.click(screen.getByRole('button', { name: 'Siguiente pregunta →' }));
    expect(screen.getByText('Pregunta 2 de 4')).toBeInTheDocument();
    expect(option(/^A oso$/)).toHaveAttribute('data-look', 'idle');
    expect(screen.queryByText(/^💡/)).toBeNull();

    answerAll([0, 1]);
    expect(fasciculosProgressStore.getState().getActivity('lengua-espanola', 'evaluacion-secuencia-2')).toBeNull();
    fireEvent.click(option(/^A luna$/));
    fireEvent.click(screen.getByRole('button', { name: 'Ver resultados' }));

    // 3 of 4 right: 75 %, a pass.
    expect(screen.getByRole('heading', { level: 1, name: '¡Excelente trabajo!' })).toBeInTheDocument();
    expect(screen.getByText('75%')).toBeInTheDocument();
    expect(screen.getByText('Demostraste que aprendiste muy bien.')).toBeInTheDocument();
    expect(screen.getByText(/respuestas correctas/)).toHaveTextContent('3 de 4 respuestas correctas');
    const back = screen.getByRole('link', { name: 'Volver al fascículo, evaluación terminada' });
    expect(back).toHaveTextContent('Volver al fascículo');
    expect(back).toHaveAttribute('href', '/fasciculo/lengua-espanola');
    expect(fill()).toBeNull();
    expect(FakeAudio.created).toHaveLength(0);
  });

  it('the first choice is final', () => {
    show(evaluation('ev', [question(1, 1), question(2)]));
    fireEvent.click(option(/^A uno$/));
    fireEvent.click(option(/^B dos$/));
    expect(option(/^A uno$/)).toHaveAttribute('data-look', 'wrong');
    expect(option(/^B dos$/)).toHaveAttribute('data-look', 'right');
  });

  it('the fill grows when a question is answered, and holds when the next one comes', () => {
    show(evaluation('ev', [1, 2, 3, 4].map((n) => question(n))));
    expect(fill()).toHaveStyle({ width: '0%' });
    fireEvent.click(option(/^A uno$/));
    expect(fill()).toHaveStyle({ width: '25%' });
    fireEvent.click(footerButton()!);
    expect(fill()).toHaveStyle({ width: '25%' });
    fireEvent.click(option(/^A uno$/));
    expect(fill()).toHaveStyle({ width: '50%' });
  });

  it('reaching the results of 5 questions writes one completed entry at the last question', () => {
    show(evaluation('ev-5', [1, 2, 3, 4, 5].map((n) => question(n))));
    answerAll([0, 0, 0, 0]);
    expect(fasciculosProgressStore.getState().entries).toEqual({});
    fireEvent.click(option(/^A uno$/));
    expect(fasciculosProgressStore.getState().entries).toEqual({});
    expect(recordCompletion).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: 'Ver resultados' }));
    // The library's figures learn the same completion.
    expect(recordCompletion).toHaveBeenCalledWith(
      { fasciculoSlug: 'lengua-espanola', actividadSlug: 'ev-5' },
      { page: 4, pageCount: 5 },
    );
    expect(fasciculosProgressStore.getState().getActivity('lengua-espanola', 'ev-5')).toMatchObject({
      currentPage: 4,
      totalPages: 5,
      completed: true,
    });
    expect(JSON.parse(localStorage.getItem('fasciculos-progress')!).state.entries['lengua-espanola/ev-5'].completed).toBe(true);
  });

  it.each([
    ['one right answer of one', '100%', '¡Excelente trabajo!', true, [question(1)], [0]],
    ['two of three', '67%', 'Sigue practicando', false, [question(1), question(2), question(3)], [0, 0, 1]],
    ['none right', '0%', 'Sigue practicando', false, [question(1), question(2)], [2, 1]],
  ])('%s shows %s', (_case, percent, heading, passed, questions, choices) => {
    show(evaluation('ev', questions));
    answerAll(choices);
    expect(screen.getByRole('heading', { level: 1, name: heading })).toBeInTheDocument();
    const disc = screen.getByText(percent).parentElement!;
    expect(disc).toHaveAttribute('data-passed', String(passed));
    expect(disc).toHaveClass(passed ? 'bg-primary' : 'border-blk-warning');
    expect(within(disc).getByText('puntuación')).toBeInTheDocument();
    if (!passed) expect(screen.getByText('Repasa el contenido y vuelve a intentarlo.')).toBeInTheDocument();
  });

  it('a single question offers the results straight after answering', () => {
    show(evaluation('ev', [question(1)]));
    fireEvent.click(option(/^C tres$/));
    expect(footerButton()).toHaveTextContent('Ver resultados');
  });

  it('a right index outside the options makes every answer wrong and marks no option right', () => {
    show(evaluation('ev', [question(1, 7)]));
    fireEvent.click(option(/^B dos$/));
    expect(option(/^B dos$/)).toHaveAttribute('data-look', 'wrong');
    expect(screen.getAllByRole('button').filter((b) => b.dataset.look === 'right')).toHaveLength(0);
    fireEvent.click(footerButton()!);
    expect(screen.getByText('0%')).toBeInTheDocument();
  });

  it.each([
    ['an empty list', []],
    ['no list', undefined],
  ])('with %s it only says there are no questions', (_case, questions) => {
    show(evaluation('ev', questions));
    expect(screen.getByText('Esta evaluación no tiene preguntas aún.')).toBeInTheDocument();
    expect(screen.queryByRole('link')).toBeNull();
    expect(fill()).toBeNull();
  });

  it('a question that came without options can be passed over', () => {
    const bare = { prompt: 'Sin opciones', correctIndex: 0 } as unknown as EvaluationQuestion;
    show(evaluation('ev', [bare, question(2)]));
    fireEvent.click(screen.getByRole('button', { name: 'Siguiente pregunta →' }));
    expect(screen.getByText('Pregunta 2 de 2')).toBeInTheDocument();
  });

  it('switching to another evaluation starts it afresh, and so does showing the same one again', () => {
    const first = evaluation('ev-a', [question(1), question(2)], 'Primera');
    const view = show(first);
    fireEvent.click(option(/^A uno$/));
    fireEvent.click(footerButton()!);
    view.rerender(evaluation('ev-b', [question(1), question(2)], 'Segunda'));
    expect(screen.getByText('Segunda')).toBeInTheDocument();
    expect(screen.getByText('Pregunta 1 de 2')).toBeInTheDocument();
    expect(option(/^A uno$/)).toHaveAttribute('data-look', 'idle');
    view.unmount();
    show(first);
    expect(screen.getByText('Pregunta 1 de 2')).toBeInTheDocument();
  });

  it('leads back to the booklet from the question screen', () => {
    show(evaluation('ev', [question(1)]));
    expect(screen.getByRole('link', { name: 'Salir de la evaluación' })).toHaveAttribute('href', '/fasciculo/lengua-espanola');
  });
});

describe('what a screen reader is told', () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['requestAnimationFrame'] });
    invoke.mockReset();
  });
  afterEach(() => vi.useRealTimers());
  const said = () => {
    act(() => vi.runAllTimers());
    return invoke.mock.calls.filter(([command]) => command === 'window|announce').map(([, args]) => (args as { text: string }).text);
  };

  it('a chosen option keeps the focus and its verdict is said with the explanation; the next question is said and new buttons hold its options', () => {
    show(evaluation('ev', [question(1, 1, '  Dos es la buena. '), question(2)]));
    // The bar is drawn only: a progress bar's value changes reach the screen reader even when hidden.
    expect(fill()!.closest('[aria-hidden="true"]')).not.toBeNull();
    expect(document.querySelector('[role=progressbar], progress, [aria-valuenow]')).toBeNull();
    const first = option(/^A uno$/);
    act(() => first.focus());
    fireEvent.click(first);
    expect(document.activeElement).toBe(first);
    expect(said()).toEqual(['Respuesta incorrecta. La correcta es la B. Dos es la buena.']);
    expect(screen.getByText('💡 Dos es la buena.')).toHaveAttribute('data-explanation');
    // Seen once, in its own box: the verdict line shows the verdict alone.
    expect(document.querySelector('[data-verdict]')).toHaveTextContent(/^Respuesta incorrecta\. La correcta es la B\.$/);

    invoke.mockReset();
    const next = screen.getByRole('button', { name: 'Siguiente pregunta →' });
    act(() => next.focus());
    fireEvent.click(next);
    const again = option(/^A uno$/);
    expect(again).not.toBe(first);
    expect(document.activeElement).toBe(again);
    expect(screen.getByRole('group', { name: 'Pregunta 2 de 2 Pregunta número 2' })).toContainElement(again);
    expect(said()).toEqual(['Pregunta 2 de 2: Pregunta número 2. A uno']);
  });

  it('the results take the focus and say the score with its message', () => {
    show(evaluation('ev', [question(1), question(2)]));
    answerAll([0, 2]);
    expect(document.activeElement).toBe(screen.getByRole('heading', { level: 1, name: 'Sigue practicando' }));
    expect(said()).toContain('Sigue practicando Repasa el contenido y vuelve a intentarlo. Puntuación: 50%. 1 de 2 respuestas correctas.');
  });
});
