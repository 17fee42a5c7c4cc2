// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { bookThemeVariables, themeOfMetadata } from './book-theme';

describe('bookThemeVariables', () => {
  it('sets nothing without a theme', () => {
    expect(bookThemeVariables(undefined)).toEqual({});
  });

  it('publishes every field that is set, as text', () => {
    expect(
      bookThemeVariables({
        colorPrimary: '#1F6F96',
        colorAccent: '#F9D71C',
        textWeight: 600,
        letterSpacing: '0.02em',
        wordSpacing: '0.1em',
        textLineHeightNoBg: 1.4,
        textLineHeightWithBg: 0,
        imageSaturation: 1,
        fontFamilyDefault: 'fredoka',
      }),
    ).toEqual({
      '--book-color-primary': '#1F6F96',
      '--book-color-accent': '#F9D71C',
      '--book-text-weight': '600',
      '--book-text-letter-spacing': '0.02em',
      '--book-text-word-spacing': '0.1em',
      '--book-text-line-height-no-bg': '1.4',
      '--book-text-line-height-with-bg': '0',
      '--book-image-saturation': '1',
    });
  });

  it('skips empty colours, a weight of 0 and spacings of 0 or empty', () => {
    expect(
      bookThemeVariables({ colorPrimary: '', colorAccent: '', textWeight: 0, letterSpacing: 0, wordSpacing: '' }),
    ).toEqual({});
  });
});

describe('themeOfMetadata', () => {
  it.each([
    [{ theme: { colorPrimary: '#000' } }, { colorPrimary: '#000' }],
    [{}, undefined],
    [{ theme: 'dark' }, undefined],
    [undefined, undefined],
  ])('%j -> %j', (metadata, theme) => {
    expect(themeOfMetadata(metadata)).toEqual(theme);
  });
});
