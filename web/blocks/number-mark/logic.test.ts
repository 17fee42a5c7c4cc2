// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { hintShown, isNumberToken, lineClip, readNumberMark, tokenizeList, tokenizeListLine, toggleMark } from './logic';

describe('number tokens', () => {
  it.each([
    ['12', true],
    ['3', true],
    ['007', true],
    ['12,', false],
    ['3kg', false],
    ['½', false],
    ['-2', false],
    ['manzanas', false],
  ])('%j → %s', (text, number) => {
    expect(isNumberToken(text)).toBe(number);
  });
});

describe('tokenizing', () => {
  it('drops empty pieces before numbering and carries the global index', () => {
    expect(tokenizeListLine('  3   manzanas ', 2, 5)).toEqual([
      { text: '3', isNumber: true, key: '2-0', globalIdx: 5 },
      { text: 'manzanas', isNumber: false, key: '2-1', globalIdx: 6 },
    ]);
  });

  it('numbers tokens over the lines in order', () => {
    const lines = tokenizeList(['3 manzanas', '', '12 huevos frescos']);
    expect(lines.map((l) => l.map((t) => t.globalIdx))).toEqual([[0, 1], [], [2, 3, 4]]);
    expect(lines[2][0].key).toBe('2-0');
  });

  it.each([
    [['3 peras', '3 kiwis'], 2],
    [['pan', 'leche'], 0],
    [['12, huevos', '2 litros'], 1],
  ])('%j has %i targets', (items, count) => {
    expect(readNumberMark({ type: 'number-mark', items })!.targetCount).toBe(count);
  });

  it('a block without items has nothing to show', () => {
    expect(readNumberMark({ type: 'number-mark' })).toBeNull();
  });
});

describe('line clips', () => {
  it.each([
    [['/a.mp3', '/b.mp3'], 1, '/b.mp3'],
    [['/a.mp3'], 1, undefined],
    [{ 1: '/b.mp3' }, 1, '/b.mp3'],
    [{ 0: '/a.mp3' }, 1, undefined],
    [{ 0: '' }, 0, undefined],
    [undefined, 0, undefined],
  ])('%j line %i → %s', (clips, line, clip) => {
    expect(lineClip(clips, line)).toBe(clip);
  });
});

describe('marks and hint', () => {
  it('a tap toggles a mark', () => {
    const once = toggleMark(new Set(), '0-0');
    expect([...once]).toEqual(['0-0']);
    expect([...toggleMark(once, '0-0')]).toEqual([]);
  });

  it.each([
    ['Busca', 0, false],
    ['Busca', 1, true],
    ['Busca', 2, false],
    [undefined, 1, false],
  ] as const)('hint %s with %i of 2 marked → %s', (hint, marked, shown) => {
    expect(hintShown({ hint, targetCount: 2 }, marked)).toBe(shown);
  });
});
