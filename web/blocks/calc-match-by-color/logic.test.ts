// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { colorByResult, readCalcMatch, tapCard } from './logic';

describe('readCalcMatch', () => {
  it('reads results as text and keeps the order; default success text', () => {
    const r = readCalcMatch({
      type: 'calc-match-by-color',
      calculations: [{ expression: '6 + 6', result: 12 }, { expression: '20 - 8', result: '12' }],
      groups: [{ result: 12, color: '#f00' }, { result: '10', color: '#00f' }, { result: 5 }],
    });
    expect(r.calculations.map((c) => c.result)).toEqual(['12', '12']);
    expect(r.groups).toEqual([{ result: '12', color: '#f00' }, { result: '10', color: '#00f' }]);
    expect(r.successMessage).toBe('¡Excelente! Clasificaste todos los cálculos.');
  });
});

describe('tapCard', () => {
  const colors = colorByResult([
    { result: '12', color: 'red' },
    { result: '10', color: 'blue' },
    { result: '12', color: 'green' },
  ]);

  it.each([
    ['no colour chosen', '10', undefined, 'nothing'],
    ['the result\'s colour', '10', 'blue', 'colour'],
    ['another colour', '10', 'green', 'miss'],
    ['a shared result takes the later group\'s colour', '12', 'green', 'colour'],
    ['the earlier group\'s colour no longer counts', '12', 'red', 'miss'],
    ['a result no group gives', '7', 'blue', 'miss'],
  ] as const)('%s', (_name, result, chosen, outcome) => {
    expect(tapCard(colors, result, chosen)).toBe(outcome);
  });
});
