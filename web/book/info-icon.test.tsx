import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { InfoIcon } from './info-icon';

describe('InfoIcon', () => {
  it('is a 48 px decoration drawn in the current colour on a 48 grid', () => {
    const { container } = render(<InfoIcon />);
    const svg = container.querySelector('svg')!;
    expect(svg).toHaveAttribute('viewBox', '0 0 48 48');
    expect(svg).toHaveAttribute('width', '48');
    expect(svg).toHaveAttribute('height', '48');
    expect(svg).toHaveAttribute('fill', 'currentColor');
    expect(svg).toHaveAttribute('aria-hidden', 'true');
    expect(svg.querySelector('path')).toHaveAttribute('fill-rule', 'evenodd');
  });

  it('passes size, class and title on to the icon', () => {
    render(<InfoIcon size={24} className="lg:h-7 lg:w-7" title="Información" />);
    const svg = screen.getByRole('img', { name: 'Información' });
    expect(svg).toHaveAttribute('width', '24');
    expect(svg).toHaveAttribute('height', '24');
    expect(svg).toHaveClass('lg:h-7', 'lg:w-7');
  });
});
