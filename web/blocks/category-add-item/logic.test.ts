// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  allConfirmed,
  confirmedCount,
  DEFAULT_SUCCESS_MESSAGE,
  freshCards,
  normalizeCategoryAnswer,
  readCategoryAddItem,
  settleWrong,
  testEntry,
  typeEntry,
  type CardState,
} from './logic';

const { lists } = readCategoryAddItem({
  type: 'category-add-item',
  lists: [
    { title: 'Frutas', items: ['pera', 'uva'], itemAudioSrc: ['/a/pera.mp3'], validAnswers: ['plátano', 'manzana verde'] },
    { title: 'Vacía', items: [], validAnswers: [] },
  ],
});

describe('reading the record', () => {
  it('reads item clips by position and drops lists without a title', () => {
    const record = readCategoryAddItem({ type: 'category-add-item', lists: [{ items: ['x'] }, { title: 'T', items: ['a', 'b'], itemAudioSrc: ['/a.mp3'] }] });
    expect(record.lists).toHaveLength(1);
    expect(record.lists[0].itemAudio).toEqual(['/a.mp3', undefined]);
    expect(record.lists[0].validAnswers).toEqual([]);
    expect(record.successMessage).toBe(DEFAULT_SUCCESS_MESSAGE);
    expect(readCategoryAddItem({ type: 'category-add-item' }).lists).toEqual([]);
  });
});

describe('answer key', () => {
  it.each([
    [' Plátano ', 'platano'],
    ['MANZANA', 'manzana'],
    ['piña.', 'pina.'],
    ['manzana  verde', 'manzana  verde'],
  ])('%j → %j', (text, key) => {
    expect(normalizeCategoryAnswer(text)).toBe(key);
  });
});

describe('testing an entry', () => {
  const typed = (entry: string, index = 0) => typeEntry(freshCards(2), index, entry);
  it.each([
    ['case and accents folded', 'Platano', 'right'],
    ['a valid answer of two words', 'Manzana verde', 'right'],
    ['a trailing full stop', 'plátano.', 'wrong'],
    ['a doubled inner space', 'manzana  verde', 'wrong'],
    ['an item already on the list', 'pera', 'wrong'],
    ['blank', '   ', 'ignored'],
  ] as const)('%s', (_name, entry, verdict) => {
    const result = testEntry(lists, typed(entry), 0);
    expect(result.verdict).toBe(verdict);
    expect(result.cards[0].confirmed).toBe(verdict === 'right');
    expect(result.cards[0].status).toBe(verdict === 'wrong' ? 'incorrect' : 'idle');
  });
  it('a list without answers is never confirmed; a confirmed one ignores tests and typing', () => {
    expect(testEntry(lists, typed('algo', 1), 1).verdict).toBe('wrong');
    const done = testEntry(lists, typed('plátano'), 0).cards;
    expect(testEntry(lists, done, 0).verdict).toBe('ignored');
    expect(typeEntry(done, 0, 'x')[0].entry).toBe('plátano');
  });
});

describe('after a wrong entry', () => {
  it.each([
    ['still wrong', { entry: 'pera', confirmed: false, status: 'incorrect' }, { entry: '', confirmed: false, status: 'idle' }],
    ['retyped meanwhile', { entry: 'pla', confirmed: false, status: 'idle' }, { entry: '', confirmed: false, status: 'idle' }],
    ['confirmed meanwhile', { entry: 'uva', confirmed: true, status: 'idle' }, { entry: 'uva', confirmed: true, status: 'idle' }],
  ] as const)('%s', (_name, card, after) => {
    expect(settleWrong([card as CardState], 0)[0]).toEqual(after);
  });
  it('typing lifts the wrong mark', () => {
    expect(typeEntry([{ entry: 'x', confirmed: false, status: 'incorrect' }], 0, 'xy')[0]).toEqual({ entry: 'xy', confirmed: false, status: 'idle' });
  });
});

describe('counting', () => {
  it('no lists is complete', () => {
    expect(allConfirmed([])).toBe(true);
    expect(confirmedCount([{ entry: 'a', confirmed: true, status: 'idle' }, ...freshCards(1)])).toBe(1);
  });
});
