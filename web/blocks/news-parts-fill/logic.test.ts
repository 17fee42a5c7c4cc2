// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  allFilled,
  fieldWidth,
  isAcceptedAnswer,
  labelIsRight,
  labelsByPosition,
  readNewsPartsFill,
  type NewsLabel,
} from './logic';

describe('isAcceptedAnswer', () => {
  it.each([
    ['Título', 'título', [], true],
    ['  TÍTULO ', 'título', [], true],
    ['titulo', 'título', [], false],
    ['titulo', 'título', ['Titulo'], true],
    ['fecha', ' fecha', [], false],
    ['fecha', ' fecha', ['fecha'], true],
    ['', '', [], true],
  ])('%j for %j with %j → %s', (typed, answer, alternatives, accepted) => {
    expect(isAcceptedAnswer(typed, answer, alternatives)).toBe(accepted);
  });
});

describe('labelIsRight', () => {
  const label = (answers: string[]): NewsLabel => ({ position: 'top-left', segments: ['El', null, null], answers, alternatives: [] });
  it.each([
    ['every answer accepted', ['la', 'fecha'], ['La', 'fecha'], true],
    ['one wrong', ['la', 'fecha'], ['la', 'hora'], false],
    ['blanks past the answers are not judged', ['la'], ['la', 'xyz'], true],
    ['answers past the blanks are judged as empty', ['la', 'fecha', 'hoy'], ['la', 'fecha'], false],
    ['an empty extra answer is right', ['la', 'fecha', ''], ['la', 'fecha'], true],
  ])('%s', (_name, answers, typed, right) => {
    expect(labelIsRight(label(answers), typed)).toBe(right);
  });
});

describe('rules of the cards', () => {
  it.each([
    [[['a', ' b ']], true],
    [[['a', '  ']], false],
    [[[]], true],
  ])('all filled %j → %s', (values, filled) => {
    expect(allFilled(values)).toBe(filled);
  });

  it.each([
    ['titular', 9],
    ['sol', 6],
    [undefined, 6],
  ])('field width for %j is %i', (answer, width) => {
    expect(fieldWidth(answer)).toBe(width);
  });

  it('places the last label of each known position and skips unknown ones', () => {
    const labels = ['top-left', 'middle', 'top-left', 'bottom-right'].map((position) => ({ position, segments: [], answers: [], alternatives: [] }));
    expect([...labelsByPosition(labels)]).toEqual([
      ['top-left', 2],
      ['bottom-right', 3],
    ]);
  });

  it('reads defaults: anchor prefix, hint and success message', () => {
    const record = readNewsPartsFill({ type: 'news-parts-fill', newspaper: { date: 'Hoy' }, labels: [{ position: 'top-left', segments: ['a', null], answers: ['b'] }] });
    expect(record.anchorPrefix).toBe('news-anchor');
    expect(record.hint).toBe('Revisa las palabras marcadas en rojo e inténtalo de nuevo.');
    expect(record.successMessage).toBe('¡Correcto! Identificaste todas las partes de la noticia.');
    expect(record.labels[0].segments).toEqual(['a', null]);
  });
});
