// A wrong check of picks or an order: its marks go on the block's own timer,
// its words stay in view, said, until the child's next move.
import { act, fireEvent, render, screen } from '@testing-library/react';
import type { ReactElement } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { StatusRegion } from '../../shared/widgets/status-region';
import { ImageSelectionBlock } from '../image-selection/image-selection-block';
import { NameSelectionBlock } from '../name-selection/name-selection-block';
import { SignOrderingBlock } from '../sign-ordering/sign-ordering-block';
import { installBlockAudio } from './test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
vi.mock('../../data/host', () => import('../../shared/testing/heard-words'));
import { invoke, said } from '../../shared/testing/heard-words';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio({ frames: true });
  invoke.mockReset();
  // Shuffles leave the order as it is.
  vi.spyOn(Math, 'random').mockReturnValue(0.999);
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const press = (name: string) => fireEvent.click(screen.getByRole('button', { name }));
const line = () => document.querySelector('[data-verdict="wrong"]');
const tick = (ms: number) => act(() => vi.advanceTimersByTime(ms));
const names = { type: 'name-selection', prompt: '¿Cuáles empiezan con A?', names: ['Ana', 'Beto', 'Alba'], correctAnswers: ['Ana', 'Alba'] };
const signs = { type: 'sign-ordering', items: [{ phrase: 'ventana', sortValue: 7 }, { phrase: 'sol', sortValue: 3 }] };

interface Case {
  name: string;
  element: ReactElement;
  /** Answers wrong, the check included. */
  miss: () => void;
  /** How long the marks of the miss last. */
  marksMs: number;
  /** Whether the marks are on screen. */
  marked: () => boolean;
  /** The child's next move. */
  move: () => void;
}

const CASES: Case[] = [
  {
    name: 'picture choice: the picks emptied at 1.8 s, the words until the next pick',
    element: <ImageSelectionBlock block={{ type: 'image-selection', prompt: '¿Cuál es un gato?', options: [{ label: 'gato', imageSrc: '/g.png' }, { label: 'perro', imageSrc: '/p.png' }], correctAnswers: ['gato'] }} />,
    miss: () => ['Seleccionar perro', 'Verificar'].forEach(press),
    marksMs: 1800,
    marked: () => screen.queryByRole('button', { name: 'Deseleccionar perro' }) !== null,
    move: () => press('Seleccionar gato'),
  },
  ...(['chips', 'radio'] as const).map((variant) => ({
    name: `name selection, ${variant}: the red name for 1.5 s, the words until the next pick`,
    element: <NameSelectionBlock block={{ ...names, variant }} />,
    miss: () => ['Seleccionar Ana', 'Seleccionar Beto', 'Verificar'].forEach(press),
    marksMs: 1500,
    marked: () => /shake/.test(screen.getByRole('button', { name: 'Seleccionar Beto' }).className),
    move: () => press('Seleccionar Alba'),
  })),
  {
    name: 'sign ordering: the pile hidden for 1.4 s, the words until the next sign is placed',
    element: <SignOrderingBlock block={signs} />,
    miss: () => ['Seleccionar letrero: ventana', 'Seleccionar letrero: sol', 'Verificar orden'].forEach(press),
    marksMs: 1400,
    marked: () => document.querySelector('[data-pile]') === null,
    move: () => press('Seleccionar letrero: sol'),
  },
  {
    name: 'sign ordering: "Reiniciar" is a move too',
    element: <SignOrderingBlock block={{ ...signs, items: [...signs.items, { phrase: 'mar', sortValue: 3 }] }} />,
    // "sol" and "mar" weigh the same: "mar" stays, right, in the second slot, and "Reiniciar" with it.
    miss: () => ['Seleccionar letrero: ventana', 'Seleccionar letrero: mar', 'Seleccionar letrero: sol', 'Verificar orden'].forEach(press),
    marksMs: 1400,
    marked: () => document.querySelector('[data-pile]') === null,
    move: () => press('Reiniciar'),
  },
];

describe('the words of a wrong check outlast its marks', () => {
  it.each(CASES)('$name', ({ element, miss, marksMs, marked, move }) => {
    render(<StatusRegion>{element}</StatusRegion>);
    miss();
    expect(line()).toBeInTheDocument();
    expect(marked()).toBe(true);
    expect(said()).toEqual(['¡Inténtalo de nuevo!']);
    tick(marksMs);
    expect(marked()).toBe(false);
    // A child who cannot hear the try-again voice, or reads slowly, still finds the words.
    tick(60_000);
    expect(line()).toBeInTheDocument();
    expect(document.querySelector('[data-status-region]')).toHaveTextContent('¡Inténtalo de nuevo!');
    move();
    expect(line()).toBeNull();
    expect(document.querySelector('[data-status-region]')).toHaveTextContent('');
  });

  it('a second wrong tap on a one-answer list, with the words still shown, says them again', () => {
    render(
      <StatusRegion>
        <NameSelectionBlock block={{ ...names, variant: 'radio', correctAnswers: ['Ana'] }} />
      </StatusRegion>,
    );
    press('Seleccionar Beto');
    tick(1500);
    press('Seleccionar Alba');
    expect(line()).toBeInTheDocument();
    expect(said()).toEqual(['¡Inténtalo de nuevo!', '¡Inténtalo de nuevo!']);
  });
});
