// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import type { AlphabetLetter } from '../alphabet-grid/alphabet-letter';
import {
  advance, advanceTarget, clearWrong, completedCount, DEFAULT_FILL_SUCCESS, fillCardLabel, initialFill, pressKey, promptWords,
  readAlphabetFillGrid, selectCard, type FillCardState, type FillState,
} from './logic';

const LETTERS: AlphabetLetter[] = [
  { display: 'A', expected: 'a', audioSrc: '/a.mp3' },
  { display: 'B', expected: 'b' },
  { display: 'Ñ', expected: 'ñ', audioSrc: '/nn.mp3' },
  { display: 'Ch', expected: 'ch', isDigraph: true, audioSrc: '/ch.mp3' },
];
const record = { letters: LETTERS, successMessageAudioSrc: '/bravo.mp3' };

const idle = (inputValue = ''): FillCardState => ({ status: 'idle', inputValue });
const active = (inputValue = ''): FillCardState => ({ status: 'active', inputValue });
const correct = (inputValue: string): FillCardState => ({ status: 'correct', inputValue });
const wrong: FillCardState = { status: 'incorrect', inputValue: '' };

/** All idle and empty, with the cards given changed. */
const fill = (selectedLetter: string | null, cards: Record<string, FillCardState> = {}): FillState => ({
  cards: { A: idle(), B: idle(), Ñ: idle(), Ch: idle(), ...cards },
  selectedLetter,
});

describe('reading the record', () => {
  it('fills in the default message and drops empty texts', () => {
    const read = readAlphabetFillGrid({ type: 'alphabet-fill-grid', letters: [LETTERS[0], 'x'], prompt: '', successMessageAudioSrc: '' });
    expect(read).toEqual({
      letters: [LETTERS[0]], prompt: undefined, promptAudioSrc: undefined, digraphsAudioSrc: undefined,
      digraphsAudioTimestamps: undefined, successMessage: DEFAULT_FILL_SUCCESS, successMessageAudioSrc: undefined,
    });
  });
  it('starts with every card idle and empty, none selected', () => {
    expect(initialFill(LETTERS)).toEqual(fill(null));
  });
});

describe('selecting a card', () => {
  it.each([
    ['opens an idle card empty', fill(null, { B: idle('x') }), 'B', fill('B', { B: active() })],
    ['closes the active card keeping its text', fill('A', { A: active('q') }), 'B', fill('B', { A: idle('q'), B: active() })],
    ['empties the card that is already active', fill('Ch', { Ch: active('c') }), 'Ch', fill('Ch', { Ch: active() })],
    ['leaves a correct card and the others as they are', fill('A', { A: active('q'), B: correct('b') }), 'B',
      fill('B', { A: active('q'), B: correct('b') })],
  ])('%s', (_name, before, display, after) => {
    expect(selectCard(before, display)).toEqual(after);
  });
});

describe('keys', () => {
  const press = (state: FillState, key: string, shift = false) => pressKey(state, record, key, shift);

  it.each([
    ['a capital typed with Shift completes a lower-case letter', fill('A', { A: active() }), 'A', fill('A', { A: correct('a') }), true,
      { kind: 'right', clip: '/a.mp3' }],
    ['ñ completes its card', fill('Ñ', { Ñ: active() }), 'ñ', fill('Ñ', { Ñ: correct('ñ') }), true, { kind: 'right', clip: '/nn.mp3' }],
    ['a letter without its clip is praised', fill('B', { B: active() }), 'b', fill('B', { B: correct('b') }), true,
      { kind: 'right', clip: FEEDBACK_WELL_DONE }],
    ['the first letter of a digraph is kept', fill('Ch', { Ch: active() }), 'c', fill('Ch', { Ch: active('c') }), true, { kind: 'none' }],
    ['the second completes the digraph', fill('Ch', { Ch: active('c') }), 'h', fill('Ch', { Ch: correct('ch') }), true,
      { kind: 'right', clip: '/ch.mp3' }],
    ['a wrong digraph fails only at its second key', fill('Ch', { Ch: active('x') }), 'h', fill('Ch', { Ch: wrong }), true,
      { kind: 'wrong', display: 'Ch', clip: FEEDBACK_TRY_AGAIN }],
    ['a digit is a wrong letter', fill('A', { A: active() }), '1', fill('A', { A: wrong }), true,
      { kind: 'wrong', display: 'A', clip: FEEDBACK_TRY_AGAIN }],
    ['the last open letter plays the block\'s own clip', fill('Ch', { A: correct('a'), B: correct('b'), Ñ: correct('ñ'), Ch: active('c') }),
      'h', fill('Ch', { A: correct('a'), B: correct('b'), Ñ: correct('ñ'), Ch: correct('ch') }), true, { kind: 'right', clip: '/bravo.mp3' }],
    ['Backspace removes the last character, its default kept', fill('Ch', { Ch: active('c') }), 'Backspace', fill('Ch', { Ch: active() }),
      false, { kind: 'none' }],
    ['Backspace on an empty card does nothing', fill('A', { A: active() }), 'Backspace', fill('A', { A: active() }), false, { kind: 'none' }],
    ['Escape closes and empties the card, none selected', fill('Ch', { Ch: active('c') }), 'Escape', fill(null), true, { kind: 'none' }],
    ['longer key names are ignored', fill('A', { A: active() }), 'ArrowLeft', fill('A', { A: active() }), false, { kind: 'none' }],
    ['dead keys are ignored', fill('A', { A: active() }), 'Dead', fill('A', { A: active() }), false, { kind: 'none' }],
    ['nothing happens with no card selected', fill(null), 'a', fill(null), false, { kind: 'none' }],
    ['nothing happens while the card is red', fill('A', { A: wrong }), 'a', fill('A', { A: wrong }), false, { kind: 'none' }],
    ['nothing happens on a correct card', fill('A', { A: correct('a') }), 'Tab', fill('A', { A: correct('a') }), false, { kind: 'none' }],
  ])('%s', (_name, before, key, after, prevented, effect) => {
    expect(press(before, key)).toEqual({ state: after, preventDefault: prevented, effect });
  });

  it('the last open letter without a clip of the block plays its own', () => {
    const before = fill('A', { A: active(), B: correct('b'), Ñ: correct('ñ'), Ch: correct('ch') });
    expect(pressKey(before, { letters: LETTERS }, 'a', false).effect).toEqual({ kind: 'right', clip: '/a.mp3' });
  });

  it.each([
    ['Tab goes to the next letter', 'A', false, {}, 'B'],
    ['Tab skips correct cards', 'A', false, { B: correct('b') }, 'Ñ'],
    ['Tab on the last entry wraps to the first open one', 'Ch', false, { A: correct('a') }, 'B'],
    ['Shift+Tab on the first entry wraps to the last open one', 'A', true, { Ch: correct('ch') }, 'Ñ'],
    ['Shift+Tab goes back', 'Ñ', true, {}, 'B'],
  ])('%s', (_name, from, shift, cards, to) => {
    const out = press(fill(from, { ...cards, [from]: active('x') }), 'Tab', shift);
    expect(out.preventDefault).toBe(true);
    expect(out.effect).toEqual({ kind: 'selected' });
    expect(out.state.selectedLetter).toBe(to);
    expect(out.state.cards[to]).toEqual(active());
    expect(out.state.cards[from]).toEqual(idle('x'));
  });

  it('Tab with every other card correct does nothing but keeps its default off', () => {
    const before = fill('A', { A: active(), B: correct('b'), Ñ: correct('ñ'), Ch: correct('ch') });
    expect(press(before, 'Tab')).toEqual({ state: before, preventDefault: true, effect: { kind: 'none' } });
  });
});

describe('the end of a wrong entry', () => {
  it.each([
    ['still selected: open again', fill('A', { A: wrong }), fill('A', { A: active() })],
    ['another card selected meanwhile: idle', fill('B', { A: wrong, B: active() }), fill('B', { A: idle(), B: active() })],
    ['reset meanwhile: nothing to clear', fill(null), fill(null)],
  ])('%s', (_name, before, after) => {
    expect(clearWrong(before, 'A')).toEqual(after);
  });
});

describe('the automatic advance', () => {
  it.each([
    ['not due while the selected card is open', fill('A', { A: active('') }), { due: false }],
    ['not due with nothing selected', fill(null), { due: false }],
    ['due to the next open card', fill('A', { A: correct('a') }), { due: true, next: 'B' }],
    ['skipping correct cards, wrapping', fill('Ñ', { A: correct('a'), Ñ: correct('ñ'), Ch: correct('ch') }), { due: true, next: 'B' }],
    ['with none left, due to nowhere', fill('B', { A: correct('a'), B: correct('b'), Ñ: correct('ñ'), Ch: correct('ch') }),
      { due: true, next: null }],
  ])('%s', (_name, state, target) => {
    expect(advanceTarget(state, LETTERS)).toEqual(target);
  });

  it('to nowhere closes the open cards and selects none', () => {
    expect(advance(fill('A', { A: correct('a'), B: active('b') }), null)).toEqual(fill(null, { A: correct('a'), B: idle('b') }));
  });
  it('to a card selects it', () => {
    expect(advance(fill('A', { A: correct('a') }), 'B')).toEqual(fill('B', { A: correct('a'), B: active() }));
  });
});

describe('counting and labels', () => {
  it('counts card states, so two entries with one display count once', () => {
    expect(completedCount(initialFill([{ display: 'A' }, { display: 'A' }]).cards)).toBe(0);
    expect(completedCount({ A: correct('a') })).toBe(1);
  });
  it.each([
    ['idle', '', 'Letra Ch'],
    ['incorrect', '', 'Letra Ch'],
    ['active', '', 'Letra Ch, seleccionada'],
    // What the card shows typed is in its name, right after the letter.
    ['active', 'c', 'Letra Ch: c, seleccionada'],
    ['correct', 'ch', 'Letra Ch: ch, completada correctamente'],
  ] as const)('%s "%s"', (status, typed, label) => {
    expect(fillCardLabel('Ch', status, typed)).toBe(label);
  });
  it('splits the prompt at runs of white space', () => {
    expect(promptWords('  Escribe   la\nletra ')).toEqual(['Escribe', 'la', 'letra']);
  });
});
