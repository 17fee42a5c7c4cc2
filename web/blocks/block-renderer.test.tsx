import { render, screen } from '@testing-library/react';
import { beforeAll, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../data/document-types';

vi.mock('../data/accessibility-store', () => import('../shared/widgets/test-accessibility-store'));
import { BlockRenderer, blockComponentFor } from './block-renderer';
import { blockRegistry } from './registry';
import { BLOCK_TYPE_IDS } from './shared/block-types';
import { SAMPLES } from './shared/test-block-samples';
import { loadAllBlockTypes } from './test-block-types';

// Block scripts load on first use; here they are all in before the first render
// (loading them all takes a while: it was the import time before).
beforeAll(loadAllBlockTypes, 120_000);


// The reference and book buttons float over the page from the document body;
// the evaluation header is read by the page and draws nothing itself.
const DRAWS_OUTSIDE_THE_STACK = new Set(['activity-reference-button', 'external-book-link', 'evaluation-header']);

describe('the registry', () => {
  it('lists the 89 type ids once each, and maps exactly those', () => {
    expect(BLOCK_TYPE_IDS).toHaveLength(89);
    expect(new Set(BLOCK_TYPE_IDS).size).toBe(89);
    expect(Object.keys(blockRegistry()).sort()).toEqual([...BLOCK_TYPE_IDS].sort());
  });

  const registered = BLOCK_TYPE_IDS.filter((id) => blockRegistry()[id] !== null && typeof blockRegistry()[id] === 'function');
  it.each(registered)('"%s" mounts its component', (id) => {
    const sample = SAMPLES[id];
    expect(sample, `a sample record for "${id}"`).toBeDefined();
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { container } = render(<BlockRenderer blocks={[sample]} />);
    expect(errors).not.toHaveBeenCalled();
    errors.mockRestore();
    const stack = container.firstElementChild!;
    expect(stack.childElementCount).toBe(1);
    const wrapper = stack.firstElementChild!;
    expect(wrapper).toHaveAttribute('data-block-type', id);
    expect(wrapper).toHaveClass('contents');
    // The block's own element, then its status region, present from the first render.
    const own = [...wrapper.children].filter((child) => !child.hasAttribute('data-status-region'));
    expect(own).toHaveLength(DRAWS_OUTSIDE_THE_STACK.has(id) ? 0 : 1);
    expect(wrapper.lastElementChild).toHaveAttribute('data-status-region');
    expect(wrapper.lastElementChild).toHaveAttribute('aria-live', 'polite');
    expect(blockComponentFor(sample)).toBe(blockRegistry()[id]);
  });

  it.each([
    [{ type: 'no-such-block' }],
    [{ type: 'constructor' }],
    [{ type: 'Drag-drop' }],
    [{} as ContentBlock],
    [null as unknown as ContentBlock],
  ])('%j renders nothing and takes no room', (block) => {
    const { container } = render(<BlockRenderer blocks={[SAMPLES.text, block, SAMPLES.divider]} />);
    const stack = container.firstElementChild!;
    expect(stack.childElementCount).toBe(2);
    expect(stack.children[0].textContent).toBe('Hola');
    expect(stack.children[1].firstElementChild!.tagName).toBe('HR');
    expect(stack).toHaveClass('flex', 'flex-col', 'gap-4');
  });

  it('an absent list renders an empty stack', () => {
    const { container } = render(<BlockRenderer blocks={undefined} />);
    expect(container.firstElementChild!.childElementCount).toBe(0);
  });

  it('chooses the matching-pairs component by variant', () => {
    const Arrow = () => null;
    const LeftRight = () => null;
    const Default = () => null;
    const table = { 'matching-pairs': { variants: { 'arrow': Arrow, 'left-right': LeftRight }, fallback: Default } };
    const pick = (variant?: unknown) => blockComponentFor({ type: 'matching-pairs', variant }, table);
    expect(pick('arrow')).toBe(Arrow);
    expect(pick('left-right')).toBe(LeftRight);
    expect(pick('other')).toBe(Default);
    expect(pick()).toBe(Default);
    expect(pick('constructor')).toBe(Default);
  });

  /** An IntersectionObserver whose reports the test gives. */
  function stubViewWatch() {
    const watch = {
      watched: new Set<Element>(),
      report: (_entries: { target: Element; isIntersecting: boolean }[]) => {},
      disconnected: 0,
    };
    vi.stubGlobal(
      'IntersectionObserver',
      class {
        constructor(callback: typeof watch.report) {
          watch.report = callback;
        }
        observe(el: Element) {
          watch.watched.add(el);
        }
        unobserve(el: Element) {
          watch.watched.delete(el);
        }
        disconnect() {
          watch.disconnected++;
        }
      },
    );
    return watch;
  }

  it('marks each of the page\'s own blocks once it has been in view, and only those', async () => {
    const watch = stubViewWatch();
    const { watched } = watch;
    const section: ContentBlock = { type: 'section', label: 'Uno', children: [SAMPLES.divider] };
    const { container, rerender, unmount } = render(<BlockRenderer blocks={[SAMPLES.text, section]} />);
    const roots = () => [...container.firstElementChild!.children].map((w) => w.firstElementChild!);
    expect([...watched]).toEqual(roots());
    watch.report([{ target: roots()[0], isIntersecting: true }, { target: roots()[1], isIntersecting: false }]);
    expect(roots().map((r) => r.hasAttribute('data-shown'))).toEqual([true, false]);
    expect(container.querySelector('hr')).not.toHaveAttribute('data-shown');
    // A block the page gains later is watched too, and so is one that draws
    // its element late; one marked is not again.
    rerender(<BlockRenderer blocks={[SAMPLES.text, section, SAMPLES.heading]} />);
    const [, sectionRoot, headingRoot] = roots();
    await Promise.resolve();
    expect(new Set(watched)).toEqual(new Set([sectionRoot, headingRoot]));
    const late = document.createElement('div');
    sectionRoot.before(late);
    await Promise.resolve();
    expect(new Set(watched)).toEqual(new Set([sectionRoot, headingRoot, late]));
    // A container leaving takes its list, which has no watch of its own, with it.
    rerender(<BlockRenderer blocks={[SAMPLES.text]} />);
    unmount();
    expect(watch.disconnected).toBe(1);
    vi.unstubAllGlobals();
  });

  it('marks the rest of a page in view once it is idle, so none is left out of the accessibility tree; a page never in view stays as it is', async () => {
    vi.useFakeTimers();
    try {
      const watch = stubViewWatch();
      const { container, unmount } = render(<BlockRenderer blocks={[SAMPLES.text, SAMPLES.heading, SAMPLES.divider]} />);
      const roots = () => [...container.firstElementChild!.children].map((w) => w.firstElementChild!);
      const marks = () => roots().map((r) => r.hasAttribute('data-shown'));
      // Not in view (a page drawn ahead, hidden): nothing is marked, however long it waits.
      watch.report(roots().map((target) => ({ target, isIntersecting: false })));
      await vi.advanceTimersByTimeAsync(1000);
      expect(marks()).toEqual([false, false, false]);
      watch.report([{ target: roots()[0], isIntersecting: true }]);
      expect(marks()).toEqual([true, false, false]);
      await vi.advanceTimersByTimeAsync(1000);
      expect(marks()).toEqual([true, true, true]);
      expect(watch.watched.size).toBe(0);
      unmount();
    } finally {
      vi.useRealTimers();
      vi.unstubAllGlobals();
    }
  });

  /** A ResizeObserver whose reports the test gives: the list's laid-out height. */
  function stubSizeWatch() {
    const watch = { watched: [] as Element[], report: (_height: number) => {} };
    vi.stubGlobal(
      'ResizeObserver',
      class {
        constructor(callback: (entries: { contentRect: { height: number } }[]) => void) {
          watch.report = (height) => callback([{ contentRect: { height } }]);
        }
        observe(el: Element) {
          watch.watched.push(el);
        }
        unobserve() {}
        disconnect() {}
      },
    );
    return watch;
  }

  it('marks the whole page once it is on show and idle, even with no block in view yet; one drawn ahead, hidden, stays as it is', async () => {
    vi.useFakeTimers();
    try {
      const view = stubViewWatch();
      const size = stubSizeWatch();
      const { container, unmount } = render(<BlockRenderer blocks={[SAMPLES.text, SAMPLES.heading]} />);
      const marks = () => [...container.firstElementChild!.children].map((w) => w.firstElementChild!.hasAttribute('data-shown'));
      expect(size.watched).toEqual([container.firstElementChild]);
      // Drawn ahead, hidden: no size, nothing in view.
      size.report(0);
      view.report([...view.watched].map((target) => ({ target, isIntersecting: false })));
      await vi.advanceTimersByTimeAsync(1000);
      expect(marks()).toEqual([false, false]);
      // Turned to, below a title taller than the window: laid out, still nothing in view.
      size.report(900);
      expect(marks()).toEqual([false, false]);
      await vi.advanceTimersByTimeAsync(1000);
      expect(marks()).toEqual([true, true]);
      expect(view.watched.size).toBe(0);
      unmount();
    } finally {
      vi.useRealTimers();
      vi.unstubAllGlobals();
    }
  });

  it('renders containers through itself, at any depth', () => {
    render(
      <BlockRenderer
        blocks={[{ type: 'section', label: 'Uno', children: [{ type: 'sub-activity', children: [SAMPLES.heading] }] }]}
      />,
    );
    expect(screen.getByRole('heading', { name: 'Título' })).toBeInTheDocument();
  });

  // Each heading at most one level under the one before it, from the page's
  // level-one title: a block's title sits under the "heading" block before it,
  // and an authored level that skips is brought up to the next level.
  const heading = (content: string, level: unknown) => ({ type: 'heading', content, level });
  const month = (monthName: string) => ({ type: 'calendar-month', daysInMonth: 30, startDayOfWeek: 1, monthName });
  it.each<[string, ContentBlock[], [string, number][]]>([
    ['blocks alone', [month('Enero'), month('Febrero')], [['Enero', 2], ['Febrero', 2]]],
    ['a block under a heading', [heading('Meses', 1), month('Enero')], [['Meses', 2], ['Enero', 3]]],
    ['skipped levels', [heading('Uno', 3), heading('Dos', 3), month('Enero')], [['Uno', 2], ['Dos', 3], ['Enero', 4]]],
    [
      'a level going back up',
      [heading('Uno', 1), heading('Dos', 2), heading('Tres', 1), month('Enero')],
      [['Uno', 2], ['Dos', 3], ['Tres', 2], ['Enero', 3]],
    ],
    ['a level that is not one', [heading('Uno', 'grande'), month('Enero')], [['Uno', 2], ['Enero', 3]]],
    [
      'containers',
      [heading('Uno', 1), { type: 'section', label: 'Parte', children: [heading('Dos', 2), month('Enero')] }, month('Marzo')],
      [['Uno', 2], ['Dos', 3], ['Enero', 4], ['Marzo', 3]],
    ],
  ])('fits the page outline: %s', (_, blocks, expected) => {
    render(<BlockRenderer blocks={blocks} />);
    const found = screen.getAllByRole('heading').map((h) => [h.textContent, Number(h.tagName.slice(1))]);
    expect(found).toEqual(expected);
  });
});

