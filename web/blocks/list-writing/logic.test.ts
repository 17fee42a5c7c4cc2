// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  DEFAULT_SUCCESS_MESSAGE,
  hintShown,
  isComplete,
  isWanted,
  normalizeListWord,
  readListWriting,
  testLine,
  tokenizeStory,
  trimWordPunctuation,
  wordClip,
  writeLine,
  writtenCount,
} from './logic';

describe('word key', () => {
  it.each([
    ['Piña,', 'pina'],
    ['¡Pan!', 'pan'],
    ['pan dulce', 'pandulce'],
    [' Manzanas ', 'manzanas'],
    ['2 kilos', 'kilos'],
    ['...', ''],
    ['Ñandú', 'nandu'],
  ])('%j → %j', (text, key) => {
    expect(normalizeListWord(text)).toBe(key);
  });
});

describe('written text of a tapped word', () => {
  it.each([
    ['Manzanas,', 'Manzanas'],
    ['¡Piña!', 'Piña'],
    ['«pan».', 'pan'],
    ['leche', 'leche'],
    ['...', ''],
  ])('%j → %j', (word, written) => {
    expect(trimWordPunctuation(word)).toBe(written);
  });
});

describe('story tokens', () => {
  it('numbers words across segments and breaks at line feeds inside a segment', () => {
    expect(tokenizeStory([{ text: 'Mamá  compra' }, { text: 'pan,\nleche\n', bold: true }, { text: 'y miel' }])).toEqual([
      { kind: 'word', text: 'Mamá', bold: false, index: 0 },
      { kind: 'word', text: 'compra', bold: false, index: 1 },
      { kind: 'word', text: 'pan,', bold: true, index: 2 },
      { kind: 'break' },
      { kind: 'word', text: 'leche', bold: true, index: 3 },
      { kind: 'break' },
      { kind: 'word', text: 'y', bold: false, index: 4 },
      { kind: 'word', text: 'miel', bold: false, index: 5 },
    ]);
  });
  it('a leading line feed yields a break too', () => {
    expect(tokenizeStory([{ text: '\nsol' }])).toEqual([{ kind: 'break' }, { kind: 'word', text: 'sol', bold: false, index: 0 }]);
  });
});

describe('reading the record', () => {
  it('takes the defaults', () => {
    const record = readListWriting({ type: 'list-writing', story: [{ text: 'pan' }], validAnswers: ['Pan'] });
    expect(record).toMatchObject({ lineCount: 1, characterAlt: 'Personaje', successMessage: DEFAULT_SUCCESS_MESSAGE, validKeys: ['pan'], storyAudioTimestamps: [] });
  });
  it('looks word clips up among its own keys only', () => {
    const record = readListWriting({ type: 'list-writing', wordAudioSrc: { pan: '/pan.mp3' } });
    expect(wordClip(record, 'pan')).toBe('/pan.mp3');
    expect(wordClip(record, 'constructor')).toBeUndefined();
    expect(record.story).toEqual([]);
    expect(record.validKeys).toEqual([]);
  });
});

describe('entries', () => {
  const valid = ['pan', 'pina', 'leche'];
  it.each([
    ['a valid word', [null, null], 'Pan!', true],
    ['accents do not matter', [null, null], 'pina', true],
    ['already written', ['Pan', null], ' pan ', false],
    ['not on the list', [null, null], 'sal', false],
  ] as const)('%s', (_name, lines, text, wanted) => {
    expect(isWanted(valid, lines, text)).toBe(wanted);
  });
  it.each([
    ['right', [null, null], 1, ' Pan! ', 'right'],
    ['wrong', [null, null], 0, 'sal', 'wrong'],
    ['only punctuation', [null, null], 0, '¿?', 'nothing'],
    ['digits only', [null, null], 0, '12', 'nothing'],
    ['a written line', ['Pan', null], 0, 'leche', 'nothing'],
  ] as const)('testing a line: %s', (_name, lines, line, typed, result) => {
    expect(testLine(valid, lines, line, typed)).toBe(result);
  });
  it('counts, completion and the hint', () => {
    const lines = writeLine([null, null], 1, ' Pan! ');
    expect(lines).toEqual([null, ' Pan! ']);
    expect(writtenCount(lines)).toBe(1);
    expect(isComplete(['pan'], lines)).toBe(true);
    expect(isComplete([], [null])).toBe(true);
    expect(hintShown({ hint: 'Mira', validKeys: ['pan', 'sal'] }, lines)).toBe(true);
    expect(hintShown({ hint: 'Mira', validKeys: ['pan', 'sal'] }, [null, null])).toBe(false);
    expect(hintShown({ hint: 'Mira', validKeys: ['pan'] }, lines)).toBe(false);
  });
});
