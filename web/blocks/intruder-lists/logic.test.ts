// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { acceptsTap, hintShown, itemClip, itemLook, readIntruderLists, wordOffsets } from './logic';

describe('reading the record', () => {
  it('leaves out lists without a title or items and reads a missing intruder as none', () => {
    const record = readIntruderLists({
      type: 'intruder-lists',
      lists: [{ title: 'Frutas', items: ['pera'] }, { items: ['x'] }, { title: 'Sin items' }, null],
    })!;
    expect(record.lists.map((l) => l.title)).toEqual(['Frutas']);
    expect(record.lists[0].intruderIndex).toBe(-1);
    expect(record.successMessage).toBe('¡Encontraste todos los intrusos!');
  });

  it('a block without lists has nothing to show', () => {
    expect(readIntruderLists({ type: 'intruder-lists' })).toBeNull();
  });
});

describe('word positions', () => {
  it.each([
    ['Frutas', ['pera', 'uva'], [1, 2]],
    ['Útiles de clase', ['lápiz de color', ' goma ', 'regla'], [3, 6, 7]],
    ['Frutas', [], []],
  ])('%s %j → items at %j', (title, items, at) => {
    expect(wordOffsets({ title, items })).toEqual({ title: 0, items: at });
  });
});

describe('item clips', () => {
  it.each([
    [['/a.mp3', '/b.mp3'], 1, '/b.mp3'],
    [{ 2: '/c.mp3' }, 2, '/c.mp3'],
    [{ 2: '/c.mp3' }, 0, undefined],
    [undefined, 0, undefined],
  ])('%j item %i → %s', (clips, i, clip) => {
    expect(itemClip(clips, i)).toBe(clip);
  });
});

describe('taps, looks and hint', () => {
  it.each([
    [new Set<number>(), null, 0, true],
    [new Set([0]), null, 0, false],
    [new Set([0]), null, 1, true],
    [new Set<number>(), { listIdx: 1, itemIdx: 0 }, 0, false],
  ])('done %j, wrong %j, list %i → accepted %s', (done, wrong, list, accepted) => {
    expect(acceptsTap(done, wrong, list)).toBe(accepted);
  });

  it.each([
    [1, true, null, 'intruder-found'],
    [0, true, null, 'closed'],
    [0, false, { listIdx: 2, itemIdx: 0 }, 'wrong'],
    [0, false, { listIdx: 1, itemIdx: 0 }, 'open'],
    [2, false, null, 'open'],
  ] as const)('item %i, done %s, wrong %j → %s', (item, done, wrong, look) => {
    expect(itemLook({ intruderIndex: 1 }, 2, item, done, wrong)).toBe(look);
  });

  it.each([
    ['Mira', 1, false, false],
    ['Mira', 2, false, true],
    ['Mira', 3, true, false],
    [undefined, 3, false, false],
  ] as const)('hint %s after %i misses, complete %s → %s', (hint, misses, complete, shown) => {
    expect(hintShown({ hint }, misses, complete)).toBe(shown);
  });
});
