// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  VOICE_NAME_INVALID, VOICE_NAME_IS_EXAMPLE, VOICE_NAME_LETTERS_ONLY, VOICE_NAME_TOO_LONG, VOICE_NAME_TOO_SHORT,
  VOICE_NAME_WRONG_FIRST_LETTER,
} from '../../shared/widgets/audio-paths';
import {
  capitalizeName, DEFAULT_NAME_GRID_SUCCESS, initialEntryStates, longestConsonantRun, readNameWritingGrid,
  splitEntryIndex, submitName, validateName, type NameEntry,
} from './logic';

const entry = (letter: string, example = 'Zoe'): NameEntry => ({ letter, example });
const NOT_A_NAME = 'Eso no parece un nombre. ¡Intenta de nuevo!';

describe('validateName', () => {
  it.each([
    ['  ana ', 'A', 'Zoe', null, null],
    ['Andrés', 'A', 'Zoe', null, null],
    ['ñandú', 'Ñ', 'Ñoño', null, null],
    ['Jose', 'J', 'José', null, null],
    ['aáa', 'A', 'Zoe', null, null],
    ['A', 'A', 'Zoe', 'El nombre debe tener al menos 2 letras.', VOICE_NAME_TOO_SHORT],
    ['   ', 'A', 'Zoe', 'El nombre debe tener al menos 2 letras.', VOICE_NAME_TOO_SHORT],
    ['Abcdefghijklmnop', 'A', 'Zoe', 'El nombre es muy largo. Escribe solo el primer nombre.', VOICE_NAME_TOO_LONG],
    ['Ana María', 'A', 'Zoe', 'El nombre solo puede contener letras.', VOICE_NAME_LETTERS_ONLY],
    ['Ana-Belén', 'B', 'Zoe', 'El nombre solo puede contener letras.', VOICE_NAME_LETTERS_ONLY],
    ['Ana\u0301', 'A', 'Zoe', 'El nombre solo puede contener letras.', VOICE_NAME_LETTERS_ONLY],
    ['Àna', 'A', 'Zoe', 'El nombre solo puede contener letras.', VOICE_NAME_LETTERS_ONLY],
    ['Álvaro', 'A', 'Zoe', 'El nombre debe empezar con la letra A.', VOICE_NAME_WRONG_FIRST_LETTER],
    ['Brrrenda', 'B', 'Zoe', NOT_A_NAME, VOICE_NAME_INVALID],
    ['Aaa', 'A', 'Zoe', NOT_A_NAME, VOICE_NAME_INVALID],
    ['Brr', 'B', 'Zoe', NOT_A_NAME, VOICE_NAME_INVALID],
    ['Yyk', 'Y', 'Zoe', NOT_A_NAME, VOICE_NAME_INVALID],
    ['Schmidt', 'S', 'Zoe', NOT_A_NAME, VOICE_NAME_INVALID],
    ['ana', 'A', 'Ana', '"Ana" es el ejemplo. ¡Piensa en otro nombre!', VOICE_NAME_IS_EXAMPLE],
  ])('%j for %s (example %s)', (typed, letter, example, message, audioSrc) => {
    const verdict = validateName(typed, entry(letter, example));
    if (message === null) expect(verdict).toEqual({ valid: true });
    else expect(verdict).toEqual({ valid: false, message, audioSrc });
  });
});

describe('longestConsonantRun', () => {
  it.each([
    ['', 0],
    ['Ana', 1],
    ['Andrés', 3],
    ['Schmidt', 4],
    ['Yyk', 3],
    ['Güero', 1],
  ])('%j -> %i', (name, run) => expect(longestConsonantRun(name)).toBe(run));
});

describe('capitalizeName', () => {
  it.each([
    ['mARÍA', 'María'],
    [' ana ', 'Ana'],
    ['ñandú', 'Ñandú'],
  ])('%j -> %j', (typed, shown) => expect(capitalizeName(typed)).toBe(shown));
});

describe('splitEntryIndex', () => {
  it.each([
    [null, null, null],
    [0, 0, null],
    [6, 6, null],
    [7, null, 0],
    [8, null, 1],
  ])('%j', (index, instruction, example) => expect(splitEntryIndex(index)).toEqual({ instruction, example }));
});

describe('submitName', () => {
  const entries = [entry('A'), entry('B')];
  it.each([
    ['an empty value', 'A', '  ', 'none'],
    ['a letter no entry has', 'C', 'Carla', 'none'],
    ['a refused name', 'A', 'Bea', 'refused'],
    ['an accepted name', 'A', 'ana', 'accepted'],
  ])('%s', (_, letter, value, kind) => {
    const states = { ...initialEntryStates(entries), [letter]: { value, status: 'idle' as const, errorMessage: null } };
    expect(submitName(entries, states, letter).kind).toBe(kind);
  });

  it('accepting the last name completes; a refusal keeps the text and gives the message', () => {
    const states = {
      A: { value: 'Ana', status: 'correct' as const, errorMessage: null },
      B: { value: 'bEA', status: 'idle' as const, errorMessage: null },
    };
    const accepted = submitName(entries, states, 'B');
    expect(accepted).toMatchObject({ kind: 'accepted', completes: true, states: { B: { value: 'Bea', status: 'correct' } } });
    const refused = submitName(entries, { ...states, B: { ...states.B, value: 'Xena' } }, 'B');
    expect(refused).toMatchObject({
      kind: 'refused',
      audioSrc: VOICE_NAME_WRONG_FIRST_LETTER,
      states: { B: { value: 'Xena', status: 'error', errorMessage: 'El nombre debe empezar con la letra B.' } },
    });
  });
});

describe('readNameWritingGrid', () => {
  it('fills the defaults and reads a block without entries as empty', () => {
    expect(readNameWritingGrid({ type: 'name-writing-grid' })).toMatchObject({ entries: [], successMessage: DEFAULT_NAME_GRID_SUCCESS });
    const read = readNameWritingGrid({ type: 'name-writing-grid', entries: [{ letter: 'A', example: 'Ana' }, { example: 'x' }] });
    expect(read.entries).toEqual([{ letter: 'A', example: 'Ana', audioSrc: undefined, audioTimestamps: undefined }]);
  });
});
