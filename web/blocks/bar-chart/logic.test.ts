// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  barHeight, changeAnswer, chartComplete, defaultYMax, defaultYStep, markBottom, readBarChart, scaleMarks,
  DEFAULT_BAR_CHART_SUCCESS,
} from './logic';

describe('scale', () => {
  it.each([
    [[3, 7, 12], 15],
    [[4, 20], 20],
    [[0.5], 5],
    [[21], 25],
    [[-3, 0], 0],
  ])('values %j give the top %i', (values, yMax) => {
    expect(defaultYMax(values)).toBe(yMax);
  });

  it.each([
    [15, 3],
    [20, 4],
    [12, 2],
    [7.5, 2],
    [2, 1],
    [13, 3],
  ])('top %s gives the step %i', (yMax, yStep) => {
    expect(defaultYStep(yMax)).toBe(yStep);
  });

  it.each([
    [15, 3, [0, 3, 6, 9, 12, 15]],
    [20, 4, [0, 4, 8, 12, 16, 20]],
    [7.5, 2, [0, 2, 4, 6]],
    [0.3, 0.1, [0, 0.1, 0.2, 0.3]],
    [4, 10, [0]],
  ])('top %s, step %s: marks %j', (yMax, yStep, marks) => {
    expect(scaleMarks(yMax, yStep)).toEqual(marks);
  });

  it('bars take their share of 256 px, kept inside the plot', () => {
    expect(barHeight(4, 20)).toBeCloseTo(51.2);
    expect(barHeight(20, 20)).toBe(256);
    expect(barHeight(30, 20)).toBe(256);
    expect(barHeight(-1, 20)).toBe(0);
  });

  it('marks spread evenly from the bottom edge to the top edge', () => {
    expect([0, 1, 2, 3].map((i) => Math.round(markBottom(i, 4)))).toEqual([0, 33, 67, 100]);
    expect(markBottom(0, 1)).toBe(0);
  });
});

describe('reading a record', () => {
  const base = { type: 'bar-chart', categories: ['Lunes', 'Martes', 'Miércoles'], values: [3, 7, 12] };

  it('fills the defaults', () => {
    expect(readBarChart(base)).toEqual({
      title: undefined,
      yLabel: undefined,
      bars: [
        { category: 'Lunes', value: 3 },
        { category: 'Martes', value: 7 },
        { category: 'Miércoles', value: 12 },
      ],
      yMax: 15,
      marks: [0, 3, 6, 9, 12, 15],
      questions: [],
      successMessage: DEFAULT_BAR_CHART_SUCCESS,
      successMessageAudioSrc: undefined,
    });
  });

  it('keeps given scale and questions, expected answers trimmed and lower-cased', () => {
    const chart = readBarChart({
      ...base, yMax: 12, mode: 'complete',
      questions: [{ question: '¿Qué día?', expectedAnswer: '  Lunes ' }, { question: '¿Por qué?' }],
    });
    expect(chart?.marks).toEqual([0, 2, 4, 6, 8, 10, 12]);
    expect(chart?.questions).toEqual([{ question: '¿Qué día?', expected: 'lunes' }, { question: '¿Por qué?', expected: '' }]);
  });

  it.each([
    ['categories not a list', { ...base, categories: 'Lunes' }],
    ['values not a list', { ...base, values: undefined }],
    ['no number and no top', { ...base, values: [] }],
    ['all values zero', { ...base, values: [0, 0, 0] }],
    ['top of zero', { ...base, yMax: 0 }],
    ['negative step', { ...base, yStep: -1 }],
    ['step of zero', { ...base, yStep: 0 }],
    ['too many marks', { ...base, yMax: 100000, yStep: 1 }],
  ])('%s is malformed', (_, block) => {
    expect(readBarChart(block)).toBeNull();
  });

  it('an empty chart with a given top is drawn', () => {
    expect(readBarChart({ type: 'bar-chart', categories: [], values: [], yMax: 10 })?.marks).toEqual([0, 2, 4, 6, 8, 10]);
  });
});

describe('judging answers', () => {
  const lunes = { question: '¿Qué día?', expected: 'lunes' };

  it.each([
    ['lunes', 'right'],
    ['LUNES', 'right'],
    ['  Lunes  ', 'right'],
    ['Lunes.', 'wrong'],
    ['', 'wrong'],
    ['lúnes', 'wrong'],
  ] as const)('%j is %s', (text, verdict) => {
    expect(changeAnswer(lunes, text)).toEqual({ field: { text, verdict }, clip: verdict });
  });

  it('a question without an expected answer is right at once, with no clip', () => {
    expect(changeAnswer({ question: '?', expected: '' }, 'x')).toEqual({ field: { text: 'x', verdict: 'right' }, clip: null });
  });

  it('complete only with questions, all right', () => {
    const right = { text: 'a', verdict: 'right' as const };
    expect(chartComplete([], [])).toBe(false);
    expect(chartComplete([lunes, lunes], [right])).toBe(false);
    expect(chartComplete([lunes, lunes], [right, right])).toBe(true);
  });
});
