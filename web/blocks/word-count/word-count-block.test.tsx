import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { WordCountBlock } from './word-count-block';
import { expectLocked } from '../shared/test-locked';
import { counterWords } from '../../shared/testing/counter';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio({ frames: true });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const BLOCK: ContentBlock = {
  type: 'word-count',
  prompt: 'Cuenta las palabras.',
  items: [
    { phrase: 'sol sol sol', answer: 3, audioSrc: '/a/sol.mp3' },
    { phrase: 'mar mar', answer: 2 },
    { phrase: 'pan', answer: 1 },
  ],
};
const fields = () => screen.getAllByRole('textbox') as HTMLInputElement[];
const typeInto = (i: number, value: string) => fireEvent.change(fields()[i], { target: { value } });
const played = () => FakeAudio.created.map((a) => a.src);
const progress = () => counterWords();
const tick = (ms = 0) => act(() => vi.advanceTimersByTime(ms));

describe('WordCountBlock', () => {
  it('shows counter, prompt, one sign per phrase with its field and a corner button where there is a clip', () => {
    const { container } = render(<WordCountBlock block={BLOCK} />);
    expect(progress()).toBe('0 de 3 letreros completados');
    expect(screen.getByText('Cuenta las palabras.')).toBeInTheDocument();
    expect(container.querySelectorAll('[data-sign-layer="frame"]')).toHaveLength(3);
    expect(fields()[0]).toHaveAccessibleName('Cantidad de veces: sol sol sol');
    expect(fields()[0]).toHaveAttribute('inputmode', 'numeric');
    expect(fields()[0]).toHaveAttribute('maxlength', '1');
    expect(screen.getAllByRole('button', { name: /^Escuchar / }).map((b) => b.getAttribute('aria-label'))).toEqual([
      'Escuchar sol sol sol',
    ]);
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar sol sol sol' }));
    expect(played()).toEqual(['/a/sol.mp3']);
  });

  it('a right digit locks the row, praises and moves the focus to the next open row at once, before its own field locks', () => {
    render(<WordCountBlock block={BLOCK} />);
    fields()[0].focus();
    typeInto(0, '3');
    expect(fields()[0]).toHaveValue('3');
    expectLocked(fields()[0]);
    expect(fields()[0]).toHaveClass('bg-success-light');
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    expect(progress()).toBe('1 de 3 letreros completados');
    expect(document.activeElement).toBe(fields()[1]);
  });

  it('refuses letters, and a wrong digit shakes, tries again and is wiped after 500 ms', () => {
    render(<WordCountBlock block={BLOCK} />);
    typeInto(1, 'x');
    expect(fields()[1]).toHaveValue('');
    expect(played()).toEqual([]);
    typeInto(1, '5');
    expect(fields()[1]).toHaveValue('5');
    expect(fields()[1]).toHaveAttribute('data-status', 'incorrect');
    expect(fields()[1]).toHaveClass('border-error', 'animate-[shake_0.4s_ease-in-out]');
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
    tick(499);
    expect(fields()[1]).toHaveValue('5');
    tick(1);
    expect(fields()[1]).toHaveValue('');
    expect(fields()[1]).toHaveAttribute('data-status', 'idle');
  });

  it('the last open row completes with the success clip and banner, and moves the focus nowhere', () => {
    render(<WordCountBlock block={{ ...BLOCK, successMessageAudioSrc: '/a/fin.mp3' }} />);
    typeInto(2, '1');
    typeInto(0, '3');
    tick(0);
    expect(document.activeElement).toBe(fields()[1]);
    fields()[1].focus();
    typeInto(1, '2');
    tick(0);
    expect(document.activeElement).toBe(fields()[1]);
    expect(played()).toEqual([FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, '/a/fin.mp3']);
    expect(screen.getByRole('status')).toHaveTextContent('¡Excelente!¡Contaste correctamente todas las palabras!');
  });

  it('a correct digit in the last row leaves earlier open rows alone', () => {
    render(<WordCountBlock block={BLOCK} />);
    fields()[2].focus();
    typeInto(2, '1');
    tick(0);
    expect(document.activeElement).toBe(fields()[2]);
  });

  it('reset empties every row, focuses the first, and a pending wipe changes nothing', () => {
    render(<WordCountBlock block={BLOCK} />);
    typeInto(0, '3');
    typeInto(1, '7');
    fireEvent.click(screen.getByRole('button', { name: /Reiniciar/ }));
    expect(fields().map((f) => f.value)).toEqual(['', '', '']);
    expect(fields()[0]).toBeEnabled();
    tick(0);
    expect(document.activeElement).toBe(fields()[0]);
    typeInto(1, '2');
    tick(500);
    expect(fields()[1]).toHaveValue('2');
    expect(fields()[1]).toHaveAttribute('data-status', 'correct');
  });

  it('an empty list is complete at once', () => {
    render(<WordCountBlock block={{ type: 'word-count', items: [] }} />);
    expect(progress()).toBe('0 de 0 letreros completados');
    expect(screen.getByText('¡Completado!')).toBeInTheDocument();
    expect(screen.getByRole('status')).toHaveTextContent('¡Excelente!');
  });

  it('a message opening with praise hides the banner title', () => {
    render(<WordCountBlock block={{ type: 'word-count', items: [], successMessage: '¡Muy bien, lo lograste!' }} />);
    expect(screen.getByRole('status')).not.toHaveTextContent('¡Excelente!');
  });

  it.each([
    ['card', 'palabras completadas'],
    ['arrow', 'palabras completadas'],
    ['otro', 'letreros completados'],
  ])('variant %s counts %s', (variant, label) => {
    render(<WordCountBlock block={{ ...BLOCK, variant }} />);
    expect(progress()).toBe(`0 de 3 ${label}`);
  });

  it('card rows turn green when right; arrow rows read "phrase, Se repite, field, veces"', () => {
    const { container, unmount } = render(<WordCountBlock block={{ ...BLOCK, variant: 'card' }} />);
    expect(container.querySelector('[data-sign-layer]')).toBeNull();
    typeInto(1, '2');
    expect(container.querySelectorAll('[data-card]')[1]).toHaveClass('bg-success-light');
    expect(container.querySelectorAll('[data-card]')[0]).toHaveClass('bg-white');
    unmount();
    const arrow = render(<WordCountBlock block={{ ...BLOCK, variant: 'arrow' }} />);
    // The field stands in a box of its own in the row.
    const row = fields()[1].parentElement!.parentElement!;
    expect(row.textContent).toBe('mar marSe repite\u200bveces');
    expect(arrow.container.querySelectorAll('[data-arrow]')).toHaveLength(3);
  });
});
