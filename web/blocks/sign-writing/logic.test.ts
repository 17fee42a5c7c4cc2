// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { readSignWriting, signWidth } from './logic';

describe('readSignWriting', () => {
  it.each([
    ['defaults', { imageSrc: '/cartel.png' }, { imageSrc: '/cartel.png', imageAlt: undefined, placeholder: 'Escribe aquí...' }],
    ['own placeholder and alt', { imageSrc: '/c.png', imageAlt: 'Cartel', placeholder: 'Tu tienda' },
      { imageSrc: '/c.png', imageAlt: 'Cartel', placeholder: 'Tu tienda' }],
  ])('%s', (_name, fields, expected) => {
    expect(readSignWriting({ type: 'sign-writing', ...fields })).toEqual(expected);
  });
});

describe('signWidth', () => {
  it.each([
    ['Sol', 3, 0],
    ['Panadería Sol', 13, 1],
    ['  ', 2, 2],
  ])('%j asks room for %d letters and %d spaces, never less than the grown 24rem', (text, letters, spaces) => {
    const width = signWidth(text);
    expect(width.startsWith('max(calc(24rem * var(--reading-scale, 1)), ')).toBe(true);
    expect(width).toContain(`(${letters} * (0.7em + var(--reading-letter-spacing, 0em)) + ${spaces} * var(--reading-word-spacing, 0em)`);
  });
});
