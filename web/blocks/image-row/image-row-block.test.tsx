import { render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { ImageRowBlock } from './image-row-block';

const pictures = (n: number) => Array.from({ length: n }, (_, i) => ({ src: `/p${i}.png`, alt: `Dibujo ${i}` }));

describe('ImageRowBlock', () => {
  it.each([
    [1, 'grid-cols-1'],
    [2, 'grid-cols-2'],
    [3, 'grid-cols-3'],
    [4, 'grid-cols-3'],
  ])('%i pictures lay out in %s, in order', (n, columns) => {
    const { container } = render(<ImageRowBlock block={{ type: 'image-row', images: pictures(n) }} />);
    expect(container.firstElementChild).toHaveClass(columns);
    const images = [...container.querySelectorAll('figure img')];
    expect(images.map((img) => img.getAttribute('src'))).toEqual(pictures(n).map((p) => p.src));
    expect(images.map((img) => img.getAttribute('alt'))).toEqual(pictures(n).map((p) => p.alt));
  });

  it('a picture without alt gets no alternative text; an empty list draws an empty grid', () => {
    const { container, rerender } = render(<ImageRowBlock block={{ type: 'image-row', images: [{ src: '/a.png' }] }} />);
    const img = container.querySelector('img')!;
    expect(img.hasAttribute('alt')).toBe(false);
    expect(img).toHaveAttribute('sizes', '(max-width: 640px) 33vw, 200px');
    rerender(<ImageRowBlock block={{ type: 'image-row', images: [] }} />);
    expect(container.firstElementChild).toHaveClass('grid');
    expect(container.querySelectorAll('figure')).toHaveLength(0);
  });
});
