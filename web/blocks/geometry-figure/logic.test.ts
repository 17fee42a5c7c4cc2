// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { DEFAULT_FIGURE_SUCCESS, figureComplete, isUsedUp, pressTarget, readGeometryFigure, START, type GeometryFigure } from './logic';

const FIGURE: GeometryFigure = {
  imageSrc: '/f.png',
  imageAlt: 'Triángulo',
  labelBank: ['A', 'A', 'B'],
  targets: [
    { x: 0.1, y: 0.9, expected: 'A' },
    { x: 0.9, y: 0.9, expected: 'A' },
    { x: 0.5, y: 0.1, expected: 'B' },
  ],
  successMessage: DEFAULT_FIGURE_SUCCESS,
};

describe('reading a record', () => {
  it('fills the defaults', () => {
    expect(readGeometryFigure({ type: 'geometry-figure', imageSrc: '/f.png', imageAlt: 'Triángulo', labelBank: FIGURE.labelBank, targets: FIGURE.targets }))
      .toEqual({ ...FIGURE, caption: undefined, successMessageAudioSrc: undefined });
  });

  it.each([
    ['bank not a list', { labelBank: 'A', targets: [] }],
    ['targets not a list', { labelBank: [], targets: {} }],
    ['a target without a point', { labelBank: [], targets: [{ x: 0.5, expected: 'A' }] }],
    ['a target without a label', { labelBank: [], targets: [{ x: 0.5, y: 0.5 }] }],
  ])('%s is malformed', (_, fields) => {
    expect(readGeometryFigure({ type: 'geometry-figure', ...fields })).toBeNull();
  });
});

describe('placing labels', () => {
  it.each([
    ['no selection', START, 0, 'ignored'],
    ['the expected label', { placed: [], selected: 'A' }, 1, 'placed'],
    ['another label', { placed: [], selected: 'B' }, 0, 'wrong'],
    ['another letter case', { placed: [], selected: 'b' }, 2, 'wrong'],
    ['a filled target', { placed: ['A'], selected: 'A' }, 0, 'ignored'],
    ['no such target', { placed: [], selected: 'A' }, 7, 'ignored'],
  ] as const)('%s: %s', (_, state, index, outcome) => {
    expect(pressTarget(FIGURE, state, index).outcome).toBe(outcome);
  });

  it('a placed label clears the selection; a wrong one keeps it', () => {
    expect(pressTarget(FIGURE, { placed: [], selected: 'A' }, 1).state).toEqual({ placed: [undefined, 'A'], selected: null });
    const kept = { placed: [], selected: 'B' };
    expect(pressTarget(FIGURE, kept, 0).state).toBe(kept);
  });

  it('only a label the bank offers once is used up', () => {
    expect(isUsedUp('A', FIGURE.labelBank, ['A'])).toBe(false);
    expect(isUsedUp('B', FIGURE.labelBank, [])).toBe(false);
    expect(isUsedUp('B', FIGURE.labelBank, [undefined, undefined, 'B'])).toBe(true);
  });

  it('complete when every target holds a label; no targets at once', () => {
    expect(figureComplete(FIGURE, { placed: ['A', 'A'], selected: null })).toBe(false);
    expect(figureComplete(FIGURE, { placed: ['A', 'A', 'B'], selected: null })).toBe(true);
    expect(figureComplete({ ...FIGURE, targets: [] }, START)).toBe(true);
  });
});
