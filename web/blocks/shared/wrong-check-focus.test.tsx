// A wrong check that takes its "Verificar" away keeps the keyboard in the
// block: the verdict it draws takes the focus, and a verdict shown for a
// moment only hands it, as it goes, to where the child answers again, never
// to the block's first control (a listen button, "Reiniciar") or past it.
import { act, fireEvent, render, screen } from '@testing-library/react';
import type { ReactElement } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { DragDropBlock } from '../drag-drop/drag-drop-block';
import { ImageSelectionBlock } from '../image-selection/image-selection-block';
import { NameSelectionBlock } from '../name-selection/name-selection-block';
import { NewsPartsFillBlock } from '../news-parts-fill/news-parts-fill-block';
import { ShoppingListSelectionBlock } from '../shopping-list-selection/shopping-list-selection-block';
import { SignOrderingBlock } from '../sign-ordering/sign-ordering-block';
import { SAMPLES } from './test-block-samples';
import { installBlockAudio } from './test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
vi.mock('react-xarrows', () => ({
  default: () => null,
  Xwrapper: ({ children }: { children: React.ReactNode }) => <>{children}</>,
}));

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio({ frames: true });
  // Shuffles draw the same every time: tiles placed in pool order are in the wrong order.
  vi.spyOn(Math, 'random').mockReturnValue(0);
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const press = (name: string | RegExp) => fireEvent.click(screen.getAllByRole('button', { name })[0]);
const played = () => FakeAudio.created.map((a) => a.src);
const names = { names: ['Ana', 'Beto', 'Alba', 'Carla'], correctAnswers: ['Ana', 'Alba'], selectCount: 2, nameAudio: { Beto: '/beto.mp3' } };

interface Case {
  name: string;
  element: ReactElement;
  /** Answers wrong, up to a "Verificar" ready to press. */
  answer: () => void;
  check: string;
  /** How long the wrong answer shows; 0 when it stays. */
  shownMs: number;
  /** Where the keyboard is once it is over: the verdict itself, or the control this finds. */
  then: 'verdict' | (() => HTMLElement);
}

const CASES: Case[] = [
  ...(['chips', 'radio'] as const).map((variant) => ({
    name: `name selection, ${variant}: to the first name still open, unspoken (the right one found stays locked)`,
    element: <NameSelectionBlock block={{ type: 'name-selection', prompt: '¿Cuáles empiezan con A?', promptAudioSrc: '/p.mp3', variant, ...names }} />,
    answer: () => ['Seleccionar Ana', 'Seleccionar Beto'].forEach(press),
    check: 'Verificar',
    shownMs: 1500,
    then: () => screen.getByRole('button', { name: 'Seleccionar Beto' }),
  })),
  {
    name: 'image selection: to the first picture once the picks are emptied, the words staying',
    element: <ImageSelectionBlock block={{ ...SAMPLES['image-selection'], promptAudioSrc: '/p.mp3' }} />,
    answer: () => press('Seleccionar perro'),
    check: 'Verificar',
    shownMs: 1800,
    then: () => screen.getByRole('button', { name: 'Seleccionar gato' }),
  },
  {
    name: 'letter ordering: to the first tile of the pool, past "Reiniciar"',
    element: <DragDropBlock block={{ type: 'drag-drop', prompt: 'Ordena', items: ['s', 'o', 'l'], correctOrder: ['s', 'o', 'l'] }} />,
    answer: () => [1, 2, 3].forEach(() => press(/^Seleccionar /)),
    check: 'Verificar',
    shownMs: 1200,
    then: () => screen.getAllByRole('button', { name: /^Seleccionar / })[0],
  },
  {
    name: 'sign ordering: to the first sign back on the pile, past "Reiniciar"',
    element: <SignOrderingBlock block={{ ...SAMPLES['sign-ordering'], items: [{ phrase: 'casa', sortValue: 4 }, { phrase: 'sol', sortValue: 3 }] }} />,
    answer: () => ['Seleccionar letrero: casa', 'Seleccionar letrero: sol'].forEach(press),
    check: 'Verificar orden',
    shownMs: 1400,
    then: () => screen.getAllByRole('button', { name: /^Seleccionar letrero/ })[0],
  },
  {
    name: 'shopping list: the try-again line keeps it, as it stays',
    element: <ShoppingListSelectionBlock block={SAMPLES['shopping-list-selection']} />,
    answer: () => press('Marcar leche'),
    check: 'Verificar',
    shownMs: 1500,
    then: 'verdict',
  },
  {
    name: 'news parts: the hint keeps it, as the check is final until "Reiniciar actividad"',
    element: <NewsPartsFillBlock block={SAMPLES['news-parts-fill']} />,
    answer: () => fireEvent.change(screen.getByRole('textbox'), { target: { value: 'hora' } }),
    check: 'Verificar respuestas',
    shownMs: 0,
    then: 'verdict',
  },
];

describe('the keyboard after a wrong check that hides "Verificar"', () => {
  it.each(CASES)('$name', ({ element, answer, check, shownMs, then }) => {
    // In its wrapper, as the page draws it.
    render(<div data-block-type="">{element}</div>);
    answer();
    const button = screen.getByRole('button', { name: check });
    button.focus();
    fireEvent.click(button);
    const verdict = document.activeElement as HTMLElement;
    expect(button.isConnected).toBe(false);
    expect(verdict.closest('[data-block-type]'), 'the keyboard fell out of the block').not.toBeNull();
    expect(verdict.tabIndex).toBe(-1);
    expect(verdict).toHaveTextContent(/Inténtalo de nuevo|Intenta de nuevo|Revisa/);
    const said = played().length;
    act(() => vi.advanceTimersByTime(shownMs));
    expect(document.activeElement).toBe(then === 'verdict' ? verdict : then());
    // The move says nothing of its own over the try-again voice.
    expect(played()).toHaveLength(said);
  });

  it('a focus the child moved while the wrong answer showed stays where it went', () => {
    render(<div data-block-type=""><NameSelectionBlock block={{ type: 'name-selection', prompt: '¿Cuáles?', ...names }} /></div>);
    ['Seleccionar Ana', 'Seleccionar Beto'].forEach(press);
    screen.getByRole('button', { name: 'Verificar' }).focus();
    press('Verificar');
    const found = screen.getByRole('button', { name: 'Seleccionar Ana' });
    found.focus();
    act(() => vi.advanceTimersByTime(1500));
    expect(document.activeElement).toBe(found);
  });
});
