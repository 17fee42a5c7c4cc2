// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { fieldRoom } from './field-room';

describe('fieldRoom', () => {
  it.each([
    ['', { least: 3 }, { '--field-letters': 3, '--field-spaces': 0 }],
    ['1989', { least: 2, pad: '0.4em' }, { '--field-letters': 4, '--field-spaces': 0, '--field-pad': '0.4em' }],
    ['Querida Ana', { least: 8, min: '6rem' }, { '--field-letters': 11, '--field-spaces': 1, '--field-min': '6rem' }],
    ['ñandú', { least: 1 }, { '--field-letters': 5, '--field-spaces': 0 }],
  ])('%j holds its letters and spaces', (text, room, expected) => {
    expect(fieldRoom(text, room)).toEqual(expected);
  });
});
