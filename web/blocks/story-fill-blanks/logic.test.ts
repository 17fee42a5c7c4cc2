// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  checkAll,
  enterWord,
  freshBlanks,
  matchesBlank,
  parseBlankLine,
  placeChip,
  readStoryFill,
  selectSlot,
  typeWord,
  usedWords,
  type BlankState,
} from './logic';

const B = (value: string, status: BlankState['status'] = 'idle'): BlankState => ({ value, status });

describe('lines', () => {
  it.each([
    ['{blank} y {blank}', ['', ' y ', '']],
    ['{blank}{blank}', ['', '', '']],
    ['sin huecos', ['sin huecos']],
    ['{BLANK}', ['{BLANK}']],
  ])('%j splits into %j', (template, parts) => {
    expect(parseBlankLine({ template, answers: ['x'] }).parts).toEqual(parts);
  });

  it('numbers blanks across lines and keeps unanswered lines as stored', () => {
    const story = readStoryFill({
      type: 'story-fill-blanks',
      lines: [
        { template: 'El {blank} come {blank}.', answers: ['gato', 'pan'] },
        { template: 'Título {blank}' },
        { template: '{blank} duerme', answers: ['perro'] },
      ],
    });
    expect(story.expected).toEqual(['gato', 'pan', 'perro']);
    expect(story.lines.map((l) => l.firstBlank)).toEqual([0, 2, 2]);
    expect(story.lines[1].parts).toEqual(['Título {blank}']);
  });

  it('a line with more markers than answers keeps the extra markers as text', () => {
    const story = readStoryFill({ type: 'x', lines: [{ template: 'a {blank} b {blank} c', answers: ['uno'] }] });
    expect(story.expected).toEqual(['uno']);
    expect(story.lines[0].parts).toEqual(['a ', ' b {blank} c']);
  });
});

describe('matching', () => {
  it.each([
    [' Gato ', 'gato', true],
    ['camion', 'camión', false],
    ['gato', ' gato', false],
    ['GATO', 'Gato', true],
  ])('%j for %j: %s', (word, expected, right) => {
    expect(matchesBlank(word, expected)).toBe(right);
  });
});

describe('word bank', () => {
  const expected = ['sol', 'mar', 'pan'];
  it.each([
    ['no selection goes to the first open slot', freshBlanks(3), null, 'sol', 0, true, 1],
    ['the selected slot takes it', freshBlanks(3), 2, 'pan', 2, true, null],
    ['a wrong word keeps the selection', freshBlanks(3), 1, 'sol', 1, false, 1],
    ['after a right word the selection skips to the next empty slot', [B(''), B('mar', 'correct'), B('')], 0, 'sol', 0, true, 2],
    ['a wrong slot counts as open', [B('sol', 'correct'), B('pan', 'incorrect'), B('')], null, 'mar', 1, true, 2],
  ])('%s', (_n, blanks, selected, word, target, right, after) => {
    const move = placeChip(blanks, expected, selected, word)!;
    expect([move.target, move.right, move.selected]).toEqual([target, right, after]);
  });

  it('nothing happens when every blank is right', () => {
    expect(placeChip([B('sol', 'correct')], ['sol'], null, 'sol')).toBeNull();
  });

  it('used words skip wrong ones and fold case', () => {
    expect([...usedWords([B('Sol', 'correct'), B('pan', 'incorrect'), B('')])]).toEqual(['sol']);
  });

  it('selecting a wrong slot empties it', () => {
    expect(selectSlot([B('pan', 'incorrect')], 0)).toEqual({ blanks: [B('')], selected: 0 });
  });
});

describe('typed mode', () => {
  it.each([
    ['Gato', 'correct', true],
    ['gatos', 'idle', false],
    ['', 'idle', false],
  ])('typing %j', (typed, status, right) => {
    const r = typeWord(freshBlanks(1), ['gato'], 0, typed);
    expect([r.blanks[0].status, r.right]).toEqual([status, right]);
  });

  it.each([
    ['', null],
    ['  ', null],
    ['gáto', [B('gáto', 'incorrect')]],
  ])('Enter on %j', (value, result) => {
    expect(enterWord([B(value)], ['gato'], 0)).toEqual(result);
  });

  it('checks all: right locks, wrong marked, empty stays', () => {
    const r = checkAll([B('gato'), B('x'), B(''), B('pan', 'correct')], ['gato', 'sol', 'mar', 'pan']);
    expect(r.blanks.map((b) => b.status)).toEqual(['correct', 'incorrect', 'idle', 'correct']);
    expect([r.allRight, r.anyWrong]).toEqual([false, true]);
    const empty = checkAll([B('pan', 'correct'), B('')], ['pan', 'sol']);
    expect([empty.allRight, empty.anyWrong]).toEqual([false, false]);
  });
});
