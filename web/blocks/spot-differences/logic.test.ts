// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { cardWords, countText, edgeSpaces, judgeTap, missesText, pieceName, segmentKey, spotLines, spotMode, spotTarget, type Line } from './logic';

const LINES: Line[] = [[{ text: 'Hola ' }, { text: 'amiga', isDifference: true }], [{ text: 'chau', isCorrection: true }]];

describe('spot-differences logic', () => {
  it.each([
    [{ type: 'spot-differences' }, 'tap-wrong', 0],
    [{ type: 'spot-differences', mode: 'other', totalDifferences: 3, totalCorrections: 1 }, 'tap-wrong', 3],
    [{ type: 'spot-differences', mode: 'tap-correct', totalDifferences: 3, totalCorrections: 1 }, 'tap-correct', 1],
    [{ type: 'spot-differences', mode: 'tap-correct' }, 'tap-correct', 0],
  ])('mode and target of %j', (block, mode, target) => {
    expect(spotMode(block)).toBe(mode);
    expect(spotTarget(block)).toBe(target);
  });

  it('reads the lines of the current mode only', () => {
    expect(spotLines({ type: 'x', errorLines: LINES, correctCardLines: [] })).toHaveLength(2);
    expect(spotLines({ type: 'x', mode: 'tap-correct', errorLines: LINES })).toEqual([]);
  });

  it.each([
    ['tap-wrong', 0, 1, [], 2, 'right'],
    ['tap-wrong', 0, 0, [], 2, 'wrong'],
    ['tap-wrong', 1, 0, [], 2, 'wrong'],
    ['tap-correct', 1, 0, [], 2, 'right'],
    ['tap-correct', 0, 1, [], 2, 'wrong'],
    ['tap-wrong', 0, 1, ['0:1'], 2, 'ignored'],
    ['tap-wrong', 5, 0, [], 2, 'ignored'],
    ['tap-wrong', 0, 0, ['0:1', '1:0'], 2, 'ignored'],
  ] as const)('%s tap on %i,%i with found %j and target %i is %s', (mode, line, seg, found, target, outcome) => {
    expect(judgeTap(mode, LINES, new Set(found), target, line, seg)).toBe(outcome);
  });

  it.each([
    ['tap-correct', 0, 1, '0 de 1 corrección señalada'],
    ['tap-correct', 2, 3, '2 de 3 correcciones señaladas'],
    ['tap-wrong', 1, 1, '1 de 1 diferencias encontradas'],
  ] as const)('count text %s %i/%i', (mode, found, target, text) => {
    expect(countText(mode, found, target)).toBe(text);
  });

  it('misses text', () => {
    expect(missesText(1)).toBe('1 intento fallido');
    expect(missesText(3)).toBe('3 intentos fallidos');
  });

  it('numbers the card words across its four texts', () => {
    const groups = cardWords({ date: 'Lunes 3 mayo', recipient: ' Querida  Ana', body: 'Te quiero', signature: '' });
    expect(groups[1].words[0]).toEqual({ text: 'Querida', index: 3 });
    expect(groups[2].words[0]).toEqual({ text: 'Te', index: 5 });
    expect(groups[3].words).toEqual([]);
    expect(segmentKey(1, 2)).toBe('1:2');
  });
});

describe('edgeSpaces', () => {
  it.each([
    ['Querida ', { before: '', core: 'Querida', after: ' ' }],
    [' al  parque. ', { before: ' ', core: 'al  parque.', after: ' ' }],
    ['Ana', { before: '', core: 'Ana', after: '' }],
    ['  ', { before: '', core: '  ', after: '' }],
    ['', { before: '', core: '', after: '' }],
  ])('%j', (text, parts) => {
    expect(edgeSpaces(text)).toEqual(parts);
  });
});

describe('pieceName', () => {
  it.each([
    [4, 'parke', undefined, 'Parte 4: parke'],
    [2, '  Querida\n ', 'encontrada', 'Parte 2: Querida, encontrada'],
    [4, ':', undefined, 'Parte 4: dos puntos (:)'],
    [5, ' . ', undefined, 'Parte 5: punto (.)'],
    [6, '¡!', 'encontrada', 'Parte 6: abre exclamación, cierra exclamación (¡!), encontrada'],
    [7, '*', undefined, 'Parte 7: signo (*)'],
    [8, '3.', undefined, 'Parte 8: 3.'],
    [9, '   ', undefined, 'Parte 9'],
  ])('piece %i "%s" (%s) is named %s', (number, text, mark, name) => {
    expect(pieceName(number, text, mark)).toBe(name);
  });
});
