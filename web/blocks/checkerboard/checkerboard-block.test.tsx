import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { CheckerboardBlock } from './checkerboard-block';

describe('CheckerboardBlock', () => {
  it('a 3 × 3 board has five dark squares (corners and centre) and four light ones', () => {
    render(<CheckerboardBlock block={{ type: 'checkerboard', rows: 3, cols: 3 }} />);
    const board = screen.getByRole('img', { name: 'Tablero de 3 por 3 casillas' });
    const squares = Array.from(board.children).map((c) => c.getAttribute('data-testid'));
    expect(squares.filter((s) => s === 'dark-square')).toHaveLength(5);
    expect([0, 2, 4, 6, 8].every((i) => squares[i] === 'dark-square')).toBe(true);
    expect((board.children[0] as HTMLElement).style.backgroundColor).toBe('var(--color-blk-text-strong)');
    expect((board.children[1] as HTMLElement).style.backgroundColor).toBe('var(--color-blk-surface)');
  });

  it('a 2 × 5 board of 40 px squares is 200 by 80 px inside its border, with its caption under it', () => {
    render(<CheckerboardBlock block={{ type: 'checkerboard', rows: 2, cols: 5, cellSize: 40, caption: 'Cuenta las casillas' }} />);
    const board = screen.getByRole('img');
    expect(board.style.width).toBe('200px');
    expect(board.style.height).toBe('80px');
    expect(board.style.gridTemplateColumns).toBe('repeat(5, 40px)');
    expect(board).toHaveClass('box-content', 'border-2');
    expect(screen.getByText('Cuenta las casillas')).toHaveClass('italic', 'text-blk-text-soft');
  });

  it('without a size it draws no board', () => {
    render(<CheckerboardBlock block={{ type: 'checkerboard', cols: 4, caption: 'Sin filas' }} />);
    expect(screen.queryByRole('img')).toBeNull();
    expect(screen.getByText('Sin filas')).toBeInTheDocument();
  });
});
