import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { VowelHighlightBlock } from './vowel-highlight-block';
import { expectLocked } from '../shared/test-locked';
import { counterWords } from '../../shared/testing/counter';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio();
});
afterEach(() => {
  vi.useRealTimers();
});

const BLOCK: ContentBlock = {
  type: 'vowel-highlight',
  prompt: 'Toca las vocales.',
  words: ['sol', 'pingüino', 'la a', 'mí', 'sí'],
  wordAudioSrc: { sol: '/a/sol.mp3' },
};
const played = () => FakeAudio.created.map((a) => a.src);
const progress = () => counterWords();
const tick = (ms: number) => act(() => vi.advanceTimersByTime(ms));
const signTiles = (c: HTMLElement, w: number) =>
  Array.from(c.querySelectorAll('[data-sign-layer="frame"]')[w].querySelectorAll('button')) as HTMLButtonElement[];

describe('VowelHighlightBlock', () => {
  it('shows one sign per word, one tile per character, and a listen button only for words with a clip', () => {
    const { container } = render(<VowelHighlightBlock block={BLOCK} />);
    expect(progress()).toBe('0 de 8 vocales encontradas');
    expect(screen.getByText('Toca las vocales.')).toBeInTheDocument();
    expect(container.querySelectorAll('[data-sign-layer="frame"]')).toHaveLength(5);
    expect(signTiles(container, 2).map((t) => t.getAttribute('aria-label'))).toEqual(['Letra l', 'Letra a', 'Letra  ', 'Letra a']);
    expect(screen.getAllByRole('button', { name: /^Escuchar / })).toHaveLength(1);
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar sol' }));
    expect(played()).toEqual(['/a/sol.mp3']);
  });

  it('a vowel takes its word colour, locks and praises; the same letter in another word takes that word colour', () => {
    const { container } = render(<VowelHighlightBlock block={BLOCK} />);
    const firstI = signTiles(container, 1)[1];
    fireEvent.click(firstI);
    expectLocked(firstI);
    expect(firstI).toHaveAccessibleName('Letra i, es vocal');
    expect(firstI).toHaveStyle({ backgroundColor: 'var(--color-blk-amber-100)', color: 'var(--color-blk-amber-700)' });
    const fifth = signTiles(container, 4)[1];
    fireEvent.click(fifth);
    expect(fifth).toHaveStyle({ color: 'var(--color-blk-indigo-700)' });
    fireEvent.click(firstI);
    expect(played()).toEqual([FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE]);
    expect(progress()).toBe('2 de 8 vocales encontradas');
  });

  it.each([
    ['the ü', 1, 4],
    ['the space', 2, 2],
  ])('%s is a wrong tap that flashes for 400 ms', (_, w, c) => {
    const { container } = render(<VowelHighlightBlock block={BLOCK} />);
    const tile = signTiles(container, w)[c];
    fireEvent.click(tile);
    expect(tile).toHaveAttribute('data-tile-state', 'error');
    expect(tile).toHaveClass('border-error', 'bg-error-light', 'animate-[shake_0.3s_ease-in-out]');
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
    tick(399);
    expect(tile).toHaveAttribute('data-tile-state', 'error');
    tick(1);
    expect(tile).toHaveAttribute('data-tile-state', 'idle');
  });

  it('the last vowel plays the block success clip and shows the banner', () => {
    const { container } = render(
      <VowelHighlightBlock block={{ type: 'vowel-highlight', words: ['mi', 'tú'], successMessageAudioSrc: '/a/fin.mp3' }} />,
    );
    fireEvent.click(signTiles(container, 0)[1]);
    expect(screen.queryByRole('status')).toBeNull();
    fireEvent.click(signTiles(container, 1)[1]);
    expect(played()).toEqual([FEEDBACK_WELL_DONE, '/a/fin.mp3']);
    expect(screen.getByRole('status')).toHaveTextContent('¡Muy bien!¡Encontraste todas las vocales en los letreros!');
  });

  it('the reset clears found and wrong tiles, and the pending flash changes nothing after it', () => {
    const { container } = render(<VowelHighlightBlock block={BLOCK} />);
    fireEvent.click(signTiles(container, 0)[1]);
    fireEvent.click(signTiles(container, 0)[0]);
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(signTiles(container, 0).map((t) => t.getAttribute('data-tile-state'))).toEqual(['idle', 'idle', 'idle']);
    expect(progress()).toBe('0 de 8 vocales encontradas');
    fireEvent.click(signTiles(container, 0)[1]);
    tick(400);
    expect(signTiles(container, 0)[1]).toHaveAttribute('data-tile-state', 'found');
  });

  it('words without vowels are complete at once', () => {
    render(<VowelHighlightBlock block={{ type: 'vowel-highlight', words: ['pfff'] }} />);
    expect(progress()).toBe('0 de 0 vocales encontradas');
    expect(screen.getByText('¡Completado!')).toBeInTheDocument();
    expect(screen.getByRole('status')).toBeInTheDocument();
  });
});
