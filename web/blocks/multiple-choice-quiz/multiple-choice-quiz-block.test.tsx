import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { MultipleChoiceQuizBlock } from './multiple-choice-quiz-block';
import { expectLocked } from '../shared/test-locked';
import { AGAIN, StatusRegion } from '../../shared/widgets/status-region';

const spoken = vi.hoisted(() => [] as string[]);
vi.mock('../../shared/announce/announce', () => ({ announce: (text: string) => spoken.push(text) }));

beforeEach(() => {
  vi.useFakeTimers();
  spoken.length = 0;
});
afterEach(() => vi.useRealTimers());

const QUIZ: ContentBlock = {
  type: 'multiple-choice-quiz',
  prompt: 'Elige.',
  questions: [
    { question: '¿Cómo se llama la gata?', options: ['Ana', 'Mimí', 'Pito'], correctAnswer: 'Mimí' },
    { question: '¿Qué come?', options: ['Pescado', 'Pan'], correctAnswer: 'Pescado' },
  ],
};
// An answered option's name says how it was judged after its words.
const option = (text: string) => screen.getByRole('button', { name: new RegExp(`^${text}(, (correcta|incorrecta))?$`) });
const tap = (text: string) => fireEvent.click(option(text));

describe('MultipleChoiceQuizBlock', () => {
  it('shows the prompt, each question as a heading and its options as buttons in order', () => {
    render(<MultipleChoiceQuizBlock block={QUIZ} />);
    expect(screen.getByText('Elige.')).toHaveClass('text-lg');
    expect(screen.getAllByRole('heading').map((h) => h.textContent)).toEqual(['¿Cómo se llama la gata?', '¿Qué come?']);
    expect(screen.getAllByRole('button').map((b) => b.textContent)).toEqual(['Ana', 'Mimí', 'Pito', 'Pescado', 'Pan']);
    // Buttons the keyboard reaches and presses, as <button>s: text buttons, whose words say-all says.
    expect(option('Ana')).toHaveAttribute('tabindex', '0');
    fireEvent.keyDown(option('Ana'), { key: 'Enter' });
    expect(option('Ana')).toHaveAttribute('aria-pressed', 'true');
    // Each question's options are a group named by it.
    expect(screen.getByRole('group', { name: '¿Qué come?' })).toContainElement(option('Pan'));
  });

  it('the right option locks its question and marks it', () => {
    render(<MultipleChoiceQuizBlock block={QUIZ} />);
    tap('Mimí');
    expect(option('Mimí')).toHaveClass('border-blk-right', 'text-primary-dark');
    expect(option('Mimí').querySelector('svg')).toHaveClass('text-success-dark');
    ['Ana', 'Mimí', 'Pito'].forEach((o) => expectLocked(option(o)));
    expect(option('Pescado')).toBeEnabled();
    expect(within(screen.getByRole('heading', { name: '¿Cómo se llama la gata?' })).getByTestId('check-badge')).toBeInTheDocument();
    expect(within(screen.getByRole('heading', { name: '¿Qué come?' })).queryByTestId('check-badge')).toBeNull();
  });

  it('a wrong option stays marked and told in words, long after, until the next answer to its question', () => {
    render(<MultipleChoiceQuizBlock block={QUIZ} />);
    tap('Ana');
    expect(option('Ana')).toHaveClass('bg-error-light', 'text-error-dark', 'animate-[shake_0.4s_ease-in-out]');
    expect(option('Ana').querySelector('svg')).toHaveClass('text-error-dark');
    act(() => vi.advanceTimersByTime(60_000));
    expect(option('Ana')).toHaveClass('bg-error-light');
    const section = option('Ana').closest('section')!;
    expect(within(section).getByRole('alert')).toHaveTextContent('¡Intenta de nuevo!');
    expect(within(option('Pescado').closest('section')!).queryByRole('alert')).toBeNull();
    // The next wrong answer moves the mark and says the words again.
    tap('Pito');
    expect(option('Pito')).toHaveClass('bg-error-light');
    expect(option('Ana')).not.toHaveClass('bg-error-light');
    expect(within(section).getAllByRole('alert')).toHaveLength(1);
    // The right one takes the words away.
    tap('Mimí');
    expect(option('Pito')).not.toHaveClass('bg-error-light');
    expect(within(section).queryByRole('alert')).toBeNull();
  });

  it('a pointer resting on an open option draws no "right" green', () => {
    render(<MultipleChoiceQuizBlock block={QUIZ} />);
    expect(option('Ana').className).not.toMatch(/hover:\S*(blk-right|primary)/);
  });

  it('a right answer after a wrong one stays right', () => {
    render(<MultipleChoiceQuizBlock block={QUIZ} />);
    tap('Pan');
    tap('Pescado');
    expect(option('Pescado')).toHaveClass('border-blk-right');
    expectLocked(option('Pan'));
    tap('Pan');
    expect(option('Pescado')).toHaveClass('border-blk-right');
  });

  it('shows the success line once every question is right', () => {
    render(<MultipleChoiceQuizBlock block={QUIZ} />);
    tap('Mimí');
    expect(screen.queryByRole('status')).toBeNull();
    tap('Pescado');
    expect(screen.getByRole('status')).toHaveTextContent('¡Excelente! Respondiste todas las preguntas correctamente.');
  });

  it('an answer that matches no option leaves its question open', () => {
    render(<MultipleChoiceQuizBlock block={{ type: 'multiple-choice-quiz', questions: [{ question: '¿?', options: ['sí', 'no'], correctAnswer: 'Sí' }] }} />);
    tap('sí');
    expect(option('sí')).toHaveClass('bg-error-light');
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('an empty list is done at once', () => {
    render(<MultipleChoiceQuizBlock block={{ type: 'multiple-choice-quiz', questions: [] }} />);
    expect(screen.getByRole('status')).toBeInTheDocument();
  });

  it('says each verdict through the window and tells each option\'s state by name and pressed state', () => {
    render(<StatusRegion><MultipleChoiceQuizBlock block={QUIZ} /></StatusRegion>);
    expect(option('Ana')).toHaveAttribute('aria-pressed', 'false');
    tap('Ana');
    expect(option('Ana')).toHaveAccessibleName('Ana, incorrecta');
    expect(option('Ana')).toHaveAttribute('aria-pressed', 'true');
    tap('Pito');
    tap('Mimí');
    expect(option('Mimí')).toHaveAccessibleName('Mimí, correcta');
    expect(option('Mimí')).toHaveAttribute('aria-pressed', 'true');
    expect(option('Ana')).toHaveAccessibleName('Ana');
    expect(option('Ana')).toHaveAttribute('aria-pressed', 'false');
    tap('Pescado');
    // The same words again are marked, so they are heard again.
    expect(spoken).toEqual([
      '¡Intenta de nuevo!',
      `¡Intenta de nuevo!${AGAIN}`,
      '¡Muy bien!',
      '¡Excelente! Respondiste todas las preguntas correctamente.',
    ]);
  });

  it('the region keeps the words of the answer on screen: a right answer after a wrong one stays in it', () => {
    const { container } = render(<StatusRegion><MultipleChoiceQuizBlock block={QUIZ} /></StatusRegion>);
    const region = () => container.querySelector('[data-status-region]')!.textContent;
    tap('Ana');
    expect(region()).toBe('¡Intenta de nuevo!');
    tap('Mimí');
    expect(screen.queryByText('¡Intenta de nuevo!')).toBeNull();
    expect(region()).toBe('¡Muy bien!');
    tap('Pan');
    expect(region()).toBe('¡Intenta de nuevo!');
    tap('Pescado');
    expect(region()).toBe('¡Excelente! Respondiste todas las preguntas correctamente.');
    expect(spoken).toEqual(['¡Intenta de nuevo!', '¡Muy bien!', '¡Intenta de nuevo!', '¡Excelente! Respondiste todas las preguntas correctamente.']);
  });
});
