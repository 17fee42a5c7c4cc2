// A wrong answer in the blocks that judge as the child types or draws leaves
// the try-again line, seen and said, not only a sound or a red mark; the next
// right answer takes it away. The line never names an answer.
import { act, fireEvent, render, screen } from '@testing-library/react';
import type { ReactElement } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { StatusRegion } from '../../shared/widgets/status-region';
import { installBlockAudio } from './test-audio';
import { CrosswordBlock } from '../crossword/crossword-block';
import { ImageFillLettersBlock } from '../image-fill-letters/image-fill-letters-block';
import { ImageSpellingBlock } from '../image-spelling/image-spelling-block';
import { MatchingPairsBlock } from '../matching-pairs/matching-pairs-block';
import { MatchingPairsArrowBlock } from '../matching-pairs/matching-pairs-arrow-block';
import { MatchingPairsLeftRightBlock } from '../matching-pairs/matching-pairs-left-right-block';
import { NewsQuestionMatchBlock } from '../news-question-match/news-question-match-block';
import { SignFillBlock } from '../sign-fill/sign-fill-block';
import { WordCountBlock } from '../word-count/word-count-block';
import { WordSearchBlock } from '../word-search/word-search-block';
import { WordSeparationBlock } from '../word-separation/word-separation-block';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
vi.mock('../../shared/widgets/shuffle', () => ({ shuffle: <T,>(items: T[]) => items.slice() }));
vi.mock('../matching-pairs/arrow-layer', () => ({
  ArrowLayer: ({ children }: { children: React.ReactNode }) => <div>{children}</div>,
  MatchArrow: () => null,
}));

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio();
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const press = (name: string) => fireEvent.click(screen.getByRole('button', { name }));
const type = (name: string, value: string, index = 0) =>
  fireEvent.change(screen.getAllByRole('textbox', { name })[index], { target: { value } });
const keyOn = (name: string, key: string) => fireEvent.keyDown(screen.getByRole('button', { name }), { key });
const line = () => document.querySelector('[data-verdict="wrong"]');
const region = () => document.querySelector('[data-status-region]');

interface Case {
  name: string;
  element: ReactElement;
  wrong: () => void;
  right: () => void;
}

const CASES: Case[] = [
  {
    name: 'word count: a wrong digit, then the right one',
    element: <WordCountBlock block={{ type: 'word-count', items: [{ phrase: 'sol sol', answer: 2 }, { phrase: 'mar', answer: 1 }] }} />,
    wrong: () => type('Cantidad de veces: sol sol', '5'),
    right: () => type('Cantidad de veces: mar', '1'),
  },
  {
    name: 'sign fill: a wrong letter, then a right one',
    element: <SignFillBlock block={{ type: 'sign-fill', items: [{ template: 'p_n', answers: ['a'] }, { template: 's_l', answers: ['o'] }] }} />,
    wrong: () => type('Letra 2 de p_n', 'x'),
    right: () => type('Letra 2 de s_l', 'o'),
  },
  {
    name: 'crossword: a wrong letter, then a right one',
    element: (
      <CrosswordBlock
        block={{ type: 'crossword', clues: [{ word: 'SOL', intersectIndex: 0 }, { word: 'OSO', intersectIndex: 1 }] }}
      />
    ),
    wrong: () => type('Letra 2 de la palabra 1', 'x'),
    right: () => type('Letra 3 de la palabra 1', 'l'),
  },
  {
    name: 'picture words: a wrong letter, then a right one',
    element: (
      <ImageFillLettersBlock
        block={{ type: 'image-fill-letters', items: [{ template: 'fl_r', answers: ['o'], imageSrc: '/flor.png' }, { template: 's_l', answers: ['o'], imageSrc: '/sol.png' }] }}
      />
    ),
    wrong: () => type('Letra 3 de fl_r', 'x'),
    right: () => type('Letra 2 de s_l', 'o'),
  },
  {
    name: 'image spelling: a wrong word, then a right one',
    element: <ImageSpellingBlock block={{ type: 'image-spelling', items: [{ word: 'oso' }, { word: 'sol' }] }} />,
    wrong: () => ['x', 'y', 'z'].forEach((l, i) => type(`Letra ${i + 1} de 3, palabra 1`, l)),
    right: () => ['s', 'o', 'l'].forEach((l, i) => type(`Letra ${i + 1} de 3, palabra 2`, l)),
  },
  {
    name: 'word separation: a wrong check, then another cut',
    element: <WordSeparationBlock block={{ type: 'word-separation', glued: 'elsol', correctWords: ['el', 'sol'] }} />,
    wrong: () => {
      press('Separar antes de o');
      press('Verificar');
    },
    right: () => {
      act(() => vi.advanceTimersByTime(5000));
      press('Separar antes de s');
    },
  },
  {
    name: 'word search: a wrong line, then a hidden word',
    element: (
      <WordSearchBlock
        block={{ type: 'word-search', grid: [['s', 'o', 'l'], ['a', 'b', 'c']], words: [{ word: 'sol', startRow: 0, startCol: 0, direction: 'horizontal' }] }}
      />
    ),
    wrong: () => {
      keyOn('Letra a, fila 2, columna 1', 'Enter');
      keyOn('Letra c, fila 2, columna 3', 'Enter');
    },
    right: () => {
      keyOn('Letra s, fila 1, columna 1', 'Enter');
      keyOn('Letra l, fila 1, columna 3', 'Enter');
    },
  },
  {
    name: 'matching cards: a wrong picture, then the right one',
    element: <MatchingPairsBlock block={{ type: 'matching-pairs', pairs: [{ left: 'el sol', right: 'sol' }, { left: 'la luna', right: 'luna' }] }} />,
    wrong: () => {
      press('Yo soy el sol');
      press('Seleccionar luna');
    },
    right: () => {
      act(() => vi.advanceTimersByTime(5000));
      press('Yo soy el sol');
      press('Seleccionar sol');
      act(() => vi.advanceTimersByTime(5000));
    },
  },
  {
    name: 'matching arrows: a wrong word, then the right one',
    element: (
      <MatchingPairsArrowBlock
        block={{ type: 'matching-pairs', variant: 'arrow', pairs: [{ left: 'gato', right: 'miau' }, { left: 'perro', right: 'guau' }] }}
      />
    ),
    wrong: () => {
      press('Seleccionar gato');
      press('Seleccionar palabra guau');
    },
    right: () => {
      act(() => vi.advanceTimersByTime(5000));
      press('Seleccionar gato');
      press('Seleccionar palabra miau');
    },
  },
  {
    name: 'left-right arrows: a wrong word, then the right one',
    element: (
      <MatchingPairsLeftRightBlock
        block={{ type: 'matching-pairs', variant: 'left-right', pairs: [{ left: 'pan', right: 'panadería' }, { left: 'pera', right: 'frutería' }] }}
      />
    ),
    wrong: () => {
      press('Seleccionar pan');
      press('Seleccionar frutería');
    },
    right: () => {
      act(() => vi.advanceTimersByTime(5000));
      press('Seleccionar pan');
      press('Seleccionar panadería');
    },
  },
  {
    name: 'news question arrows: a wrong answer, then the right one',
    element: (
      <NewsQuestionMatchBlock
        block={{
          type: 'news-question-match',
          questions: [{ question: '¿Qué pasó?', zoneId: 'q' }, { question: '¿Cuándo?', zoneId: 'c' }],
          zones: [{ id: 'q', text: 'Abrió la feria' }, { id: 'c', text: 'El lunes' }],
        }}
      />
    ),
    wrong: () => {
      press('¿Qué pasó?');
      press('Seleccionar El lunes');
    },
    right: () => {
      act(() => vi.advanceTimersByTime(5000));
      press('¿Qué pasó?');
      press('Seleccionar Abrió la feria');
    },
  },
];

describe('the try-again line of blocks judged as the child goes', () => {
  it.each(CASES)('$name', ({ element, wrong, right }) => {
    render(<StatusRegion>{element}</StatusRegion>);
    expect(line()).toBeNull();
    wrong();
    expect(line()).toHaveTextContent('¡Intenta de nuevo!');
    expect(line()).toHaveClass('text-error-dark');
    expect(region()).toHaveTextContent('¡Intenta de nuevo!');
    right();
    expect(line()).toBeNull();
    expect(region()).not.toHaveTextContent('Intenta');
  });
});

it('a second wrong answer in a row is said again and shakes the line anew', () => {
  render(
    <StatusRegion>
      <WordCountBlock block={{ type: 'word-count', items: [{ phrase: 'sol sol', answer: 2 }] }} />
    </StatusRegion>,
  );
  type('Cantidad de veces: sol sol', '5');
  const first = line();
  const before = region()?.textContent;
  act(() => vi.advanceTimersByTime(600));
  type('Cantidad de veces: sol sol', '7');
  expect(line()).not.toBe(first);
  expect(region()?.textContent).not.toBe(before);
  expect(region()?.textContent?.trim()).toBe('¡Intenta de nuevo!');
});

/** Presses a control the way a keyboard user does: it holds the focus first. */
const pressFocused = (name: string) => {
  const control = screen.getByRole('button', { name });
  control.focus();
  fireEvent.click(control);
};

describe('an arrow that locks the word it was drawn to keeps the focus in the block', () => {
  it.each([
    {
      name: 'matching arrows',
      element: <MatchingPairsArrowBlock block={{ type: 'matching-pairs', variant: 'arrow', pairs: [{ left: 'gato', right: 'miau' }, { left: 'perro', right: 'guau' }] }} />,
      first: 'Seleccionar gato', wrong: 'Seleccionar palabra guau', right: 'Seleccionar palabra miau', next: 'Seleccionar perro',
    },
    {
      name: 'left-right arrows',
      element: <MatchingPairsLeftRightBlock block={{ type: 'matching-pairs', variant: 'left-right', pairs: [{ left: 'pan', right: 'panadería' }, { left: 'pera', right: 'frutería' }] }} />,
      first: 'Seleccionar pan', wrong: 'Seleccionar frutería', right: 'Seleccionar panadería', next: 'Seleccionar pera',
    },
    {
      name: 'news question arrows',
      element: (
        <NewsQuestionMatchBlock
          block={{
            type: 'news-question-match',
            questions: [{ question: '¿Qué pasó?', zoneId: 'q' }, { question: '¿Cuándo?', zoneId: 'c' }],
            zones: [{ id: 'q', text: 'Abrió la feria' }, { id: 'c', text: 'El lunes' }],
          }}
        />
      ),
      first: '¿Qué pasó?', wrong: 'Seleccionar El lunes', right: 'Seleccionar Abrió la feria', next: '¿Cuándo?',
    },
  ])('$name: a miss gives it to the try-again line, a match to the next open item', ({ element, first, wrong, right, next }) => {
    render(<StatusRegion>{element}</StatusRegion>);
    pressFocused(first);
    pressFocused(wrong);
    expect(document.activeElement).toBe(line());
    act(() => vi.advanceTimersByTime(5000));
    pressFocused(first);
    pressFocused(right);
    expect(document.activeElement).toBe(screen.getByRole('button', { name: next }));
  });

  // On the line, under the cards, the next Tab left the block.
  it('matching cards: a miss keeps it on the card chosen, while the miss shows and after, the words shown', () => {
    render(<StatusRegion><MatchingPairsBlock block={{ type: 'matching-pairs', pairs: [{ left: 'el sol', right: 'sol' }, { left: 'la luna', right: 'luna' }] }} /></StatusRegion>);
    pressFocused('Yo soy el sol');
    pressFocused('Seleccionar luna');
    const chosen = screen.getByRole('button', { name: 'Seleccionar luna' });
    expect(document.activeElement).toBe(chosen);
    expect(line()).toHaveTextContent('¡Intenta de nuevo!');
    act(() => vi.advanceTimersByTime(600));
    expect(document.activeElement).toBe(chosen);
    expect(line()).toHaveTextContent('¡Intenta de nuevo!');
    pressFocused('Yo soy el sol');
    pressFocused('Seleccionar sol');
    // Once the cards have flown to their places, if they fly.
    act(() => vi.advanceTimersByTime(620));
    expect(document.activeElement).toBe(screen.getByRole('button', { name: /^Yo soy la luna/ }));
  });
});
