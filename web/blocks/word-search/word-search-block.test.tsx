import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { WordSearchBlock } from './word-search-block';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio();
});
afterEach(() => vi.useRealTimers());

const BLOCK: ContentBlock = {
  type: 'word-search',
  prompt: 'Busca las palabras.',
  listTitle: 'Palabras',
  grid: [
    ['s', 'o', 'l', 'x'],
    ['a', 'n', 'a', 'x'],
    ['x', 'x', 'x', 'x'],
  ],
  words: [
    { word: 'sol', startRow: 0, startCol: 0, direction: 'horizontal' },
    { word: 'Ana', startRow: 1, startCol: 0, direction: 'horizontal' },
  ],
  successMessage: 'Encontraste todas.',
};
const cell = (r: number, c: number) => document.querySelector(`[data-cell="${r}-${c}"]`) as HTMLElement;
const panel = () => document.querySelector('[data-grid-panel]') as HTMLElement;
// React follows pointer enter through "pointerover".
const drag = (from: [number, number], to: [number, number]) => {
  fireEvent.pointerDown(cell(...from));
  fireEvent.pointerOver(cell(...to));
  fireEvent.pointerUp(panel());
};
const played = () => FakeAudio.created.map((a) => a.src);
const tick = (ms = 0) => act(() => vi.advanceTimersByTime(ms));

describe('WordSearchBlock', () => {
  it('draws the grid with labelled cells and the titled list', () => {
    render(<WordSearchBlock block={BLOCK} />);
    expect(cell(1, 2)).toHaveAccessibleName('Letra a, fila 2, columna 3');
    expect(screen.getByRole('heading', { name: 'Palabras' })).toBeInTheDocument();
    expect(screen.getByText('Busca las palabras.')).toBeInTheDocument();
  });

  it('a backwards drag finds a word: green cells, struck off, message for 2 s', () => {
    render(<WordSearchBlock block={BLOCK} />);
    drag([0, 2], [0, 0]);
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    expect(cell(0, 0)).toHaveClass('bg-success-light', 'inset-ring-blk-right');
    expect(screen.getAllByRole('listitem')[0]).toHaveClass('line-through');
    expect(screen.getAllByRole('listitem')[1]).not.toHaveClass('line-through');
    expect(screen.getByRole('status')).toHaveTextContent('¡Muy bien! Encontraste sol');
    tick(2000);
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('shows the selection while dragging and keeps it off-line', () => {
    render(<WordSearchBlock block={BLOCK} />);
    fireEvent.pointerDown(cell(0, 0));
    fireEvent.pointerOver(cell(0, 2));
    fireEvent.pointerOver(cell(1, 2));
    expect(cell(0, 1)).toHaveClass('bg-blk-blue-200', 'inset-ring-blk-accent');
    expect(cell(1, 2)).not.toHaveClass('bg-blk-blue-200');
    expect(cell(1, 2).className).not.toMatch(/inset-ring/);
    fireEvent.pointerLeave(panel());
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    expect(cell(0, 1)).not.toHaveClass('bg-blk-blue-200');
  });

  it('a wrong drag shakes and tries again; a tap is silent; a found word again is wrong', () => {
    render(<WordSearchBlock block={BLOCK} />);
    fireEvent.pointerDown(cell(2, 0));
    fireEvent.pointerUp(panel());
    expect(played()).toEqual([]);
    drag([0, 0], [0, 2]);
    drag([0, 0], [0, 2]);
    expect(played()).toEqual([FEEDBACK_WELL_DONE, FEEDBACK_TRY_AGAIN]);
    expect(panel()).toHaveClass('animate-[shake_0.4s_ease-in-out]');
    tick(500);
    expect(panel()).not.toHaveClass('animate-[shake_0.4s_ease-in-out]');
  });

  it('the last word plays the block clip and shows the banner; two finds share one message timer', () => {
    render(<WordSearchBlock block={{ ...BLOCK, successMessageAudioSrc: '/a/fin.mp3' }} />);
    drag([0, 0], [0, 2]);
    tick(1000);
    drag([1, 0], [1, 2]);
    expect(played()).toEqual([FEEDBACK_WELL_DONE, '/a/fin.mp3']);
    expect(screen.getAllByRole('status')[0]).toHaveTextContent('Encontraste Ana');
    tick(1000);
    expect(screen.queryByText(/Encontraste Ana/)).toBeNull();
    expect(screen.getByRole('status')).toHaveTextContent('¡Muy bien!Encontraste todas.');
  });

  it('draws an empty record without failing and never finishes', () => {
    render(<WordSearchBlock block={{ type: 'word-search', grid: [['a', 'b']], words: [], successMessage: 'x' }} />);
    drag([0, 0], [0, 1]);
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
    expect(screen.queryByRole('status')).toBeNull();
  });
  it('from the keyboard: arrows walk the grid, Enter on the first and the last letter checks the line', () => {
    render(<WordSearchBlock block={BLOCK} />);
    cell(0, 0).focus();
    fireEvent.keyDown(cell(0, 0), { key: 'Enter' });
    expect(cell(0, 0)).toHaveAttribute('aria-pressed', 'true');
    fireEvent.keyDown(cell(0, 0), { key: 'ArrowRight' });
    expect(document.activeElement).toBe(cell(0, 1));
    fireEvent.keyDown(cell(0, 1), { key: 'ArrowRight' });
    expect(cell(0, 1)).toHaveAttribute('aria-pressed', 'true');
    fireEvent.keyDown(cell(0, 2), { key: ' ' });
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    expect(screen.getByRole('status')).toHaveTextContent('¡Muy bien! Encontraste sol');

    fireEvent.keyDown(cell(1, 0), { key: 'Enter' });
    fireEvent.keyDown(cell(2, 1), { key: 'Enter' });
    expect(played()).toEqual([FEEDBACK_WELL_DONE, FEEDBACK_TRY_AGAIN]);
    expect(panel().className).toContain('shake');
    // Escape lets go of a first letter; the edge of the grid stops the arrows.
    fireEvent.keyDown(cell(2, 3), { key: 'Enter' });
    fireEvent.keyDown(cell(2, 3), { key: 'Escape' });
    expect(cell(2, 3)).toHaveAttribute('aria-pressed', 'false');
    cell(2, 3).focus();
    fireEvent.keyDown(cell(2, 3), { key: 'ArrowDown' });
    expect(document.activeElement).toBe(cell(2, 3));
  });
});
