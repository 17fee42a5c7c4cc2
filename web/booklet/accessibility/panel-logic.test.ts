// @vitest-environment node
import { describe, expect, it, vi } from 'vitest';

// The ranges read the store's defaults; the store must not reach for the host.
vi.mock('../../data/database', () => ({ getSetting: async () => null, setSetting: async () => {} }));
import { AUDIO_SPEED_RANGE, LETTER_SPACING_RANGE, LINE_HEIGHT_RANGE, snapToRange } from '../../data/reading-presets';
import {
  AUDIO_SPEED_ROW,
  FONT_SIZE_RANGE,
  ORIGINAL_FONT_LABEL,
  TEXT_RANGE_ROWS,
  ZOOM_ROW,
  ZOOM_RANGE,
  fontDescription,
  fontValueLabel,
  formatEm,
  formatFactor,
  formatPercent,
  formatPx,
  formatSpeed,
  lowerFirst,
  resetAriaLabel,
  sliderStep,
  stepDown,
  stepUp,
} from './panel-logic';

describe('value badges', () => {
  it.each([
    [formatPx, 18, '18 px'],
    [formatEm, 0, '0.00 em'],
    [formatEm, 0.05, '0.05 em'],
    [formatFactor, 1.5, '1.5'],
    [formatFactor, 2, '2.0'],
    [formatPercent, 100, '100 %'],
    [formatSpeed, 1, '1.0×'],
    [formatSpeed, 0.5, '0.5×'],
  ])('%#: %s', (format, value, shown) => {
    expect(format(value)).toBe(shown);
  });
});

describe('stepper moves', () => {
  it.each([
    ['zoom 80 down clamps to the minimum', stepDown, ZOOM_RANGE, 80, 75],
    ['zoom 75 up rounds 85 up to 90', stepUp, ZOOM_RANGE, 75, 90],
    ['zoom 140 up reaches the maximum', stepUp, ZOOM_RANGE, 140, 150],
    ['zoom 125 down', stepDown, ZOOM_RANGE, 125, 120],
    ['zoom 125 up', stepUp, ZOOM_RANGE, 125, 140],
    ['font size 18 up', stepUp, FONT_SIZE_RANGE, 18, 20],
    ['font size 12 down stays at the minimum', stepDown, FONT_SIZE_RANGE, 12, 12],
    ['letter spacing 0.1 up is exactly 0.15', stepUp, LETTER_SPACING_RANGE, 0.1, 0.15],
    ['letter spacing 0.35 up stays at the maximum', stepUp, LETTER_SPACING_RANGE, 0.35, 0.35],
    ['line height 1.5 down', stepDown, LINE_HEIGHT_RANGE, 1.5, 1.4],
    ['audio speed 0.75 up snaps onto the grid', stepUp, AUDIO_SPEED_RANGE, 0.75, 0.9],
  ])('%s', (_name, step, range, from, to) => {
    expect(step(range, from)).toBe(to);
  });

  it('uses the default settings as the defaults of its own ranges', () => {
    expect(FONT_SIZE_RANGE).toEqual({ min: 12, max: 28, step: 2, default: 18 });
    expect(ZOOM_RANGE).toEqual({ min: 75, max: 150, step: 10, default: 100 });
  });
});

describe('texts', () => {
  it('lower-cases the first letter for the stepper names and the whole title for resets', () => {
    expect(lowerFirst('Tamaño de letra')).toBe('tamaño de letra');
    expect(resetAriaLabel('Contraste')).toBe('Restablecer contraste');
    expect(resetAriaLabel('Tipografía', 'tipografía')).toBe('Restablecer tipografía');
  });

  it.each([
    ['normal', 'Original', 'Fuente original del fascículo.'],
    ['andika', 'Andika', 'Letra escolar. Restablecer vuelve a la fuente original del fascículo.'],
    ['atkinson', 'Atkinson Hyperlegible', 'Baja visión. Restablecer vuelve a la fuente original del fascículo.'],
  ] as const)('font %s', (value, label, description) => {
    expect(fontValueLabel(value)).toBe(label);
    expect(fontDescription(value, ORIGINAL_FONT_LABEL)).toBe(description);
  });
});

describe('slider grid', () => {
  // A range input rests only on min + k × step: every value the panel can
  // store must be one of those, or the thumb shows another number than the badge.
  it.each([...TEXT_RANGE_ROWS, ZOOM_ROW, AUDIO_SPEED_ROW].map((row) => [row.title, row.range] as const))(
    '%s: every stored value is a resting place of the slider',
    (_title, range) => {
      const step = sliderStep(range);
      const onGrid = (value: number) => Math.abs(Math.round((value - range.min) / step) * step - (value - range.min)) < 1e-9;
      const stored = new Set<number>([range.default, range.max]);
      for (let v = range.min; v <= range.max + 1e-9; v += range.step / 4) stored.add(snapToRange(range, v));
      for (const value of stored) expect(onGrid(value), `${value}`).toBe(true);
    },
  );

  it.each([
    ['zoom keeps 75 to 150 and reaches 100', ZOOM_RANGE, 5],
    ['font size', FONT_SIZE_RANGE, 2],
    ['line height', LINE_HEIGHT_RANGE, 0.1],
  ])('%s', (_name, range, step) => {
    expect(sliderStep(range)).toBe(step);
  });
});
