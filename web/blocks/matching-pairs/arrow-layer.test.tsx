import { act, fireEvent, render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { markShown } from '../../shared/widgets/first-shown';
import { ArrowLayer, DrawnArrow, LayerArrow, MatchArrow, ScaledArrow } from './arrow-layer';

describe('ArrowLayer', () => {
  it('draws an arrow between two elements named by id, in its colour, inside a clipping box', async () => {
    const { container } = render(
      <ArrowLayer>
        <div id="a">A</div>
        <div id="b">B</div>
        <MatchArrow startId="a" endId="b" startAnchor="bottom" endAnchor="top" color="var(--color-blk-cyan-500)" drawSeconds={0.3} />
      </ArrowLayer>,
    );
    await act(async () => {});
    expect(container.firstElementChild).toHaveClass('overflow-clip');
    const body = container.querySelector('svg path');
    expect(body).not.toBeNull();
    expect(body).toHaveAttribute('stroke', 'var(--color-blk-cyan-500)');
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
    rerender(layer(<MatchArrow startId="p" endId="w" startAnchor="bottom" endAnchor="top" color="var(--color-blk-indigo-500)" drawSeconds={0.3} />));
    await act(async () => {});
    const before = container.querySelector('svg path')!.getAttribute('d');
    place('w', 200, 100);
    await act(async () => {
      window.dispatchEvent(new Event('resize'));
    });
    expect(container.querySelector('svg path')!.getAttribute('d')).not.toBe(before);
  });
});

/** A stand-in for the browser's resize observer: the test reports sizes by hand. */
class FakeResizeObserver {
  static all: FakeResizeObserver[] = [];
  readonly watched = new Set<Element>();
  constructor(private readonly callback: ResizeObserverCallback) {
    FakeResizeObserver.all.push(this);
  }
  observe(el: Element) {
    this.watched.add(el);
    this.report([el]);
  }
  unobserve(el: Element) {
    this.watched.delete(el);
  }
  disconnect() {
    this.watched.clear();
  }
  report(els: Element[]) {
    const entries = els.map((target) => {
      const { width, height } = target.getBoundingClientRect();
      return { target, borderBoxSize: [{ inlineSize: width, blockSize: height }], contentRect: { width, height } };
    });
    this.callback(entries as unknown as ResizeObserverEntry[], this as unknown as ResizeObserver);
  }
}

describe('ArrowLayer when the boxes it joins change size without a re-render', () => {
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
    FakeResizeObserver.all = [];
  });

  const place = (id: string, x: number, y: number, width = 40) =>
    Object.assign(document.getElementById(id)!, {
      getBoundingClientRect: () => ({ x, y, left: x, top: y, right: x + width, bottom: y + 20, width, height: 20, toJSON: () => ({}) }),
    });
  const nextFrame = () => act(() => new Promise<void>((resolve) => requestAnimationFrame(() => resolve())));

  const drawnIn = <MatchArrow startId="p" endId="w" startAnchor="bottom" endAnchor="top" color="var(--color-blk-indigo-500)" drawSeconds={0.3} />;

  function renderJoined(arrow: ReactNode) {
    vi.stubGlobal('ResizeObserver', FakeResizeObserver);
    const layer = (children: ReactNode) => (
      <ArrowLayer>
        <div>
          <div id="p">P</div>
        </div>
        <div id="w">W</div>
        {children}
      </ArrowLayer>
    );
    const view = render(layer(null));
    place('p', 0, 0);
    place('w', 0, 100);
    if (arrow) view.rerender(layer(arrow));
    return view;
  }

  it('watches nothing while no arrow is drawn', async () => {
    renderJoined(null);
    await act(async () => {});
    expect(FakeResizeObserver.all.flatMap((o) => [...o.watched])).toEqual([]);
  });

  it.each([
    { kind: 'drawn-in', arrow: drawnIn },
    { kind: 'plain', arrow: <LayerArrow start="p" end="w" startAnchor="bottom" endAnchor="top" /> },
  ])('redraws a $kind arrow where its ends now are, once per frame, when a box it joins grows', async ({ arrow }) => {
    const { container } = renderJoined(arrow);
    await act(async () => {});
    // The redraw for the boxes' first sizes is done before this test's own change.
    await nextFrame();
    const [observer] = FakeResizeObserver.all;
    const p = document.getElementById('p')!;
    const w = document.getElementById('w')!;
    // The layer, both ends and the box around the start.
    expect(observer.watched).toEqual(new Set([container.firstElementChild, p, p.parentElement, w]));
    const path = () => container.querySelector('svg > path')!;
    const before = path().getAttribute('d');
    const animation = (path() as SVGPathElement).style.animation;

    const frames = vi.spyOn(window, 'requestAnimationFrame');
    place('w', 200, 100, 120);
    place('p', 0, 0, 60);
    observer.report([w]);
    observer.report([p]);
    expect(frames).toHaveBeenCalledTimes(1);
    await nextFrame();
    expect(path().getAttribute('d')).not.toBe(before);
    // Still the first drawing, not a new one.
    expect((path() as SVGPathElement).style.animation).toBe(animation);
  });

  it('watches the boxes of an arrow that is there from the first render', async () => {
    vi.stubGlobal('ResizeObserver', FakeResizeObserver);
    const { container } = render(
      <ArrowLayer>
        <div id="p">P</div>
        <div id="w">W</div>
        {drawnIn}
      </ArrowLayer>,
    );
    await act(async () => {});
    const [observer] = FakeResizeObserver.all;
    expect(observer.watched).toEqual(new Set([container.firstElementChild, document.getElementById('p'), document.getElementById('w')]));
  });

  it('does not redraw for a report of a size that did not change', async () => {
    const { container } = renderJoined(drawnIn);
    await act(async () => {});
    // The boxes' first sizes redraw once; the arrow looks at its ends once
    // more in the frame after, and finds them at rest.
    await nextFrame();
    await nextFrame();
    const [observer] = FakeResizeObserver.all;
    const before = container.querySelector('svg > path')!.getAttribute('d');
    const frames = vi.spyOn(window, 'requestAnimationFrame');
    place('w', 200, 100);
    observer.report([document.getElementById('w')!]);
    expect(frames).not.toHaveBeenCalled();
    await nextFrame();
    expect(container.querySelector('svg > path')!.getAttribute('d')).toBe(before);
  });

  it('redraws the arrow where its ends now are when its block is first shown, with no size reported', async () => {
    const { container } = renderJoined(drawnIn);
    await act(async () => {});
    await nextFrame();
    await nextFrame();
    const path = () => container.querySelector('svg > path')!.getAttribute('d');
    const before = path();
    // Laid out for the first time, the end stands elsewhere at the same size.
    place('w', 200, 100);
    act(() => markShown(container));
    await nextFrame();
    expect(path()).not.toBe(before);
  });

  it('keeps a drawn arrow drawn when it is redrawn, and stops watching once it is gone', async () => {
    const { container, rerender } = renderJoined(drawnIn);
    await act(async () => {});
    fireEvent(container.querySelector('svg > path')!, new Event('webkitAnimationEnd', { bubbles: true }));
    const [observer] = FakeResizeObserver.all;
    const before = container.querySelector('svg > path')!.getAttribute('d');
    place('w', 200, 100, 80);
    observer.report([document.getElementById('w')!]);
    await nextFrame();
    const path = container.querySelector('svg > path')!;
    expect(path.getAttribute('d')).not.toBe(before);
    expect(path).not.toHaveAttribute('pathLength');
    expect(container.querySelector('svg > g')).not.toHaveAttribute('opacity', '0');

    rerender(
      <ArrowLayer>
        <div id="w">W</div>
      </ArrowLayer>,
    );
    expect(observer.watched.size).toBe(0);
  });
});

function renderArrow(dashness?: { strokeLen: number; nonStrokeLen: number; animation: number }) {
  return render(
    <ArrowLayer>
      <div id="desde">Desde</div>
      <div id="hasta">Hasta</div>
      <DrawnArrow start="desde" end="hasta" color="red" showHead dashness={dashness} drawSeconds={0.3} />
    </ArrowLayer>,
  );
}

const line = (container: HTMLElement) => container.querySelector('svg > path')!;
const head = (container: HTMLElement) => container.querySelector('svg > g')!;

describe('DrawnArrow', () => {
  it.each([
    { kind: 'solid', dashness: undefined, after: '0 0', marching: false },
    { kind: 'dashed', dashness: { strokeLen: 5, nonStrokeLen: 2.5, animation: 1 }, after: '5 2.5', marching: true },
  ])('draws a $kind line in as one dash of the whole length, then shows its head and its own line', ({ dashness, after, marching }) => {
    const { container } = renderArrow(dashness);
    expect(line(container)).toHaveAttribute('pathLength', '1');
    expect(line(container)).toHaveAttribute('stroke-dasharray', '1 1');
    expect((line(container) as SVGPathElement).style.animation).toContain('arrow-draw 0.3s');
    expect(line(container).querySelector('animate')).toBeNull();
    expect(head(container)).toHaveAttribute('opacity', '0');

    // jsdom has no AnimationEvent, so React listens for the prefixed name.
    fireEvent(line(container), new Event('webkitAnimationEnd', { bubbles: true }));
    expect(line(container)).not.toHaveAttribute('pathLength');
    expect(line(container)).toHaveAttribute('stroke-dasharray', after);
    expect(head(container)).not.toHaveAttribute('opacity', '0');
    // The dashes run along the line once it is whole.
    const run = line(container).querySelector('animate');
    if (marching) expect(run).toHaveAttribute('attributeName', 'stroke-dashoffset');
    else expect(run).toBeNull();
  });
});

describe('an arrow whose end moves on every look (an animation around it)', () => {
  afterEach(() => vi.restoreAllMocks());

  it.each([
    { kind: 'layer', arrow: <LayerArrow start="s" end="e" startAnchor="bottom" endAnchor="top" /> },
    { kind: 'fixed', arrow: <ScaledArrow start="s" end="e" startAnchor="bottom" endAnchor="top" /> },
  ])('draws a $kind arrow without renders chaining on, and follows its end once it rests', async ({ arrow }) => {
    const layer = (children: ReactNode) => (
      <ArrowLayer>
        <div id="s">S</div>
        <div id="e">E</div>
        {children}
      </ArrowLayer>
    );
    const { container, rerender } = render(layer(null));
    const rect = (x: number, y: number) => ({ x, y, left: x, top: y, right: x + 40, bottom: y + 20, width: 40, height: 20, toJSON: () => ({}) });
    Object.assign(document.getElementById('s')!, { getBoundingClientRect: () => rect(0, 0) });
    let y = 100;
    let sliding = true;
    const looks = vi.fn(() => rect(0, sliding ? (y += 1) : y));
    Object.assign(document.getElementById('e')!, { getBoundingClientRect: looks });

    // One run of renders (no frame passes inside it) looks only a few times:
    // before, every look found the end moved and the renders chained on
    // until React gave up.
    rerender(layer(arrow));
    expect(looks.mock.calls.length).toBeLessThan(10);
    await act(async () => {});
    const drawn = container.querySelector('svg > path')!.getAttribute('d');

    // It comes to rest further on than where the arrow last looked.
    sliding = false;
    y += 50;
    const frame = () => act(() => new Promise<void>((resolve) => requestAnimationFrame(() => resolve())));
    const path = () => container.querySelector('svg > path')!.getAttribute('d');
    // Awaited as conditions, not counted in frames: under load a frame can pass before React draws,
    // and a loaded machine can take well over vitest's one second to get there.
    const patience = { timeout: 10_000 };
    await vi.waitFor(() => expect(path()).not.toBe(drawn), patience);
    await vi.waitFor(async () => {
      const looked = looks.mock.calls.length;
      await frame();
      await frame();
      expect(looks.mock.calls.length).toBe(looked);
    }, patience);
    // At rest, it stops looking.
    const seen = looks.mock.calls.length;
    const followed = path();
    await frame();
    await frame();
    await frame();
    expect(looks.mock.calls.length).toBe(seen);
    expect(path()).toBe(followed);
  });

  it('follows an end that slid for longer than it redraws for, once it rests', async () => {
    const { container } = render(
      <ArrowLayer>
        <div id="s">S</div>
        <div id="e">E</div>
        <LayerArrow start="s" end="e" startAnchor="bottom" endAnchor="top" />
      </ArrowLayer>,
    );
    const rect = (x: number, y: number) => ({ x, y, left: x, top: y, right: x + 40, bottom: y + 20, width: 40, height: 20, toJSON: () => ({}) });
    Object.assign(document.getElementById('s')!, { getBoundingClientRect: () => rect(0, 0) });
    let y = 100;
    let sliding = true;
    const looks = vi.fn(() => rect(0, sliding ? (y += 1) : y));
    Object.assign(document.getElementById('e')!, { getBoundingClientRect: looks });
    await act(async () => {});
    const path = () => container.querySelector('svg > path')?.getAttribute('d');
    // Past its redrawing frames (120, two seconds of sliding), it only looks.
    let frames = 0;
    const count = () => {
      frames += 1;
      if (frames < 150) requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
    await vi.waitFor(() => expect(frames).toBe(150), { timeout: 15_000, interval: 50 });
    const drawn = path();
    sliding = false;
    y += 50;
    await vi.waitFor(() => expect(path()).not.toBe(drawn), { timeout: 10_000 });
    // And at rest it stops looking.
    const frame = () => act(() => new Promise<void>((resolve) => requestAnimationFrame(() => resolve())));
    await frame();
    const seen = looks.mock.calls.length;
    await frame();
    await frame();
    expect(looks.mock.calls.length).toBe(seen);
  }, 30_000);
});
