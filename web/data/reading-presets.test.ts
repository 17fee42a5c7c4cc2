// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { ICON_REGISTRY } from '../assets/icons/registry';
import { CONTRAST_THEME_COLORS, CONTRAST_THEMES, FONT_FAMILIES, PANEL_SECTION_ICONS } from './reading-choices';
import {
  AUDIO_SPEED_RANGE,
  CONTRAST_THEME_IDS,
  LETTER_SPACING_RANGE,
  LINE_HEIGHT_RANGE,
  WORD_SPACING_RANGE,
  normalizeContrastTheme,
  normalizeFontFamily,
  READING_FONT_IDS,
  snapToRange,
  type SettingRange,
} from './reading-presets';

describe('normalizeContrastTheme', () => {
  it.each<[unknown, string]>([
    ['normal', 'normal'],
    ['crema', 'crema'],
    ['oscuro', 'oscuro'],
    ['alto', 'alto'],
    ['amarillo', 'amarillo'],
    ['light', 'normal'],
    ['sepia', 'crema'],
    ['dark', 'oscuro'],
    ['high', 'alto'],
    ['Crema', 'normal'],
    ['toString', 'normal'],
    ['', 'normal'],
    [3, 'normal'],
    [true, 'normal'],
    [null, 'normal'],
    [undefined, 'normal'],
    [{}, 'normal'],
  ])('%j gives %s', (value, expected) => {
    expect(normalizeContrastTheme(value)).toBe(expected);
  });
});

describe('normalizeFontFamily', () => {
  it.each<[unknown, string]>([
    ['normal', 'normal'],
    ['montserrat', 'montserrat'],
    ['andika', 'andika'],
    ['atkinson', 'atkinson'],
    ['lexend', 'lexend'],
    ['school', 'andika'],
    ['easy', 'atkinson'],
    ['dyslexic', 'atkinson'],
    ['modern', 'normal'],
    ['Lexend', 'normal'],
    ['constructor', 'normal'],
    [42, 'normal'],
    [null, 'normal'],
    [undefined, 'normal'],
  ])('%j gives %s', (value, expected) => {
    expect(normalizeFontFamily(value)).toBe(expected);
  });
});

describe('snapToRange', () => {
  const ZOOM_LIKE: SettingRange = { min: 75, max: 150, step: 10, default: 100 };
  it.each<[string, SettingRange, number, number]>([
    ['letter spacing above the top', LETTER_SPACING_RANGE, 0.4, 0.35],
    ['letter spacing 0.1 + 0.05 without residue', LETTER_SPACING_RANGE, 0.1 + 0.05, 0.15],
    ['letter spacing below zero', LETTER_SPACING_RANGE, -0.2, 0],
    ['letter spacing half a step goes up', LETTER_SPACING_RANGE, 0.125, 0.15],
    ['word spacing on the grid', WORD_SPACING_RANGE, 0.3, 0.3],
    ['line height between steps', LINE_HEIGHT_RANGE, 1.73, 1.7],
    ['line height above the top', LINE_HEIGHT_RANGE, 3, 2.5],
    ['audio speed below the bottom', AUDIO_SPEED_RANGE, 0.3, 0.5],
    ['audio speed near a step', AUDIO_SPEED_RANGE, 1.04, 1],
    ['audio speed 0.7 + 0.1', AUDIO_SPEED_RANGE, 0.7 + 0.1, 0.8],
    ['zero-based grid: 85 snaps to 90', ZOOM_LIKE, 85, 90],
    ['zero-based grid: the minimum itself moves up to 80', ZOOM_LIKE, 75, 80],
  ])('%s', (_what, range, value, expected) => {
    expect(snapToRange(range, value)).toBe(expected);
  });
});

describe('preset tables', () => {
  it('offers the five themes in order, each with a colour set', () => {
    expect(CONTRAST_THEMES.map((theme) => theme.value)).toEqual(['normal', 'crema', 'oscuro', 'alto', 'amarillo']);
    expect(CONTRAST_THEME_IDS).toEqual(CONTRAST_THEMES.map((theme) => theme.value));
    expect(Object.keys(CONTRAST_THEME_COLORS)).toEqual(CONTRAST_THEME_IDS);
    for (const theme of CONTRAST_THEMES) {
      for (const colour of Object.values(CONTRAST_THEME_COLORS[theme.value])) expect(colour).toMatch(/^#[0-9A-F]{6}$/);
    }
    expect(CONTRAST_THEME_COLORS.alto.focusHalo).toBe('#FFD500');
    expect(Object.values(CONTRAST_THEME_COLORS).filter((colors) => colors.focusHalo)).toHaveLength(1);
  });

  it('builds every reading font on a style sheet variable', () => {
    expect(FONT_FAMILIES.map((font) => font.value)).toEqual(['montserrat', 'andika', 'atkinson', 'lexend']);
    expect(READING_FONT_IDS).toEqual(FONT_FAMILIES.map((font) => font.value));
    for (const font of FONT_FAMILIES) expect(font.css).toBe(`var(--font-${font.value}, sans-serif), sans-serif`);
  });

  it('names panel icons of the icon set', () => {
    for (const name of Object.values(PANEL_SECTION_ICONS)) expect(ICON_REGISTRY[name]).toBeDefined();
  });
});
