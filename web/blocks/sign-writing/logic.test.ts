// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { readSignWriting } from './logic';

describe('readSignWriting', () => {
  it.each([
    ['defaults', { imageSrc: '/cartel.png' }, { imageSrc: '/cartel.png', imageAlt: undefined, placeholder: 'Escribe aquí...' }],
    ['own placeholder and alt', { imageSrc: '/c.png', imageAlt: 'Cartel', placeholder: 'Tu tienda' },
      { imageSrc: '/c.png', imageAlt: 'Cartel', placeholder: 'Tu tienda' }],
  ])('%s', (_name, fields, expected) => {
    expect(readSignWriting({ type: 'sign-writing', ...fields })).toEqual(expected);
  });
});
