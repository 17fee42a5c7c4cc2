// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  allPlaced, bankTargets, DEFAULT_NUMBER_LINE_SUCCESS, droppedStripWidth, MAX_TICKS, NO_PLACEMENT, openTickKeys, pressTick,
  readNumberLine, selectTarget, tickLeft, ticksCrowded, tickValues, type NumberLine,
} from './logic';

const line = (fields: Record<string, unknown>): NumberLine => {
  const read = readNumberLine({ type: 'number-line', start: 0, end: 10, step: 1, ...fields });
  if (!read) throw new Error('unreadable line');
  return read;
};
const printed = (l: NumberLine) => l.ticks.filter((t) => t.printed).map((t) => t.value);

describe('ticks', () => {
  it.each([
    [0, 10, 2, [0, 2, 4, 6, 8, 10]],
    [0, 9, 2, [0, 2, 4, 6, 8]],
    [-3, 3, 3, [-3, 0, 3]],
    [0, 1, 0.25, [0, 0.25, 0.5, 0.75, 1]],
    [0, 0.5, 0.1, [0, 0.1, 0.2, 0.3, 0.4, 0.5]],
    [1.5, 3, 0.5, [1.5, 2, 2.5, 3]],
    [0, 1, 5, [0]],
  ])('from %s to %s by %s', (start, end, step, values) => {
    expect(tickValues(start, end, step)).toEqual(values);
  });

  it('too many ticks, or a step lost against the start, give no line', () => {
    expect(tickValues(0, MAX_TICKS - 1, 1)).toHaveLength(MAX_TICKS);
    expect(tickValues(0, MAX_TICKS, 1)).toBeNull();
    expect(tickValues(1e16, 1e16 + 10, 1)).toBeNull();
  });

  it.each([
    [{}, [0, 10]],
    [{ end: 9, step: 2 }, [0]],
    [{ prefilledLabels: [0, 5, 10] }, [0, 5, 10]],
    [{ prefilledLabels: [] }, []],
    [{ prefilledLabels: [3, 11, '4', 2.5] }, [3]],
    [{ start: 0, end: 0.3, step: 0.1, prefilledLabels: [0.3] }, [0.3]],
    [{ prefilledLabels: 'all' }, [0, 10]],
  ])('%j prints %j', (fields, values) => {
    expect(printed(line(fields))).toEqual(values);
  });

  it('open ticks are keyed by their index', () => {
    expect(openTickKeys(line({ step: 2 }).ticks)).toEqual(['1', '2', '3', '4']);
  });

  it.each([
    [0, 'calc(0% + 0.5rem)'],
    [5, 'calc(48% + 0.5rem)'],
    [10, 'calc(96% + 0.5rem)'],
    [8, 'calc(76.8% + 0.5rem)'],
  ])('a tick of %s sits at %s', (value, left) => {
    expect(tickLeft({ start: 0, end: 10 }, value)).toBe(left);
  });
});

describe('reading the record', () => {
  it.each([
    [{ start: 0, end: 10 }],
    [{ start: 0, end: 10, step: 0 }],
    [{ start: 0, end: 10, step: -1 }],
    [{ start: 5, end: 5, step: 1 }],
    [{ start: 5, end: 1, step: 1 }],
    [{ start: '0', end: 10, step: 1 }],
    [{ start: 0, end: Infinity, step: 1 }],
    [{ start: 0, end: 100000, step: 1 }],
  ])('%j cannot be drawn', (fields) => {
    expect(readNumberLine({ type: 'number-line', ...fields })).toBeNull();
  });

  it.each([
    ['fill', 'fill'],
    ['place', 'place'],
    ['drag', 'other'],
    [undefined, 'other'],
  ])('mode %j reads as %s', (mode, read) => {
    expect(line({ mode }).mode).toBe(read);
  });

  it('defaults', () => {
    const read = line({});
    expect(read.successMessage).toBe(DEFAULT_NUMBER_LINE_SUCCESS);
    expect(read.targets).toEqual([]);
    expect(read.caption).toBeUndefined();
  });
});

describe('placing numbers', () => {
  const placeLine = line({ mode: 'place', targets: [3, 7, 3] });

  it('a press needs a chosen number and an open, empty box with the same value', () => {
    expect(pressTick(placeLine, NO_PLACEMENT, 3).outcome).toBe('ignored');
    const chose7 = selectTarget(NO_PLACEMENT, 1);
    expect(pressTick(placeLine, chose7, 3)).toEqual({ placement: chose7, outcome: 'wrong' });
    const placed = pressTick(placeLine, chose7, 7);
    expect(placed).toEqual({ placement: { placed: { 7: 7 }, selected: null }, outcome: 'placed' });
    expect(pressTick(placeLine, selectTarget(placed.placement, 1), 7).outcome).toBe('ignored');
    expect(pressTick(placeLine, chose7, 0).outcome).toBe('ignored');
  });

  it('choosing replaces the choice; choosing it again keeps it', () => {
    const chose = selectTarget(NO_PLACEMENT, 0);
    expect(selectTarget(chose, 0)).toBe(chose);
    expect(selectTarget(chose, 1).selected).toBe(1);
  });

  it('equal targets leave the bank together, and the line completes when every value sits', () => {
    expect(bankTargets(placeLine.targets, NO_PLACEMENT)).toEqual([
      { value: 3, index: 0 }, { value: 7, index: 1 }, { value: 3, index: 2 },
    ]);
    const three = pressTick(placeLine, selectTarget(NO_PLACEMENT, 2), 3).placement;
    expect(bankTargets(placeLine.targets, three)).toEqual([{ value: 7, index: 1 }]);
    expect(allPlaced(placeLine.targets, three)).toBe(false);
    const both = pressTick(placeLine, selectTarget(three, 1), 7).placement;
    expect(bankTargets(placeLine.targets, both)).toEqual([]);
    expect(allPlaced(placeLine.targets, both)).toBe(true);
  });

  it.each([
    [[], true],
    [[11], false],
    [[0], false],
  ])('targets %j complete at once: %s', (targets, complete) => {
    expect(allPlaced(line({ mode: 'place', targets }).targets, NO_PLACEMENT)).toBe(complete);
  });
});

describe('crowded ticks', () => {
  const at = (...spans: [number, number][]) => spans.map(([left, right]) => ({ left, right }));
  it.each([
    [at([0, 10], [30, 40], [60, 70]), 10, false],
    [at([0, 10], [30, 40], [49, 70]), 10, true],
    [at([0, 40], [30, 60]), 0, true],
    [at([0, 10]), 100, false],
    [[], 10, false],
  ])('%j with %d px of room: crowded %s', (extents, room, crowded) => {
    expect(ticksCrowded(extents, room)).toBe(crowded);
  });
});

describe('the strip a dropped line needs', () => {
  const ticks = (start: number, end: number, step: number) => ({ start, end, ticks: tickValues(start, end, step)!.map((value) => ({ value, printed: false })) });
  it.each([
    { what: 'equal contents: ticks two apart keep the gap', line: ticks(0, 4, 1), widths: [45, 45, 45, 45, 45], gap: 8, width: 111 },
    { what: 'a wide content: the marks beside it clear it', line: ticks(0, 4, 1), widths: [100, 10, 10, 10, 10], gap: 0, width: 209 },
    { what: 'two ticks: only their marks', line: ticks(0, 1, 1), widths: [40, 40], gap: 8, width: 25 },
    { what: 'a single tick needs nothing', line: ticks(0, 1, 5), widths: [40], gap: 8, width: 0 },
  ])('$what', ({ line, widths, gap, width }) => {
    expect(droppedStripWidth(line, widths, gap)).toBe(width);
  });
});
