import { act, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { markShown } from '../../shared/widgets/first-shown';
import { stubResizeObserver, type ResizeStandIn } from './test-resize-observer';
import { useMeasuredLayout } from './use-measured-layout';

// jsdom lays nothing out: the room the test gives the root, undefined while not laid out.
let room: number | undefined;
let renders = 0;
const decide = vi.fn(() => (room === undefined ? undefined : room >= 100));

/** Shows a wide part when there is room for it; the part's own size is watched too. */
function Wide({ parts = 1 }: { parts?: number }) {
  const [ref, wide] = useMeasuredLayout(false, (root: HTMLDivElement) => ({ boxes: [root, ...root.children], decide }), parts);
  renders++;
  return (
    <div ref={ref} data-testid="root">
      {Array.from({ length: parts }, (_, k) => (
        <span key={k}>part {k}</span>
      ))}
      {wide && <p>wide</p>}
    </div>
  );
}

let resized: ResizeStandIn;
beforeEach(() => {
  room = 50;
  renders = 0;
  decide.mockClear();
  resized = stubResizeObserver();
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const shownWide = () => screen.queryByText('wide') !== null;

describe('useMeasuredLayout', () => {
  it.each([
    { room: 200, wide: true },
    { room: 50, wide: false },
    { room: undefined, wide: false },
  ])('decides when attached, before any report (room $room: wide $wide)', (given) => {
    room = given.room;
    render(<Wide />);
    expect(shownWide()).toBe(given.wide);
    expect(decide).toHaveBeenCalledTimes(1);
  });

  it('decides again in the frame after a real change of size, and not for a size reported again', async () => {
    render(<Wide />);
    const [root, part] = resized.watched();
    expect([root, part]).toEqual([screen.getByTestId('root'), screen.getByText('part 0')]);
    await resized.report(undefined, 300);
    expect(decide).toHaveBeenCalledTimes(2);

    room = 200;
    await resized.report([part], 300);
    expect(decide).toHaveBeenCalledTimes(2);
    expect(shownWide()).toBe(false);
    await resized.report([root, part], 400);
    expect(decide).toHaveBeenCalledTimes(3);
    expect(shownWide()).toBe(true);

    // Not laid out for a moment (hidden, say): the last decision stands.
    room = undefined;
    await resized.report();
    expect(shownWide()).toBe(true);
  });

  it('renders once when the decision changes the layout: the new layout is measured, the same decision renders nothing', async () => {
    render(<Wide />);
    const [root] = resized.watched();
    room = 200;
    await resized.report([root], 300);
    expect(shownWide()).toBe(true);
    const after = renders;
    // The wide part made the root taller: the browser reports it.
    await resized.report([root], 310);
    expect(decide).toHaveBeenCalledTimes(3);
    expect(renders).toBe(after);
    // Nor does anything more happen in the frames after.
    await resized.report([]);
    await resized.report([]);
    expect(decide).toHaveBeenCalledTimes(3);
    expect(renders).toBe(after);
  });

  it('watches the new boxes when told to again, and stops watching when the root goes', () => {
    const { rerender, unmount } = render(<Wide parts={1} />);
    expect(resized.watched()).toHaveLength(2);
    rerender(<Wide parts={3} />);
    expect(resized.watched()).toEqual([screen.getByTestId('root'), ...screen.getAllByText(/^part/)]);
    unmount();
    expect(resized.watched()).toEqual([]);
  });

  it('decides again when the block holding it is first shown, though no size was reported', () => {
    // A skipped block's boxes may measure at the sizes they are shown at: no report comes.
    room = undefined;
    const { container, unmount } = render(
      <section>
        <Wide />
      </section>,
    );
    const other = document.body.appendChild(document.createElement('section'));
    room = 200;
    act(() => markShown(other));
    expect(shownWide()).toBe(false);
    act(() => markShown(container.firstElementChild!));
    expect(shownWide()).toBe(true);
    expect(container.firstElementChild).toHaveAttribute('data-shown');
    unmount();
    act(() => markShown(other));
    expect(decide).toHaveBeenCalledTimes(2);
    other.remove();
  });
});
