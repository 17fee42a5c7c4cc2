import { render, screen, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { CountCardGridBlock } from './count-card-grid-block';

const pictures = (card: HTMLElement) => within(card).queryByTestId('pictures');

describe('CountCardGridBlock', () => {
  it('draws each card with its numeral and its pictures in 2 or 3 columns', () => {
    const { container } = render(
      <CountCardGridBlock
        block={{
          type: 'count-card-grid',
          cards: [{ number: 6 }, { number: 7 }, { number: 5, count: 3, icon: 'star' }, { number: 0 }, { number: null }, { count: 4, icon: 'circle' }],
        }}
      />,
    );
    expect((container.firstElementChild as HTMLElement).style.gridTemplateColumns).toBe('repeat(3, minmax(0, 1fr))');
    const [six, seven, stars, zero, empty, noNumeral] = screen.getAllByTestId('count-card');
    expect(within(six).getByText('6')).toHaveClass('font-extrabold', 'text-blk-red-600');
    expect(within(six).getAllByTestId('chick')).toHaveLength(6);
    expect(pictures(six)!.style.gridTemplateColumns).toBe('repeat(2, 36px)');
    expect(within(seven).getAllByTestId('chick')).toHaveLength(7);
    expect(pictures(seven)!.style.gridTemplateColumns).toBe('repeat(3, 36px)');
    expect(within(stars).getByText('5')).toBeInTheDocument();
    expect(within(stars).getAllByTestId('star')).toHaveLength(3);
    expect(zero.textContent).toBe('0');
    expect(pictures(zero)).toBeNull();
    expect(empty.textContent).toBe('');
    expect(pictures(empty)).toBeNull();
    // No numeral: only the zero-width space that opens the pictures' line.
    expect(noNumeral.textContent).toBe('\u200b');
    expect(within(noNumeral).getAllByTestId('circle')).toHaveLength(4);
  });

  it('the pictures are hidden from assistive technology', () => {
    render(<CountCardGridBlock block={{ type: 'count-card-grid', cards: [{ number: 1 }] }} />);
    expect(screen.getByTestId('chick')).toHaveAttribute('aria-hidden', 'true');
    expect(screen.getByTestId('chick')).toHaveAttribute('width', '36');
  });
});
