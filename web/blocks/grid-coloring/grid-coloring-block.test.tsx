import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/math-frame/logic';
import { GridColoringBlock } from './grid-coloring-block';
import { StatusRegion } from '../../shared/widgets/status-region';
import { installBlockAudio } from '../shared/test-audio';

beforeEach(() => {
  installBlockAudio();
});
afterEach(() => vi.unstubAllGlobals());

const BLOCK: ContentBlock = {
  type: 'grid-coloring',
  caption: 'Pinta la diagonal',
  rows: 2,
  cols: 3,
  targetCells: [[0, 0], [1, 1]],
  palette: ['#ff0000', '#0000ff'],
};

const clips = () => FakeAudio.created.map((a) => a.src);
// A painted cell's name goes on with its colour.
const cell = (r: number, c: number) => screen.getByRole('button', { name: new RegExp(`^Celda ${r},${c}(,|$)`) });
const swatch = (word: string) => screen.getByRole('button', { name: `Color ${word}` });
const check = () => fireEvent.click(screen.getByRole('button', { name: 'Verificar' }));

describe('GridColoringBlock', () => {
  it('draws the caption, the palette with the first colour selected and a white grid of rows × cols', () => {
    render(<GridColoringBlock block={BLOCK} />);
    expect(screen.getByText('Pinta la diagonal')).toHaveClass('font-semibold');
    expect(swatch('rojo')).toHaveAttribute('aria-pressed', 'true');
    expect(swatch('azul')).toHaveAttribute('aria-pressed', 'false');
    expect(screen.getAllByRole('button', { name: /^Celda/ })).toHaveLength(6);
    expect(cell(2, 3)).toHaveStyle({ backgroundColor: 'var(--color-blk-surface)' });
    expect(screen.getByRole('button', { name: 'Verificar' })).toBeEnabled();
  });

  it('says each cell as it is painted and cleared, as its name changes while it keeps the focus', () => {
    const { container } = render(<StatusRegion><GridColoringBlock block={BLOCK} /></StatusRegion>);
    const region = () => container.querySelector('[data-status-region]')?.textContent;
    fireEvent.click(cell(1, 1));
    expect(region()).toBe('Celda 1,1, rojo');
    fireEvent.click(cell(1, 1));
    expect(region()).toMatch(/^Celda 1,1, sin pintar/);
  });

  it('paints with the selected colour, clears with the same colour, repaints with another', () => {
    render(<GridColoringBlock block={BLOCK} />);
    fireEvent.click(cell(1, 1));
    expect(cell(1, 1)).toHaveStyle({ backgroundColor: '#ff0000' });
    // Told from a blank cell by its edge too, whatever its colour.
    expect(cell(1, 1)).toHaveClass('inset-ring-blk-paint-edge');
    expect(cell(1, 2).className).not.toMatch(/inset-ring/);
    fireEvent.click(swatch('azul'));
    expect(swatch('azul')).toHaveAttribute('aria-pressed', 'true');
    fireEvent.click(cell(1, 1));
    expect(cell(1, 1)).toHaveStyle({ backgroundColor: '#0000ff' });
    fireEvent.click(cell(1, 1));
    expect(cell(1, 1)).toHaveStyle({ backgroundColor: 'var(--color-blk-surface)' });
    expect(cell(1, 1).className).not.toMatch(/inset-ring/);
  });

  it('a wrong check plays try again and keeps the colours; a right one solves, locks and removes the button', () => {
    render(<GridColoringBlock block={BLOCK} />);
    fireEvent.click(cell(1, 1));
    check();
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN]);
    expect(cell(1, 1)).toHaveStyle({ backgroundColor: '#ff0000' });
    expect(screen.queryByRole('status')).toBeNull();
    fireEvent.click(swatch('azul'));
    fireEvent.click(cell(2, 2));
    check();
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE]);
    expect(screen.getByRole('status')).toHaveTextContent('¡Excelente!');
    expect(screen.queryByRole('button', { name: 'Verificar' })).toBeNull();
    for (const c of screen.getAllByRole('button', { name: /^Celda/ })) expect(c).toBeDisabled();
    expect(swatch('rojo')).toBeEnabled();
  });

  it('free colouring solves at once without a feedback clip, but plays the success clip', () => {
    render(<GridColoringBlock block={{ type: 'grid-coloring', rows: 1, cols: 1, successMessageAudioSrc: '/bravo.mp3' }} />);
    expect(swatch('amarillo')).toHaveAttribute('aria-pressed', 'true');
    check();
    expect(clips()).toEqual(['/bravo.mp3']);
    expect(screen.getByRole('status')).toHaveTextContent('¡Excelente!');
  });

  it('an empty target list asks for a blank grid: a painted cell is wrong, with its clip', () => {
    render(<GridColoringBlock block={{ type: 'grid-coloring', rows: 1, cols: 2, targetCells: [] }} />);
    fireEvent.click(cell(1, 1));
    check();
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN]);
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('a count target: any cells of the right number, with the record\'s message', () => {
    render(<GridColoringBlock block={{ type: 'grid-coloring', rows: 2, cols: 2, expectedCount: 2, successMessage: '¡Dos!' }} />);
    fireEvent.click(cell(1, 2));
    fireEvent.click(cell(2, 1));
    check();
    expect(clips()).toEqual([FEEDBACK_WELL_DONE]);
    expect(screen.getByRole('status')).toHaveTextContent('¡Dos!');
  });

  it.each([
    {
      what: 'painted, repainted and cleared',
      block: { ...BLOCK, cols: 2 },
      steps: [['Celda 1,1'], ['Color azul', 'Celda 1,2'], ['Celda 1,1'], ['Celda 1,1']],
      names: [['Celda 1,1, rojo', 'Celda 1,2'], ['Celda 1,1, rojo', 'Celda 1,2, azul'], ['Celda 1,1, azul', 'Celda 1,2, azul'], ['Celda 1,1', 'Celda 1,2, azul']],
    },
    {
      what: 'the default colours, by the theme role',
      block: { type: 'grid-coloring', rows: 1, cols: 2 },
      steps: [['Celda 1,2']],
      names: [['Celda 1,1', 'Celda 1,2, amarillo']],
    },
    {
      what: 'two shades of one colour, numbered as their swatches',
      block: { ...BLOCK, cols: 2, palette: ['#ff0000', '#cc0000'] },
      steps: [['Color rojo 2', 'Celda 1,1']],
      names: [['Celda 1,1, rojo 2', 'Celda 1,2']],
    },
  ] satisfies { what: string; block: ContentBlock; steps: string[][]; names: string[][] }[])(
    'a cell says its painted colour in its swatch\'s word: $what',
    ({ block, steps, names }) => {
      render(<GridColoringBlock block={block} />);
      steps.forEach((presses, i) => {
        for (const name of presses) fireEvent.click(screen.getByRole('button', { name: new RegExp(`^${name}(,|$)`) }));
        expect(screen.getAllByRole('button', { name: /^Celda 1,/ }).map((c) => c.getAttribute('aria-label'))).toEqual(names[i]);
      });
    },
  );

  it('is one Tab stop, a named grid of rows, whose arrows move the focus and whose Enter paints', () => {
    render(<GridColoringBlock block={BLOCK} />);
    const grid = screen.getByRole('grid', { name: 'Pinta la diagonal' });
    expect(screen.getAllByRole('row')).toHaveLength(2);
    expect(screen.getAllByRole('gridcell')).toHaveLength(6);
    const stops = () => screen.getAllByRole('button', { name: /^Celda/ }).filter((c) => c.tabIndex === 0);
    expect(stops()).toEqual([cell(1, 1)]);
    cell(1, 1).focus();
    for (const key of ['ArrowRight', 'ArrowDown', 'ArrowDown', 'ArrowRight', 'ArrowRight']) fireEvent.keyDown(document.activeElement!, { key });
    // Stopped at the grid's last row and column.
    expect(document.activeElement).toBe(cell(2, 3));
    expect(stops()).toEqual([cell(2, 3)]);
    fireEvent.keyDown(grid, { key: 'Home' });
    expect(document.activeElement).toBe(cell(2, 1));
    fireEvent.click(document.activeElement!);
    expect(cell(2, 1)).toHaveAttribute('aria-label', 'Celda 2,1, rojo');
    // A key the grid does not use goes on its way.
    expect(fireEvent.keyDown(grid, { key: 'a' })).toBe(true);
  });
});
