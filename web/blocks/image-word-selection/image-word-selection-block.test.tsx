import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { AGAIN, StatusRegion } from '../../shared/widgets/status-region';
import { ImageWordSelectionBlock } from './image-word-selection-block';
import { expectLocked, expectUnlocked } from '../shared/test-locked';
import { counterWords } from '../../shared/testing/counter';

const spoken = vi.hoisted(() => [] as string[]);
vi.mock('../../shared/announce/announce', () => ({ announce: (text: string) => spoken.push(text) }));

beforeEach(() => {
  spoken.length = 0;
  vi.useFakeTimers();
  installBlockAudio({ frames: true });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const BLOCK: ContentBlock = {
  type: 'image-word-selection',
  prompt: 'Elige la palabra de cada dibujo.',
  promptAudioSrc: '/a/prompt.mp3',
  items: [
    { imageSrc: '/img/arbol.png', words: ['casa', 'arbol', 'árbol'], correctWord: 'árbol' },
    { imageSrc: '/img/sol.png', imageAlt: 'Un sol', words: ['sol', 'luna'], correctWord: 'sol' },
  ],
};

const word = (w: string) => screen.getByRole('button', { name: new RegExp(`^Seleccionar: ${w}(, incorrecta)?$`) });
const tap = (w: string) => fireEvent.click(word(w));
const cards = (container: HTMLElement) => [...container.querySelectorAll('[data-card]')];
const played = () => FakeAudio.created.map((a) => a.src);
const tick = (ms: number) => act(() => vi.advanceTimersByTime(ms));
const progress = () => counterWords();

describe('ImageWordSelectionBlock', () => {
  it('draws the counter, the plain prompt and each picture with its words in order', () => {
    render(<ImageWordSelectionBlock block={BLOCK} />);
    expect(progress()).toBe('0 de 2 palabras encontradas');
    expect(screen.getByText('Elige la palabra de cada dibujo.')).toHaveClass('font-semibold');
    expect(screen.queryByRole('button', { name: 'Escuchar instrucción' })).toBeNull();
    expect(screen.getAllByRole('img').map((i) => i.getAttribute('alt'))).toEqual(['árbol', 'Un sol']);
    expect(screen.getAllByRole('button', { name: /^Seleccionar/ }).map((b) => b.textContent)).toEqual([
      'casa',
      'arbol',
      'árbol',
      'sol',
      'luna',
    ]);
  });

  it('a wrong word shakes the card and tries again; 500 ms later the card is idle', () => {
    const { container } = render(<ImageWordSelectionBlock block={BLOCK} />);
    tap('casa');
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
    expect(cards(container)[0]).toHaveClass('animate-[shake_0.4s_ease-in-out]');
    tap('luna');
    tap('casa');
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN]);
    tick(499);
    expect(cards(container)[0]).toHaveClass('animate-[shake_0.4s_ease-in-out]');
    tick(1);
    expect(cards(container)[0]).not.toHaveClass('animate-[shake_0.4s_ease-in-out]');
    expectUnlocked(word('arbol'));
  });

  it('a wrong word is marked and told in words in its card, said each time, until the card\'s next choice', () => {
    const { container } = render(
      <StatusRegion>
        <ImageWordSelectionBlock block={BLOCK} />
      </StatusRegion>,
    );
    const told = (card: number) => cards(container)[card].querySelector('[data-verdict="wrong"]')?.textContent ?? null;
    tap('casa');
    tick(500);
    // The shake is over; the mark, the words and the name stay.
    expect(word('casa')).toHaveAccessibleName('Seleccionar: casa, incorrecta');
    expect(word('casa')).toHaveClass('bg-blk-wrong-soft', 'text-blk-wrong-strong');
    expect(word('casa').querySelector('[data-badge="x"]')).not.toBeNull();
    expect(told(0)).toBe('¡Intenta de nuevo!');
    expect(told(1)).toBeNull();
    tap('luna');
    expect(told(1)).toBe('¡Intenta de nuevo!');
    tap('casa');
    expect(spoken).toEqual(['¡Intenta de nuevo!', `¡Intenta de nuevo!${AGAIN}`, '¡Intenta de nuevo!']);
    // The right word takes the mark and the words away.
    tap('árbol');
    expect(told(0)).toBeNull();
    expect(word('casa')).toHaveAccessibleName('Seleccionar: casa');
    expect(word('casa').querySelector('[data-badge="x"]')).toBeNull();
    expect(told(1)).toBe('¡Intenta de nuevo!');
    tap('sol');
    expect(told(1)).toBeNull();
  });

  it('a right word, even without its accent, solves the card for good and keeps its badge after a pending wrong', () => {
    const { container } = render(<ImageWordSelectionBlock block={BLOCK} />);
    tap('casa');
    tap('arbol');
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE]);
    tick(500);
    expect(word('arbol')).toHaveClass('font-bold');
    expect(word('arbol').querySelector('[data-badge="check"]')).not.toBeNull();
    expectLocked(word('casa'));
    expectLocked(word('arbol'));
    expect(word('árbol')).toHaveClass('text-blk-text-soft');
    expect(cards(container)[0]).toHaveClass('bg-success-light');
    expect(progress()).toBe('1 de 2 palabras encontradas');
  });

  it('a right word that leaves a card open is told in words in its card, said once, until the next choice; the last leaves its words to the banner', () => {
    const { container } = render(
      <StatusRegion>
        <ImageWordSelectionBlock block={{ ...BLOCK, items: [...(BLOCK.items as object[]), { imageSrc: '/img/pan.png', words: ['pan', 'pez'], correctWord: 'pan' }] }} />
      </StatusRegion>,
    );
    const told = (card: number) => cards(container)[card].querySelector('[data-verdict="right"]')?.textContent ?? null;
    tap('arbol');
    expect(told(0)).toBe('¡Muy bien! «arbol» es la palabra correcta.');
    expect(spoken).toEqual(['¡Muy bien! «arbol» es la palabra correcta.']);
    // The words outlast the clip and the shake of another card's wrong word: they go at the next choice.
    tick(5000);
    expect(told(0)).not.toBeNull();
    tap('luna');
    expect(told(0)).toBeNull();
    tap('sol');
    expect(told(1)).toBe('¡Muy bien! «sol» es la palabra correcta.');
    tap('pan');
    expect(container.querySelector('[data-verdict="right"]')).toBeNull();
    expect(spoken.at(-1)).toBe('¡Muy bien! ¡Encontraste todas las palabras correctas!');
  });

  it.each([
    ['with its own clip', { successMessageAudioSrc: '/a/bravo.mp3', successMessage: 'Lo hiciste.' }, '/a/bravo.mp3', 'Lo hiciste.'],
    ['without one', {}, FEEDBACK_WELL_DONE, '¡Encontraste todas las palabras correctas!'],
  ])('the last card %s ends with the banner', (_name, extra, clip, message) => {
    render(<ImageWordSelectionBlock block={{ ...BLOCK, ...extra }} />);
    tap('sol');
    tap('árbol');
    expect(played()).toEqual([FEEDBACK_WELL_DONE, clip]);
    expect(screen.getByRole('status')).toHaveTextContent(`¡Muy bien!${message}`);
  });

  it('"Reiniciar" reopens every card silently', () => {
    render(<ImageWordSelectionBlock block={BLOCK} />);
    tap('sol');
    tap('árbol');
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(played()).toHaveLength(2);
    expect(progress()).toBe('0 de 2 palabras encontradas');
    expectUnlocked(word('sol'));
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('no items: 0 of 0 and the banner at once; malformed records do not fail', () => {
    render(<ImageWordSelectionBlock block={{ type: 'image-word-selection', items: [] }} />);
    expect(progress()).toBe('0 de 0 palabras encontradas');
    expect(screen.getByRole('status')).toBeInTheDocument();
    render(<ImageWordSelectionBlock block={{ type: 'image-word-selection', items: [{ imageSrc: '/x.png' }] }} />);
  });
});
