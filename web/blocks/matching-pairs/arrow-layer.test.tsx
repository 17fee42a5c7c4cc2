import { act, render } from '@testing-library/react';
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
    expect(container.firstElementChild).toHaveClass('overflow-hidden');
    const body = container.querySelector('svg path');
    expect(body).not.toBeNull();
    expect(body).toHaveAttribute('stroke', '#06b6d4');
    expect(body).toHaveAttribute('stroke-width', '2.5');
  });
});
