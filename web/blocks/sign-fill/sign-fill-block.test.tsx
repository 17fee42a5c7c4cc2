import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { SignFillBlock } from './sign-fill-block';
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
  type: 'sign-fill',
  prompt: 'Completa los letreros.',
  items: [
    { template: 'pa_ad_rí_', answers: ['n', 'e', 'a'], audioSrc: '/a/panaderia.mp3' },
    { template: '_ol _ar', answers: ['S', 'm'] },
  ],
};
const fields = () => screen.getAllByRole('textbox', { name: /^Letra \d+ de / }) as HTMLInputElement[];
const typeInto = (i: number, value: string) => fireEvent.change(fields()[i], { target: { value } });
const played = () => FakeAudio.created.map((a) => a.src);
const progress = () => counterWords();
const tick = (ms = 0) => act(() => vi.advanceTimersByTime(ms));

describe('SignFillBlock', () => {
  it('shows each item on a sign, words apart, one field per gap, and a corner button named without gap marks', () => {
    const { container } = render(<SignFillBlock block={BLOCK} />);
    expect(progress()).toBe('0 de 5 letras completadas');
    expect(screen.getByText('Completa los letreros.')).toBeInTheDocument();
    expect(container.querySelectorAll('[data-sign-layer="frame"]')).toHaveLength(2);
    expect(fields()).toHaveLength(5);
    expect(fields()[0]).toHaveAttribute('maxlength', '1');
    const secondWords = container.querySelectorAll('[data-sign-layer="frame"]')[1].querySelectorAll('.whitespace-nowrap');
    expect(Array.from(secondWords).map((w) => w.textContent)).toEqual(['ol', 'ar']);
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar paadrí' }));
    expect(played()).toEqual(['/a/panaderia.mp3']);
  });

  it('a right letter in any case locks the gap in lower case, praises, and moves the focus across items at once', () => {
    render(<SignFillBlock block={BLOCK} />);
    typeInto(0, 'n');
    typeInto(1, 'e');
    fields()[2].focus();
    typeInto(2, 'A');
    expect(fields()[2]).toHaveValue('a');
    expectLocked(fields()[2]);
    expect(document.activeElement).toBe(fields()[3]);
    typeInto(3, 's');
    expect(fields()[3]).toHaveValue('s');
    expect(played()).toEqual([FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE]);
    expect(progress()).toBe('4 de 5 letras completadas');
  });

  it('a wrong letter shakes, tries again and is wiped after 500 ms', () => {
    render(<SignFillBlock block={BLOCK} />);
    typeInto(2, 'á');
    expect(fields()[2]).toHaveValue('á');
    expect(fields()[2]).toHaveClass('border-error', 'bg-error-light', 'animate-[shake_0.4s_ease-in-out]');
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
    tick(499);
    expect(fields()[2]).toHaveValue('á');
    tick(1);
    expect(fields()[2]).toHaveValue('');
    expect(fields()[2]).toHaveAttribute('data-status', 'idle');
  });

  it('the letter that completes the block plays its success clip, moves the focus nowhere and shows the banner', () => {
    render(<SignFillBlock block={{ ...BLOCK, successMessageAudioSrc: '/a/fin.mp3' }} />);
    [4, 1, 2, 3].forEach((i) => typeInto(i, ['n', 'e', 'a', 's', 'm'][i]));
    fields()[0].focus();
    typeInto(0, 'N');
    tick(0);
    expect(document.activeElement).toBe(fields()[0]);
    expect(played().at(-1)).toBe('/a/fin.mp3');
    expect(played().filter((src) => src === '/a/fin.mp3')).toHaveLength(1);
    expect(screen.getByRole('status')).toHaveTextContent('¡Excelente!¡Completaste todas las letras!');
  });

  it('a right letter in the last gap leaves earlier open gaps alone', () => {
    render(<SignFillBlock block={BLOCK} />);
    fields()[4].focus();
    typeInto(4, 'm');
    tick(0);
    expect(document.activeElement).toBe(fields()[4]);
  });

  it('reset empties every gap, focuses the first, and a pending wipe changes nothing', () => {
    render(<SignFillBlock block={BLOCK} />);
    typeInto(0, 'n');
    typeInto(1, 'x');
    fireEvent.click(screen.getByRole('button', { name: /Reiniciar/ }));
    expect(fields().map((f) => f.value)).toEqual(['', '', '', '', '']);
    tick(0);
    expect(document.activeElement).toBe(fields()[0]);
    typeInto(1, 'e');
    tick(500);
    expect(fields()[1]).toHaveAttribute('data-status', 'correct');
  });

  it('in the card variant an item without answers looks solved from the start and counts for nothing', () => {
    const { container } = render(
      <SignFillBlock
        block={{ type: 'sign-fill', variant: 'card', items: [{ template: 'sol', answers: [] }, { template: 'm_r', answers: ['a'] }] }}
      />,
    );
    expect(container.querySelector('[data-sign-layer]')).toBeNull();
    const cards = container.querySelectorAll('[data-card]');
    expect(cards[0]).toHaveClass('bg-success-light');
    expect(cards[1]).toHaveClass('bg-white');
    expect(progress()).toBe('0 de 1 letras completadas');
    typeInto(0, 'a');
    expect(cards[1]).toHaveClass('bg-success-light');
  });

  it('a mark without an answer stays a plain mark instead of borrowing the next item\'s letter', () => {
    render(<SignFillBlock block={{ type: 'sign-fill', items: [{ template: 'c_s_', answers: ['a'] }, { template: '_', answers: ['z'] }] }} />);
    expect(fields()).toHaveLength(2);
    expect(screen.getByText('_')).toBeInTheDocument();
    expect(progress()).toBe('0 de 2 letras completadas');
  });

  it('an empty list is complete at once', () => {
    render(<SignFillBlock block={{ type: 'sign-fill', items: [] }} />);
    expect(progress()).toBe('0 de 0 letras completadas');
    expect(screen.getByText('¡Completado!')).toBeInTheDocument();
    expect(screen.getByRole('status')).toHaveTextContent('¡Excelente!');
  });
});
