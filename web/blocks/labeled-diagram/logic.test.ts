// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { diagramArrowColor, joinArrow, labelName, overlayName, readLabeledDiagram, textsFitPicture } from './logic';

const OVERLAY = [{ id: 'saludo', text: 'Hola' }];

describe('mode', () => {
  it.each([
    ['interactive with texts', { interactive: true, overlayTexts: OVERLAY }, true],
    ['interactive without texts', { interactive: true, overlayTexts: [] }, false],
    ['interactive, texts absent', { interactive: true }, false],
    ['texts but not interactive', { overlayTexts: OVERLAY }, false],
  ])('%s', (_name, fields, interactive) => {
    const record = readLabeledDiagram({ type: 'labeled-diagram', imageRotate: 12, labels: [], ...fields });
    expect(record.interactive).toBe(interactive);
    expect(record.overlayTexts).toHaveLength(interactive ? 1 : 0);
    expect(record.imageRotate).toBe(interactive ? 12 : 0);
  });

  it('keeps four labels, defaults the colour and overlay fields', () => {
    const labels = ['a', 'b', 'c', 'd', 'e'].map((text) => ({ text }));
    const record = readLabeledDiagram({ type: 'labeled-diagram', labels, interactive: true, overlayTexts: [{ id: 'x', text: 'y', fontStyle: 'plain' }, ...OVERLAY] });
    expect(record.labels.map((l) => l.text)).toEqual(['a', 'b', 'c', 'd']);
    expect(record.labelColor).toBe('var(--color-blk-text-muted)');
    expect(record.overlayTexts.map((o) => [o.handwritten, o.fontSize, o.bold, o.rotate])).toEqual([
      [false, 'text-base', false, 0],
      [true, 'text-base', false, 0],
    ]);
  });
});

describe('joining', () => {
  const labels = [
    { text: 'Saludo', targetId: 'saludo' },
    { text: 'Firma', targetId: 'nada' },
  ];
  it.each([
    ['right takes the match count as colour', 0, 'saludo', 2, { fromLabelIdx: 0, toTextId: 'saludo', correct: true, colorIdx: 2 }],
    ['wrong', 0, 'firma', 2, { fromLabelIdx: 0, toTextId: 'firma', correct: false, colorIdx: 0 }],
    ['a target naming no text is always wrong', 1, 'firma', 0, { fromLabelIdx: 1, toTextId: 'firma', correct: false, colorIdx: 0 }],
  ])('%s', (_name, label, textId, count, arrow) => {
    expect(joinArrow(label, labels, textId, count)).toEqual(arrow);
  });

  it.each([
    [0, 'var(--color-blk-indigo-500)'],
    [1, 'var(--color-blk-warning)'],
    [2, 'var(--color-blk-cyan-500)'],
    [3, 'var(--color-blk-pink-500)'],
  ])('right arrow %i is %s', (colorIdx, color) => {
    expect(diagramArrowColor({ fromLabelIdx: 3, toTextId: 'x', correct: true, colorIdx })).toBe(color);
  });
  it('wrong arrow is red', () => {
    expect(diagramArrowColor({ fromLabelIdx: 0, toTextId: 'x', correct: false, colorIdx: 0 })).toBe('var(--color-blk-wrong)');
  });
});

describe('names', () => {
  it('labels add their subtitle; texts are cut at 30 characters', () => {
    expect(labelName({ text: 'Saludo', subtitle: 'inicio', targetId: '' })).toBe('Saludo inicio');
    expect(labelName({ text: 'Saludo', targetId: '' })).toBe('Saludo');
    const overlay = { id: 'a', text: 'Querida abuela: te escribo esta carta', top: 0, left: 0, rotate: 0, handwritten: true, fontSize: 'text-base', bold: false };
    expect(overlayName(overlay)).toBe('Parte del mensaje: Querida abuela: te escribo est');
  });
});

describe('texts on the picture', () => {
  const box = (x: number, y: number, width = 40, height = 10) => ({ x, y, width, height });
  it.each([
    ['apart and inside', [box(0, 0), box(50, 0), box(0, 90)], true],
    ['touching edges, within the rounding', [box(0, 0), box(40.5, 0), box(60, 90.5)], true],
    ['one past the right edge', [box(0, 0), box(70, 40)], false],
    ['one past the bottom', [box(0, 95)], false],
    ['one above the top', [box(10, -3)], false],
    ['one over another', [box(0, 0), box(30, 5)], false],
    ['one inside another', [box(0, 0, 80, 40), box(10, 10)], false],
    ['no texts', [], true],
  ])('%s', (_name, texts, fits) => {
    expect(textsFitPicture(100, 100, texts)).toBe(fits);
  });
});
