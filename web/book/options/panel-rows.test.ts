// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  AUDIO_SPEED_ROW,
  IMAGE_SCALE_ROW,
  READER_SCALE_ROW,
  TEXT_BACKGROUND_ROW,
  TEXT_SIZE_ROW,
  stepWithin,
  textBackgroundNote,
  type SliderRow,
} from './panel-rows';

/** Every value a slider offers, as its range input would hand it over. */
const offered = ({ min, max, step }: SliderRow) =>
  Array.from({ length: Math.round((max - min) / step) + 1 }, (_, i) => Number((min + i * step).toFixed(2)));

const labelsOver = (row: SliderRow, values: number[]) => [...new Set(values.map((value) => row.describe?.(value)))];
const valuesWith = (row: SliderRow, label: string) => offered(row).filter((value) => row.describe?.(value) === label);

describe('slider labels over the offered values', () => {
  it.each<[string, number[], number[]]>([
    ['Muy pequeño', [18, 20], [0.6, 0.65, 0.7]],
    ['Pequeño', [22, 24], [0.75, 0.8]],
    ['Normal', [26, 28, 30, 32], [0.85, 0.9, 0.95, 1, 1.05, 1.1]],
    ['Grande', [34, 36, 38, 40], [1.15, 1.2, 1.25, 1.3]],
    ['Muy grande', [42, 44, 46, 48], [1.35, 1.4, 1.45, 1.5]],
  ])('%s: text sizes %j, reader zooms %j', (label, sizes, scales) => {
    expect(valuesWith(TEXT_SIZE_ROW, label)).toEqual(sizes);
    expect(valuesWith(READER_SCALE_ROW, label)).toEqual(scales);
  });

  it.each<[string, number[]]>([
    ['Transparente', [0]],
    ['Muy transparente', [10, 20]],
    ['Semi-transparente', [30, 40, 50]],
    ['Poco transparente', [60, 70]],
    ['Opaco', [80, 90, 100]],
  ])('text background %s: %j', (label, values) => {
    expect(valuesWith(TEXT_BACKGROUND_ROW, label)).toEqual(values);
  });

  it('reads the reader zoom that the steps reach, float residue and all', () => {
    // Stepping up from 0.6 lands on 0.7000000000000001 without the rounding.
    let scale = READER_SCALE_ROW.min;
    const reached = [scale];
    while (scale < READER_SCALE_ROW.max) {
      scale = stepWithin(scale, READER_SCALE_ROW.step, READER_SCALE_ROW.min, READER_SCALE_ROW.max);
      reached.push(scale);
    }
    expect(reached).toEqual(offered(READER_SCALE_ROW));
    expect(labelsOver(READER_SCALE_ROW, reached)).toHaveLength(5);
  });
});

describe('text background note', () => {
  it.each<[number, RegExp]>([
    [0, /^Fondo completamente transparente/],
    [10, /^Fondo semi-transparente/],
    [50, /^Fondo semi-transparente/],
    [60, /^Fondo sólido/],
    [100, /^Fondo sólido/],
  ])('at %i%%', (opacity, note) => {
    expect(textBackgroundNote(opacity)).toMatch(note);
  });
});

describe('shown values', () => {
  it.each<[SliderRow, number, string]>([
    [TEXT_SIZE_ROW, 18, '18px'],
    [READER_SCALE_ROW, 0.8, '80%'],
    [READER_SCALE_ROW, 0.85, '85%'],
    [READER_SCALE_ROW, 1.15, '115%'],
    [TEXT_BACKGROUND_ROW, 40, '40%'],
    [AUDIO_SPEED_ROW, 1, '1.0×'],
    [AUDIO_SPEED_ROW, 0.75, '0.8×'],
    [IMAGE_SCALE_ROW, 2, '2.0×'],
  ])('%#: %s', (row, value, shown) => {
    expect(row.format(value)).toBe(shown);
  });
});

describe('stepWithin', () => {
  it.each<[string, number, number, number, number, number]>([
    ['plain step up', 20, 2, 18, 48, 22],
    ['clamped at the maximum', 47, 2, 18, 48, 48],
    ['clamped at the minimum', 0.55, -0.1, 0.5, 2, 0.5],
    ['off-grid values keep their offset', 0.75, 0.1, 0.5, 2, 0.85],
    ['float residue dropped', 0.65, 0.05, 0.6, 1.5, 0.7],
  ])('%s', (_case, value, delta, min, max, expected) => {
    expect(stepWithin(value, delta, min, max)).toBe(expected);
  });
});
