import { describe, expect, it } from 'vitest';
import type { BookActivity } from '../../../data/document-types';
import {
  itemClip,
  namedClip,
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

describe('clips', () => {
  const audios = {
    title: 't.mp3',
    targetWord: '',
    quote: 42,
    letters: { p: 'p.mp3', m: '' },
    characters: { '1': 'one.mp3', '3': 'three.mp3' },
  };

  it.each([
    ['title', 't.mp3'],
    ['targetWord', undefined],
    ['quote', undefined],
    ['missing', undefined],
    ['toString', undefined],
  ])('named clip %s → %s', (field, expected) => {
    expect(namedClip(audios, field)).toBe(expected);
  });

  it.each([
    ['letters', 'p', 'p.mp3'],
    ['letters', 'm', undefined],
    ['letters', 's', undefined],
    ['letters', 'constructor', undefined],
    ['characters', 1, 'one.mp3'],
    ['characters', '3', 'three.mp3'],
    ['characters', 2, undefined],
    ['characters', null, undefined],
    ['images', 'a', undefined],
    ['title', 't', undefined],
  ] as const)('%s[%j] → %s', (map, key, expected) => {
    expect(itemClip(audios, map, key)).toBe(expected);
  });

  it('has nothing without a clip record', () => {
    expect(namedClip(undefined, 'title')).toBeUndefined();
    expect(itemClip(undefined, 'letters', 'p')).toBeUndefined();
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
