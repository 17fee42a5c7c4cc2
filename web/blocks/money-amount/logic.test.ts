// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  decimalPlaces, formatAmount, moneyTotal, readMoneyAmount, stepCount, totalMatches,
} from './logic';

describe('readMoneyAmount', () => {
  it.each([
    [{ mode: 'compose', target: 35 }, 35, false],
    [{ mode: 'compose' }, Number.NaN, false],
    [{ mode: 'change', paidWith: 100, itemPrice: 65 }, 35, true],
    [{ paidWith: 100, itemPrice: 65 }, 35, false],
    [{ mode: 'other', paidWith: 10 }, 10, false],
    [{ mode: 'change' }, 0, true],
    [{ mode: 'change', paidWith: 50, itemPrice: 65 }, -15, true],
    [{ mode: 'change', paidWith: 1, itemPrice: 0.9 }, 0.1, true],
  ])('%o expects %s (change line: %s)', (fields, expected, line) => {
    const record = readMoneyAmount({ type: 'money-amount', availableDenominations: [1], ...fields });
    expect(record.expected).toBe(expected);
    expect(record.showsChangeLine).toBe(line);
  });

  it('keeps the numeric denominations in order and the default success text', () => {
    const record = readMoneyAmount({ type: 'money-amount', availableDenominations: [25, 'x', 10, null, 0.5] });
    expect(record.denominations).toEqual([25, 10, 0.5]);
    expect(record.successMessage).toBe('¡Excelente! Armaste el monto correcto.');
  });
});

describe('money sums', () => {
  it.each([
    [[25, 10, 5, 1], [1, 1, 0, 0], 35],
    [[0.1, 0.2], [1, 1], 0.3],
    [[0.1], [3], 0.3],
    [[0.05, 0.01], [7, 3], 0.38],
    [[1.005, 1], [1, 1], 2.005],
    [[500, 0.25], [2, 3], 1000.75],
    [[5], [], 0],
  ])('%o × %o makes %s exactly', (denominations, counts, total) => {
    expect(moneyTotal(denominations, counts)).toBe(total);
  });

  it.each([
    [35, 35, true],
    [0.3, 0.3, true],
    [34, 35, false],
    [0, 0, false],
    [-5, -5, false],
    [5, Number.NaN, false],
  ])('total %s against %s matches: %s', (total, expected, matches) => {
    expect(totalMatches(total, expected)).toBe(matches);
  });

  it('0.1 + 0.2 matches 0.3 and 1 - 0.9 matches 0.1, where plain floats would not', () => {
    expect(totalMatches(moneyTotal([0.1, 0.2], [1, 1]), 0.3)).toBe(true);
    const change = readMoneyAmount({ type: 'money-amount', mode: 'change', paidWith: 1, itemPrice: 0.9, availableDenominations: [0.1] });
    expect(totalMatches(moneyTotal(change.denominations, [1]), change.expected)).toBe(true);
  });
});

describe('amount text and counters', () => {
  it.each([
    [500, 'VL$500'],
    [2.5, 'VL$2.5'],
    [0.3, 'VL$0.3'],
    [1e-7, 'VL$0.0000001'],
    [1e21, 'VL$1000000000000000000000'],
  ])('%s reads %s', (value, text) => {
    expect(formatAmount(value)).toBe(text);
  });

  it.each([
    [0.5, 1], [1.005, 3], [100, 0], [1e-7, 7], [2.5e-3, 4],
  ])('%s has %s decimal places', (value, places) => {
    expect(decimalPlaces(value)).toBe(places);
  });

  it('counts go up by one and never below 0', () => {
    expect(stepCount([0, 2], 1, 1)).toEqual([0, 3]);
    expect(stepCount([0, 2], 0, -1)).toEqual([0, 2]);
    expect(stepCount([0, 2], 1, -1)).toEqual([0, 1]);
  });
});
