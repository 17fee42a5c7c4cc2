import { render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { PlayCircleIcon } from './play-circle-icon';

describe('PlayCircleIcon', () => {
  it('is a 41 × 41 decoration in the text colour that takes the given properties', () => {
    const { container } = render(<PlayCircleIcon className="h-6" style={{ transform: 'rotate(90deg)' }} />);
    const svg = container.querySelector('svg')!;
    expect(svg).toHaveAttribute('viewBox', '0 0 41 41');
    expect(svg).toHaveAttribute('width', '41');
    expect(svg).toHaveAttribute('aria-hidden', 'true');
    expect(svg).toHaveClass('h-6');
    expect(svg.style.transform).toBe('rotate(90deg)');
    const ring = svg.querySelector('circle')!;
    expect([ring.getAttribute('cx'), ring.getAttribute('cy'), ring.getAttribute('stroke')]).toEqual(['20.5', '21', 'currentColor']);
  });
});
