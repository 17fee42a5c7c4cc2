import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { WordUnscrambleBlock } from './word-unscramble-block';
import { installBlockAudio } from '../shared/test-audio';
import { expectLocked } from '../shared/test-locked';
import { counterWords } from '../../shared/testing/counter';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio();
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const BLOCK: ContentBlock = {
  type: 'word-unscramble',
  items: [
    { scrambled: 'ols', answer: 'Sol', audioSrc: '/sol.mp3' },
    { scrambled: 'ni', answer: 'ni' },
  ],
  successMessageAudioSrc: '/bravo.mp3',
};

const fields = () => screen.getAllByRole('textbox', { name: /^Letra \d+ de \d+, letras / }) as HTMLInputElement[];
const clips = () => FakeAudio.created.map((a) => a.src);
const type = (field: HTMLInputElement, value: string) => {
  fireEvent.change(field, { target: { value } });
  act(() => vi.advanceTimersByTime(0));
};
const counter = () => counterWords();

describe('WordUnscrambleBlock', () => {
  it('shows the scrambled letters as stored and one field per letter of each answer', () => {
    const { container } = render(<WordUnscrambleBlock block={BLOCK} />);
    expect(fields()).toHaveLength(5);
    expect(container.textContent).toContain('olsni');
    expect(counter()).toBe('0 de 2 palabras completadas');
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('a right letter locks in lower case, is praised and moves the focus on, into the next word', () => {
    render(<WordUnscrambleBlock block={BLOCK} />);
    const [s, o, l, n] = fields();
    s.focus();
    type(s, 'S');
    expect(s).toHaveValue('s');
    expectLocked(s);
    expect(s).toHaveClass('text-success-dark');
    expect(clips()).toEqual([FEEDBACK_WELL_DONE]);
    expect(document.activeElement).toBe(o);
    type(o, 'o');
    // The word's last letter hands the focus to the next word's first at once,
    // before its own field locks: nothing in between (its listen button) takes it.
    const focused: Element[] = [];
    const record = (event: FocusEvent) => focused.push(event.target as Element);
    document.addEventListener('focusin', record);
    fireEvent.change(l, { target: { value: 'L' } });
    document.removeEventListener('focusin', record);
    expect(document.activeElement).toBe(n);
    expect(focused).toEqual([n]);
    act(() => vi.advanceTimersByTime(0));
    expect(counter()).toBe('1 de 2 palabras completadas');
  });

  it('a wrong letter turns red with the try-again clip and is removed 500 ms later; the focus stays', () => {
    render(<WordUnscrambleBlock block={BLOCK} />);
    const [s] = fields();
    s.focus();
    type(s, 'x');
    expect(s).toHaveValue('x');
    expect(s).toHaveClass('bg-error-light', 'animate-[shake_0.4s_ease-in-out]');
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN]);
    expect(document.activeElement).toBe(s);
    act(() => vi.advanceTimersByTime(499));
    expect(s).toHaveValue('x');
    act(() => vi.advanceTimersByTime(1));
    expect(s).toHaveValue('');
    expect(s).not.toHaveClass('bg-error-light');
  });

  it('a wrong letter replaced within the 500 ms is judged afresh and kept when right', () => {
    render(<WordUnscrambleBlock block={BLOCK} />);
    const [s] = fields();
    type(s, 'x');
    act(() => vi.advanceTimersByTime(200));
    type(s, 'xs');
    act(() => vi.advanceTimersByTime(500));
    expect(s).toHaveValue('s');
    expectLocked(s);
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE]);
  });

  it('the last open letter plays the block\'s own clip, completes the header and shows the banner', () => {
    render(<WordUnscrambleBlock block={BLOCK} />);
    const [s, o, l, n, i] = fields();
    for (const [field, letter] of [[s, 's'], [o, 'o'], [l, 'l'], [i, 'i']] as const) type(field, letter);
    expect(clips()).toEqual([FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE]);
    expect(screen.queryByText('¡Completado!')).toBeNull();
    type(n, 'n');
    expect(clips().at(-1)).toBe('/bravo.mp3');
    expect(counter()).toBe('2 de 2 palabras completadas');
    expect(screen.getByText('¡Completado!')).toBeInTheDocument();
    expect(screen.getByRole('status')).toHaveTextContent('¡Muy bien!');
    expect(screen.getByRole('status')).toHaveTextContent('Ordenaste todas las letras correctamente. ¡Excelente trabajo!');
  });

  it('without a clip of its own, the completing letter is praised like the others', () => {
    render(<WordUnscrambleBlock block={{ type: 'word-unscramble', items: [{ scrambled: 'a', answer: 'a' }], successMessage: 'Hecho' }} />);
    type(fields()[0], 'a');
    expect(clips()).toEqual([FEEDBACK_WELL_DONE]);
    expect(screen.getByRole('status')).toHaveTextContent('Hecho');
  });

  it('completing the last word while an earlier one is open leaves the focus where it is', () => {
    render(<WordUnscrambleBlock block={BLOCK} />);
    const [, o, , n, i] = fields();
    type(n, 'n');
    i.focus();
    type(i, 'i');
    expect(document.activeElement).not.toBe(o);
    expect(o).not.toHaveFocus();
  });

  it('"Reiniciar" empties every field and then focuses the first one', () => {
    render(<WordUnscrambleBlock block={BLOCK} />);
    const [s, o] = fields();
    type(s, 's');
    fireEvent.change(o, { target: { value: 'x' } });
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(fields().map((f) => f.value)).toEqual(['', '', '', '', '']);
    expect(s).toBeEnabled();
    expect(document.activeElement).not.toBe(s);
    act(() => vi.advanceTimersByTime(0));
    expect(document.activeElement).toBe(s);
    // The cancelled wrong-letter clip and timer never come.
    act(() => vi.advanceTimersByTime(1000));
    expect(clips()).toEqual([FEEDBACK_WELL_DONE]);
  });

  it('the listen button names the answer and plays the word', () => {
    render(<WordUnscrambleBlock block={BLOCK} />);
    expect(screen.getAllByRole('button', { name: /^Escuchar/ })).toHaveLength(1);
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar Sol' }));
    expect(clips()).toEqual(['/sol.mp3']);
  });

  it('an empty list is complete at once', () => {
    render(<WordUnscrambleBlock block={{ type: 'word-unscramble', items: [] }} />);
    expect(counter()).toBe('0 de 0 palabras completadas');
    expect(screen.getByText('¡Completado!')).toBeInTheDocument();
    expect(screen.getByRole('status')).toBeInTheDocument();
  });

  it('leaving the page cancels a pending wrong-letter clip', () => {
    const { unmount } = render(<WordUnscrambleBlock block={BLOCK} />);
    fireEvent.change(fields()[0], { target: { value: 'x' } });
    unmount();
    act(() => vi.advanceTimersByTime(1000));
    expect(clips()).toEqual([]);
  });
});
