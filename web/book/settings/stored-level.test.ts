import { afterEach, describe, expect, it } from 'vitest';
import { applyBookContrast, restoreBookContrast } from './stored-level';

const root = document.documentElement;
const attribute = () => root.getAttribute('data-contrast');
afterEach(() => root.removeAttribute('data-contrast'));

describe('applyBookContrast', () => {
  it.each<[number, string | null]>([
    [0, null],
    [1, '1'],
    [2, '2'],
    [3, '3'],
    [4, '4'],
    [7, '4'],
    [-2, null],
  ])('level %s gives data-contrast %s on the root', (level, expected) => {
    root.setAttribute('data-contrast', '2');
    applyBookContrast(level);
    expect(attribute()).toBe(expected);
  });
});

const row = (value: unknown) => async () => (typeof value === 'string' ? value : JSON.stringify(value));

describe('restoreBookContrast', () => {
  it.each([
    { what: 'a stored dark level', stored: { state: { contrast: 3 }, version: 1 }, expected: '3' },
    { what: 'a level above the last', stored: { state: { contrast: 9 }, version: 1 }, expected: '4' },
    { what: 'a row without a version', stored: { state: { contrast: 2 } }, expected: '2' },
    { what: 'level 0', stored: { state: { contrast: 0 }, version: 1 }, expected: null },
    { what: 'a row of another version', stored: { state: { contrast: 3 }, version: 2 }, expected: null },
    { what: 'a level that is not a number', stored: { state: { contrast: '3' }, version: 1 }, expected: null },
    { what: 'no row', stored: null, expected: null },
    { what: 'an unreadable row', stored: '{broken', expected: null },
  ])('$what gives the root $expected', async ({ stored, expected }) => {
    await restoreBookContrast(stored === null ? async () => null : row(stored), root);
    expect(root.getAttribute('data-contrast')).toBe(expected);
  });

  it('leaves a level already on the root (a reader that opened first) and survives a failed read', async () => {
    root.setAttribute('data-contrast', '1');
    await restoreBookContrast(row({ state: { contrast: 3 }, version: 1 }), root);
    expect(root.getAttribute('data-contrast')).toBe('1');
    root.removeAttribute('data-contrast');
    await expect(restoreBookContrast(() => Promise.reject(new Error('no database')), root)).resolves.toBeUndefined();
    expect(root.hasAttribute('data-contrast')).toBe(false);
  });
});
