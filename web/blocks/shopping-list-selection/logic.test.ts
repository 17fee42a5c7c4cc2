// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  activeIndex,
  canClear,
  checkAll,
  clearWrong,
  freshAnswers,
  hintClip,
  hintLines,
  hintsShown,
  isComplete,
  isReady,
  isRight,
  readShoppingList,
  tapItem,
  type Answer,
} from './logic';

const record = readShoppingList({
  type: 'shopping-list-selection',
  items: ['pan', 'leche', 'queso', 'jabón'],
  subQuestions: [
    { label: 'a', prompt: 'Dos alimentos', selectCount: 2, correctAnswers: ['pan', 'leche', 'queso'], hint: 'Se comen.', hintAudioSrc: '/h/a.mp3' },
    { label: 'b', prompt: 'Para limpiar', selectCount: 1, correctAnswers: ['jabón'], hint: 'Hace espuma.' },
    { label: 'c', prompt: 'Nada', selectCount: 0 },
  ],
  itemAudio: { pan: '/a/pan.mp3', leche: 7 },
});
const subs = record.subQuestions;
const answers = (...selected: string[][]): Answer[] => selected.map((s) => ({ selected: s, locked: false, showWrong: false }));

describe('reading the record', () => {
  it('reads counts, answers and item clips; a missing count gives no lines', () => {
    expect(subs.map((q) => q.selectCount)).toEqual([2, 1, 0]);
    expect(subs[2].correctAnswers).toEqual([]);
    expect(record.itemAudio).toEqual({ pan: '/a/pan.mp3' });
    const bare = readShoppingList({ type: 'shopping-list-selection', subQuestions: [{ label: 'x' }] });
    expect(bare.subQuestions[0].selectCount).toBeNull();
    expect(bare.successMessage).toBe('Completaste la lista de compras correctamente.');
    expect(activeIndex(bare.subQuestions, freshAnswers(1))).toBe(-1);
    expect(isReady(bare.subQuestions, freshAnswers(1))).toBe(false);
  });
});

describe('tapping items', () => {
  it('fills the first open sub-question, skipping one with no lines, and does nothing when all are full', () => {
    let now = freshAnswers(3);
    for (const item of ['pan', 'queso', 'jabón']) {
      const tap = tapItem(subs, now, item);
      expect(tap.kind).toBe('placed');
      if (tap.kind === 'placed') now = tap.answers;
    }
    expect(now.map((a) => a.selected)).toEqual([['pan', 'queso'], ['jabón'], []]);
    expect(tapItem(subs, now, 'leche')).toEqual({ kind: 'ignored' });
    expect(isReady(subs, now)).toBe(true);
  });
  it('a tap on a placed item takes it back; the next item moves up and the sub-question is active again', () => {
    const tap = tapItem(subs, answers(['pan', 'queso'], ['jabón'], []), 'pan');
    expect(tap).toEqual({ kind: 'removed', answers: answers(['queso'], ['jabón'], []) });
    if (tap.kind === 'removed') expect(activeIndex(subs, tap.answers)).toBe(0);
  });
  it('items of a locked sub-question stay', () => {
    const now = answers(['pan', 'queso'], [], []);
    now[0].locked = true;
    expect(tapItem(subs, now, 'pan')).toEqual({ kind: 'ignored' });
  });
});

describe('checking', () => {
  it.each([
    [['pan', 'leche'], true],
    [['queso', 'pan'], true],
    [['pan', 'jabón'], false],
    [['pan'], false],
    [['Pan', 'leche'], false],
  ])('%j is right: %s', (selected, right) => {
    expect(isRight(subs[0], selected)).toBe(right);
  });
  it('locks right ones, marks wrong ones, then empties only the wrong ones', () => {
    const { answers: after, anyWrong } = checkAll(subs, answers(['pan', 'queso'], ['pan'], []));
    expect(anyWrong).toBe(true);
    expect(after.map((a) => [a.locked, a.showWrong])).toEqual([[true, false], [false, true], [true, false]]);
    expect(clearWrong(after).map((a) => a.selected)).toEqual([['pan', 'queso'], [], []]);
    expect(isComplete(after)).toBe(false);
  });
  it('all right completes the block; no sub-questions are complete from the start', () => {
    const { answers: after, anyWrong } = checkAll(subs, answers(['pan', 'leche'], ['jabón'], []));
    expect(anyWrong).toBe(false);
    expect(isComplete(after)).toBe(true);
    expect(isReady(subs, after)).toBe(false);
    expect(isComplete([])).toBe(true);
  });
});

describe('hints and "Limpiar"', () => {
  it.each([
    [1, false, false, false],
    [2, false, false, true],
    [2, false, true, false],
    [3, true, false, false],
  ])('checks %i, complete %s, busy %s → shown %s', (checks, complete, busy, shown) => {
    expect(hintsShown(checks, complete, busy)).toBe(shown);
  });
  it('lists hints of open sub-questions; the clip comes from the first open one with a clip', () => {
    const now = answers([], [], []);
    expect(hintLines(subs, now)).toEqual([{ label: 'a', hint: 'Se comen.' }, { label: 'b', hint: 'Hace espuma.' }]);
    expect(hintClip(subs, now)).toBe('/h/a.mp3');
    now[0].locked = true;
    expect(hintLines(subs, now)).toEqual([{ label: 'b', hint: 'Hace espuma.' }]);
    expect(hintClip(subs, now)).toBeUndefined();
  });
  it('"Limpiar" needs an item on an open sub-question', () => {
    expect(canClear(answers([], [], []), false, false)).toBe(false);
    expect(canClear(answers(['pan'], [], []), false, false)).toBe(true);
    expect(canClear(answers(['pan'], [], []), false, true)).toBe(false);
  });
});
