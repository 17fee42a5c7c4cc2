// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { judgeBoardAnswer, placesItems, readBoardAnswer, readPriceBoard, tagPosition } from './logic';

describe('readBoardAnswer', () => {
  it.each([
    ['1500', 1500],
    ['1,500', 1500],
    ['VL$1500', 1500],
    ['VL$ 150', 150],
    ['150 pesos', 150],
    ['1.500', 1.5],
    ['-20', -20],
    ['.5', 0.5],
    ['', 0],
    ['abc', 0],
    ['1.2.3', null],
    ['5-3', null],
    ['-', null],
    ['.', null],
  ])('%j reads %s', (answer, value) => {
    expect(readBoardAnswer(answer)).toBe(value);
  });
});

describe('judgeBoardAnswer', () => {
  // Whole: as many read characters as the expected total written out.
  it.each([
    [{ statement: '', expectedTotal: 1500 }, '1,500', 'right', true, true],
    [{ statement: '', expectedTotal: 1500 }, '1.500', 'wrong', true, true],
    [{ statement: '', expectedTotal: 150 }, '15', 'wrong', true, false],
    [{ statement: '', expectedTotal: 150 }, 'VL$ 149', 'wrong', true, true],
    [{ statement: '', expectedTotal: 12 }, 'VL$ 1', 'wrong', true, false],
    [{ statement: '', expectedTotal: 150 }, '', 'wrong', true, false],
    [{ statement: '', expectedTotal: 0 }, '', 'right', true, false],
    [{ statement: '' }, 'cualquier cosa', 'right', false, true],
  ] as const)('%o with %j is %s', (problem, answer, verdict, clip, whole) => {
    expect(judgeBoardAnswer(problem, answer)).toEqual({ verdict, clip, whole });
  });
});

describe('board items', () => {
  it('reads prices as text and places items only when one has both coordinates', () => {
    const r = readPriceBoard({
      type: 'price-board',
      items: [{ label: 'Cuaderno', price: 45, x: 0.25, y: 0.5 }, { label: 'Lápiz', price: '12.50' }],
      problems: [],
    });
    expect(r.items.map((i) => i.price)).toEqual(['45', '12.50']);
    expect(placesItems(r.items)).toBe(true);
    expect(placesItems([{ label: 'a', price: '1', x: 0.2 }])).toBe(false);
    expect(tagPosition(r.items[0])).toEqual({ left: '25%', top: '50%' });
    expect(tagPosition(r.items[1])).toEqual({ left: '50%', top: '50%' });
    expect(r.successMessage).toBe('¡Excelente! Resolviste todos los problemas.');
  });
});
