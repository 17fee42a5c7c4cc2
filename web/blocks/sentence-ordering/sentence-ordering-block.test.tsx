import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { SENTENCES_DONE } from './logic';
import { SentenceOrderingBlock } from './sentence-ordering-block';
import { expectLocked } from '../shared/test-locked';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

const story = (count: number): ContentBlock => ({
  type: 'sentence-ordering',
  prompt: 'Numera las frases.',
  items: Array.from({ length: count }, (_, i) => ({ text: `Frase ${i + 1}`, correctPosition: count - i })),
});
const field = (text: string) => screen.getByRole('textbox', { name: `Orden de: ${text}` }) as HTMLInputElement;
const type = (input: HTMLInputElement, value: string) => fireEvent.change(input, { target: { value } });
const enter = (input: HTMLInputElement) => fireEvent.keyDown(input, { key: 'Enter' });

describe('SentenceOrderingBlock', () => {
  it('shows the prompt and a numeric field per sentence, sized to the item count', () => {
    render(<SentenceOrderingBlock block={story(5)} />);
    expect(screen.getByText('Numera las frases.')).toHaveClass('text-lg', 'font-semibold');
    const first = field('Frase 1');
    expect(first).toHaveAttribute('inputmode', 'numeric');
    expect(first).toHaveAttribute('maxlength', '1');
    expect(first).toHaveAttribute('placeholder', '?');
    expect(screen.getAllByRole('textbox')).toHaveLength(5);
    expect(screen.queryByRole('status')).toBeNull();
  });

  it.each([
    ['with 5 sentences, a second digit is refused', 5, ['1', '12'], '1'],
    ['with 12 sentences, two digits are taken', 12, ['1', '11'], '11'],
    ['with 12 sentences, a third digit is refused', 12, ['1', '10', '101'], '10'],
    ['letters and signs are dropped', 5, ['a3!'], '3'],
  ])('%s', (_name, count, typed, shown) => {
    render(<SentenceOrderingBlock block={story(count)} />);
    const input = field('Frase 2');
    for (const value of typed) type(input, value);
    expect(input).toHaveValue(shown);
  });

  it('the right number locks at once, without Enter', () => {
    render(<SentenceOrderingBlock block={story(3)} />);
    const input = field('Frase 1');
    type(input, '3');
    expectLocked(input);
    expect(input).toHaveClass('text-primary-dark');
    expect(input.closest('li')).toHaveClass('border-blk-right');
    expect(screen.getByText('Frase 1')).toHaveClass('font-medium');
    expect(input.parentElement!.querySelector('[data-testid="check-badge"]')).not.toBeNull();
    expect(field('Frase 2').parentElement!.querySelector('[data-testid="check-badge"]')).toBeNull();
  });

  it('a leading zero counts where two digits are allowed', () => {
    render(<SentenceOrderingBlock block={story(10)} />);
    const input = field('Frase 6');
    type(input, '0');
    type(input, '05');
    expectLocked(input);
  });

  it('a wrong number shows nothing until Enter, then turns red and is cleared 700 ms later', () => {
    render(<SentenceOrderingBlock block={story(3)} />);
    const input = field('Frase 1');
    enter(input);
    expect(input).not.toHaveClass('bg-error-light');
    type(input, '1');
    expect(input).toHaveValue('1');
    expect(input).not.toHaveClass('bg-error-light');
    enter(input);
    expect(input).toHaveValue('1');
    expect(input).toHaveClass('bg-error-light', 'text-error-dark');
    expect(input.closest('li')).toHaveClass('border-error', 'animate-[shake_0.4s_ease-in-out]');
    act(() => vi.advanceTimersByTime(699));
    expect(input).toHaveValue('1');
    act(() => vi.advanceTimersByTime(1));
    expect(input).toHaveValue('');
    expect(input).not.toHaveClass('bg-error-light');
  });

  it('a flagged number corrected within the 700 ms stays right', () => {
    render(<SentenceOrderingBlock block={story(3)} />);
    const input = field('Frase 1');
    type(input, '1');
    enter(input);
    type(input, '');
    type(input, '3');
    act(() => vi.advanceTimersByTime(700));
    expect(input).toHaveValue('3');
    expectLocked(input);
  });

  it('shows the success line once every sentence is right', () => {
    render(<SentenceOrderingBlock block={story(2)} />);
    type(field('Frase 1'), '2');
    expect(screen.queryByRole('status')).toBeNull();
    type(field('Frase 2'), '1');
    expect(screen.getByRole('status')).toHaveTextContent('¡Excelente! Ordenaste todas las frases correctamente.');
  });

  it('sentences sharing a position are judged each on its own; a position given as text never matches', () => {
    render(<SentenceOrderingBlock block={{
      type: 'sentence-ordering',
      items: [{ text: 'A', correctPosition: 1 }, { text: 'B', correctPosition: 1 }, { text: 'C', correctPosition: '2' }],
    }} />);
    type(field('A'), '1');
    type(field('B'), '1');
    type(field('C'), '2');
    expect([field('A'), field('B'), field('C')].map((f) => f.readOnly)).toEqual([true, true, false]);
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('an empty list is done at once and shows no prompt when it has none', () => {
    const { container } = render(<SentenceOrderingBlock block={{ type: 'sentence-ordering', items: [] }} />);
    expect(screen.getByRole('status')).toBeInTheDocument();
    expect(container.querySelector('p')).toBeNull();
  });

  it.each([
    ['in order', [1, 2, 3], ['Frase 2', 'Frase 3', 'done']],
    ['the last row first: on to the first open one', [3, 1, 2], ['Frase 1', 'Frase 2', 'done']],
    ['the middle row last', [1, 3, 2], ['Frase 2', 'Frase 2', 'done']],
  ])('a right number moves the focus on at once, never out of the block: %s', (_name, order, focus) => {
    render(<SentenceOrderingBlock block={story(3)} />);
    const seen = order.map((n) => {
      const input = field(`Frase ${n}`);
      input.focus();
      type(input, String(4 - n));
      const active = document.activeElement as HTMLElement;
      return active.getAttribute('aria-label')?.replace('Orden de: ', '') ?? (active.textContent === SENTENCES_DONE ? 'done' : active.outerHTML);
    });
    expect(seen).toEqual(focus);
  });
});
