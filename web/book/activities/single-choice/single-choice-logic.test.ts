// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { BookActivity } from '../../../data/document-types';
import {
  optionLook,
  readCharacterQuote,
  readImageWordMatch,
  readLetterSelection,
  sameId,
  singleChoiceSizes,
} from './single-choice-logic';

const activity = (type: string, content: unknown): BookActivity =>
  ({ id: 1, type, title: 'T', content, audioSegments: [] }) as unknown as BookActivity;

describe('sameId', () => {
  it.each([
    [3, 3, true],
    ['a', 'a', true],
    [3, '3', false],
    ['3', 3, false],
    ['a', 'A', false],
    ['ñandú', 'nandu', false],
    [' a', 'a', false],
    [0, false, false],
    [null, null, false],
    [undefined, undefined, false],
  ])('%j against %j is %s', (a, b, expected) => {
    expect(sameId(a, b)).toBe(expected);
  });
});

describe('optionLook', () => {
  it.each([
    [false, false, false, 'open'],
    [false, true, true, 'open'],
    [true, true, true, 'right'],
    [true, true, false, 'wrong'],
    // A wrong choice never reveals the right option.
    [true, false, false, 'dimmed'],
    [true, false, true, 'dimmed'],
  ] as const)('completed %s, chosen %s, correct %s → %s', (completed, chosen, correct, look) => {
    expect(optionLook(completed, chosen, correct)).toBe(look);
  });
});

describe('reading content', () => {
  it('reads a letter selection and leaves out an absent picture', () => {
    const read = readLetterSelection(
      activity('letter_selection', { targetWord: 'pollito', letters: ['p', 'm', 'p'], correctAnswer: 'p' }),
    );
    expect(read).toEqual({
      content: { targetWord: 'pollito', characterImage: undefined, letters: ['p', 'm', 'p'], correctAnswer: 'p' },
      missing: undefined,
    });
  });

  it.each([
    ['letter_selection', readLetterSelection, 'letters'],
    ['character_quote', readCharacterQuote, 'characters'],
    ['image_word_match', readImageWordMatch, 'images'],
  ] as const)('a %s without its options is marked malformed and has none', (type, read, field) => {
    const result = read(activity(type, { instructions: 'x' }));
    expect(result.missing).toBe(field);
    expect((result.content as unknown as Record<string, unknown>)[field]).toEqual([]);
  });

  it('keeps option ids as given and makes a non-scalar id match nothing', () => {
    const read = readCharacterQuote(
      activity('character_quote', {
        quote: 'Hola',
        characters: [
          { id: 3, name: 'Gato', image: 'g.png' },
          { id: '3', name: 'Perro', image: 'p.png' },
          { name: 'Sin id', image: 's.png' },
          null,
        ],
        correctCharacterId: '3',
      }),
    );
    expect(read.content.characters.map((c) => c.id)).toEqual([3, '3', null]);
    expect(read.content.quoteTimestamps).toEqual([]);
  });

  it('survives a record without content', () => {
    expect(readImageWordMatch(activity('image_word_match', undefined)).content).toEqual({
      targetWord: '',
      images: [],
      correctImageId: undefined,
    });
  });
});

describe('singleChoiceSizes', () => {
  it.each([
    [20, { word: 50, letter: 26, quoteHeading: 18, quote: 24, characterName: 18, caption: 18 }],
    [10, { word: 48, letter: 24, quoteHeading: 16, quote: 24, characterName: 16, caption: 14 }],
    [30, { word: 75, letter: 36, quoteHeading: 28, quote: 36, characterName: 28, caption: 28 }],
  ])('text size %i', (size, expected) => {
    expect(singleChoiceSizes(size)).toEqual(expected);
  });
});
