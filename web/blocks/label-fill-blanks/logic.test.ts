// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  LABEL_FILL_ARROW_COLORS,
  arrowColor,
  canCheck,
  checkLabels,
  lastCharacter,
  placeArrow,
  gapFieldName,
  placedLabelName,
  zoneName,
  zoneNumbers,
  zonePlace,
  placeVerdict,
  readLabelFill,
  zoneId,
  type MatchArrowRecord,
} from './logic';

const record = readLabelFill({
  type: 'label-fill-blanks',
  items: [
    { template: 'f_ch_', answer: 'fecha' },
    { template: 'sal_do', answer: 'saludo' },
    { template: 'firma', answer: 'firma' },
    { template: 'c_ _', answer: 'c' },
  ],
  matchTargets: [
    { answer: 'fecha', top: 1, left: 2, width: 3, height: 4 },
    { answer: 'nadie', top: 0, left: 0, width: 1, height: 1 },
  ],
});
const [fecha] = record.items;

describe('readLabelFill', () => {
  it('finds the gaps, keeps only zones that belong to a label, and picks the defaults', () => {
    expect(fecha.gaps).toEqual([1, 4]);
    expect(record.zones).toEqual([{ answer: 'fecha', top: 1, left: 2, width: 3, height: 4, owner: 0 }]);
    expect(record.hasMatch).toBe(true);
    expect(record.labelColor).toBe('var(--color-blk-text-muted)');
    expect(record.successMessage).toBe('¡Excelente! Completaste todas las partes del mensaje corto.');
    expect(readLabelFill({ type: 'x', items: [] }).successMessage).toBe('¡Correcto! Completaste todas las palabras.');
  });

  it('gives a zone to the first label with its answer', () => {
    const twin = readLabelFill({ type: 'x', items: [{ template: 'a', answer: 'a' }, { template: 'a', answer: 'a' }], matchTargets: [{ answer: 'a' }] });
    expect(twin.zones[0].owner).toBe(0);
  });
});

describe('checkLabels', () => {
  it.each([
    ['right in lower case', [['e', 'a']], [0], []],
    ['case ignored', [['E', 'A']], [0], []],
    ['accent counts', [['é', 'a']], [], [0]],
    ['one gap wrong', [['e', 'o']], [], [1]],
  ])('%s', (_name, gaps, solvedNow, wrongGaps) => {
    const values = [gaps[0], ['u'], [], ['x', 'y']];
    const outcome = checkLabels(record.items, values, new Set());
    expect(outcome.solved.has(0)).toBe(solvedNow.length > 0);
    expect(outcome.wrong.get(0) ?? []).toEqual(wrongGaps);
  });

  it('solves a label without gaps, never one whose answer is too short, and skips solved labels', () => {
    const outcome = checkLabels(record.items, [['x', 'x'], ['u'], [], ['', '']], new Set([0]));
    expect([...outcome.solved].sort()).toEqual([0, 1, 2]);
    expect(outcome.wrong.has(0)).toBe(false);
    expect(outcome.wrong.get(3)).toEqual([0, 1]);
  });
});

describe('canCheck', () => {
  it.each([
    [[['e', 'a'], ['u'], [], ['x', 'y']], new Set<number>(), true],
    [[['e', ''], ['u'], [], ['x', 'y']], new Set<number>(), false],
    [[['', ''], ['u'], [], ['x', 'y']], new Set([0]), true],
  ])('%j', (values, solved, enabled) => {
    expect(canCheck(values, solved)).toBe(enabled);
  });
});

describe('small rules', () => {
  it.each([
    ['ab', 'b'],
    ['', ''],
    ['ñ', 'ñ'],
  ])('last character of %j is %j', (value, ch) => expect(lastCharacter(value)).toBe(ch));

  it.each([
    ['Fecha', 'lfb-target-fecha'],
    ['Cuerpo  del mensaje', 'lfb-target-cuerpo-del-mensaje'],
  ])('zone id of %j', (answer, id) => expect(zoneId(answer)).toBe(id));

  it('counts every arrow present for the next colour; wrong arrows are red', () => {
    const wrongArrow = placeArrow([], 0, 'firma', false);
    expect(wrongArrow).toEqual({ fromIdx: 0, toAnswer: 'firma', colorIdx: 0, isError: true });
    const next = placeArrow([wrongArrow], 0, 'fecha', true);
    expect(arrowColor(next)).toBe('var(--color-blk-green-600)');
    expect(arrowColor(wrongArrow)).toBe('var(--color-blk-red-600)');
    const right = (colorIdx: number): MatchArrowRecord => ({ fromIdx: 0, toAnswer: 'x', colorIdx, isError: false });
    expect(arrowColor(right(LABEL_FILL_ARROW_COLORS.length))).toBe('var(--color-blk-accent)');
    // A right arrow is never drawn in the wrong arrow's red.
    for (let i = 0; i < 12; i++) expect(arrowColor(right(i))).not.toBe(arrowColor(wrongArrow));
  });

  it.each([
    [true, false, 'fecha, ya está en su lugar'],
    [false, true, 'fecha, elegida: ahora toca su lugar en la imagen'],
    [false, false, 'Elegir fecha'],
  ])('label name, matched %s selected %s', (matched, selected, name) => {
    expect(placedLabelName('fecha', matched, selected)).toBe(name);
  });

  it('numbers the places in reading order, whatever the order of the record', () => {
    expect(zoneNumbers([{ top: 70, left: 50 }, { top: 5, left: 60 }, { top: 20, left: 10 }, { top: 20, left: 5 }])).toEqual([4, 1, 3, 2]);
    expect(zoneName(3, 'abajo a la derecha')).toBe('Lugar 3 en la imagen, abajo a la derecha');
  });

  it.each([
    [{ top: 6, left: 58, width: 34, height: 12 }, 'arriba a la derecha'],
    [{ top: 74, left: 50, width: 40, height: 12 }, 'abajo a la derecha'],
    [{ top: 40, left: 30, width: 40, height: 20 }, 'en el centro'],
    // By the centre: a wide zone that starts on the left stands in the middle column.
    [{ top: 0, left: 0, width: 90, height: 10 }, 'arriba en el centro'],
    [{ top: 50, left: 0, width: 20, height: 20 }, 'en el medio a la izquierda'],
  ])('a place %j stands %s', (zone, words) => {
    expect(zonePlace(zone)).toBe(words);
  });

  it.each([
    [true, '¡Muy bien! «firma» ya está en su lugar.'],
    [false, 'Ese no es el lugar de «firma». Prueba en otro lugar.'],
  ])('a tap that is right (%s) says %s', (right, words) => {
    expect(placeVerdict('firma', right)).toBe(words);
  });

  it.each([
    ['f_cha', 0, 'Letra 2 de f_cha'],
    ['s_lud_', 1, 'Letra 6 de s_lud_'],
    ['_', 0, 'Letra 1 de _'],
  ])('the field of %s gap %i is named %s', (template, gap, name) => {
    expect(gapFieldName(template, gap)).toBe(name);
  });
});
