import { act, render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { describe, expect, it } from 'vitest';
import { ArrowLayer, MatchArrow } from './arrow-layer';

describe('ArrowLayer', () => {
  it('draws an arrow between two elements named by id, in its colour, inside a clipping box', async () => {
    const { container } = render(
      <ArrowLayer>
        <div id="a">A</div>
        <div id="b">B</div>
        <MatchArrow startId="a" endId="b" startAnchor="bottom" endAnchor="top" color="#06b6d4" drawSeconds={0.3} />
      </ArrowLayer>,
    );
    await act(async () => {});
    expect(container.firstElementChild).toHaveClass('overflow-clip');
    const body = container.querySelector('svg path');
    expect(body).not.toBeNull();
    expect(body).toHaveAttribute('stroke', '#06b6d4');
    expect(body).toHaveAttribute('stroke-width', '2.5');
  });

  it('moves the arrow with its ends when the window is resized', async () => {
    const place = (id: string, x: number, y: number) =>
      Object.assign(document.getElementById(id)!, {
        getBoundingClientRect: () => ({ x, y, left: x, top: y, right: x + 40, bottom: y + 20, width: 40, height: 20, toJSON: () => ({}) }),
      });
    const layer = (children: ReactNode) => (
      <ArrowLayer>
        <div id="p">P</div>
        <div id="w">W</div>
        {children}
      </ArrowLayer>
    );
    const { container, rerender } = render(layer(null));
    place('p', 0, 0);
    place('w', 0, 100);
    rerender(layer(<MatchArrow startId="p" endId="w" startAnchor="bottom" endAnchor="top" color="#6366f1" drawSeconds={0.3} />));
    await act(async () => {});
    const before = container.querySelector('svg path')!.getAttribute('d');
    place('w', 200, 100);
    await act(async () => {
      window.dispatchEvent(new Event('resize'));
    });
    expect(container.querySelector('svg path')!.getAttribute('d')).not.toBe(before);
  });
});
