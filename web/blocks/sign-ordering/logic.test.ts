// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  check,
  endWrongPause,
  hintVisible,
  pick,
  readSignOrdering,
  remove,
  slotPlaceholder,
  startState,
  targetValues,
  type OrderItem,
  type OrderState,
} from './logic';

const ITEMS: OrderItem[] = [
  { phrase: 'sol', sortValue: 3 },
  { phrase: 'mar', sortValue: 3 },
  { phrase: 'casa', sortValue: 4 },
  { phrase: 'ventana', sortValue: 7 },
];
const keep = () => 0.999; // shuffle leaves the order as it is

function placed(slots: (number | null)[], extra: Partial<OrderState> = {}): OrderState {
  const used = new Set(slots.filter((s) => s !== null));
  return {
    pile: ITEMS.map((_, i) => i).filter((i) => !used.has(i)),
    slots,
    locked: slots.map(() => false),
    status: 'idle',
    failures: 0,
    ...extra,
  };
}

describe('sign-ordering rules', () => {
  it('reads defaults and keeps a missing sortValue from ever being right', () => {
    const r = readSignOrdering({ type: 'sign-ordering', items: [{ phrase: 'a', sortValue: '1' }] });
    expect(r.sortLabel).toBe('Pal.');
    expect(r.successMessage).toBe('¡Ordenaste los letreros correctamente del más corto al más largo!');
    expect(r.hint).toBeUndefined();
    expect(check(placed([0]), r.items).status).toBe('incorrect');
  });

  it.each([
    [[3, 1, 2], [1, 2, 3]],
    [[5, 2, 2, 1], [1, 2, 2, 5]],
    [[], []],
  ])('target of %j is %j', (values, target) => {
    expect(targetValues(values.map((v, i) => ({ phrase: String(i), sortValue: v })))).toEqual(target);
  });

  it('starts with everything in the pile and empty, unlocked slots', () => {
    expect(startState(3, keep)).toEqual({
      pile: [0, 1, 2],
      slots: [null, null, null],
      locked: [false, false, false],
      status: 'idle',
      failures: 0,
    });
  });

  it('picks into the first open unlocked slot and removes back to the end of the pile', () => {
    let s = placed([null, 2, null, null], { locked: [false, true, false, false] });
    s = pick(s, 3);
    expect(s.slots).toEqual([3, 2, null, null]);
    s = pick(s, 0);
    expect(s.slots).toEqual([3, 2, 0, null]);
    expect(s.pile).toEqual([1]);
    expect(remove(s, 1)).toBe(s); // locked
    s = remove(s, 0);
    expect(s.slots).toEqual([null, 2, 0, null]);
    expect(s.pile).toEqual([1, 3]);
  });

  it('ignores picks and removals while not idle, and picks with no open slot', () => {
    const busy = placed([0, null, null, null], { status: 'incorrect' });
    expect(pick(busy, 1)).toBe(busy);
    expect(remove(busy, 0)).toBe(busy);
    const full = placed([0, 1, 2, 3]);
    expect(pick(full, 0)).toBe(full);
  });

  it('accepts equal values in either order', () => {
    for (const slots of [
      [0, 1, 2, 3],
      [1, 0, 2, 3],
    ]) {
      const s = check(placed(slots), ITEMS);
      expect(s.status).toBe('correct');
      expect(s.locked).toEqual([true, true, true, true]);
    }
  });

  it('a failed check locks the right slots and returns the others to a reshuffled pile', () => {
    const s = check(placed([0, 3, 2, 1]), ITEMS, keep);
    expect(s.status).toBe('incorrect');
    expect(s.failures).toBe(1);
    expect(s.locked).toEqual([true, false, true, false]);
    expect(s.slots).toEqual([0, null, 2, null]);
    expect([...s.pile].sort()).toEqual([1, 3]);
    const after = endWrongPause(s);
    expect(after.status).toBe('idle');
    expect(pick(pick(after, 1), 3).slots).toEqual([0, 1, 2, 3]);
  });

  it('does not check an incomplete table; the pause end leaves a success alone', () => {
    const partial = placed([0, null, 2, 3]);
    expect(check(partial, ITEMS)).toBe(partial);
    const done = check(placed([0, 1, 2, 3]), ITEMS);
    expect(endWrongPause(done)).toBe(done);
  });

  it.each([
    ['hint', 2, 'idle', true],
    ['hint', 1, 'idle', false],
    ['hint', 3, 'incorrect', false],
    [undefined, 5, 'idle', false],
  ] as const)('hint %s after %i failures while %s shows: %s', (hint, failures, status, visible) => {
    expect(hintVisible(placed([null, null, null, null], { failures, status }), hint)).toBe(visible);
  });

  it.each([
    [0, 1, 'Más corto'],
    [0, 4, 'Más corto'],
    [3, 4, 'Más largo'],
    [1, 4, ''],
  ])('slot %i of %i shows %j when empty', (i, total, text) => {
    expect(slotPlaceholder(i, total)).toBe(text);
  });
});
