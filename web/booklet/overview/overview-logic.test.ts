// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  activityStatus,
  cardColor,
  cardStatusText,
  countCompleted,
  DEFAULT_SEQUENCE_COLOR,
  groupActivitiesByNumber,
  listedSequences,
  overallProgressText,
  progressPercent,
  sequenceColor,
  sequenceInk,
  sequenceProgressText,
  tileColor,
  tileNumber,
} from './overview-logic';
import { makeActivity, makeFasciculo, makeSequence } from './test-fixtures';

const act = (slug: string, number: number, groupLabel?: string) => makeActivity({ slug, number, groupLabel });
const slugs = (list: { slug: string }[]) => list.map((a) => a.slug).join(' ');

describe('groupActivitiesByNumber', () => {
  it.each([
    ['empty', [], ''],
    ['distinct numbers keep their order', [act('a', 2), act('b', 1), act('c', 3)], 'a b c'],
    ['a later twin joins the first of its number', [act('a', 1), act('b', 2), act('c', 1)], 'a c b'],
    ['the group label splits a number', [act('a', 1, 'A'), act('b', 1, 'B'), act('c', 1, 'A')], 'a c b'],
    ['an absent label equals an empty one', [act('a', 4), act('b', 5), act('c', 4, '')], 'a c b'],
    ['members keep their order', [act('a', 1), act('b', 2), act('c', 2), act('d', 1), act('e', 1)], 'a d e b c'],
  ])('%s', (_name, input, expected) => {
    expect(slugs(groupActivitiesByNumber(input))).toBe(expected);
  });

  it('does not change its input', () => {
    const input = [act('a', 1), act('b', 2), act('c', 1)];
    groupActivitiesByNumber(input);
    expect(slugs(input)).toBe('a b c');
  });
});

describe('progress of the booklet', () => {
  it.each([
    [0, 12, '12 actividades', 0],
    [1, 12, '1 de 12 actividades completadas', 8],
    [12, 12, '12 de 12 actividades completadas', 100],
    [0, 0, '0 actividades', 0],
    [2, 3, '2 de 3 actividades completadas', 67],
  ])('%i of %i: "%s" at %i %%', (done, total, text, percent) => {
    expect(overallProgressText(done, total)).toBe(text);
    expect(progressPercent(done, total)).toBe(percent);
  });

  it('counts activities of unlisted sequences too', () => {
    const hidden = makeSequence({ id: 's0', number: 0, activities: [act('h', 1)] });
    const shown = makeSequence({ id: 's1', number: 1, activities: [act('a', 1), act('b', 2)] });
    const fasciculo = makeFasciculo([hidden, shown]);
    expect(listedSequences(fasciculo).map((s) => s.id)).toEqual(['s1']);
    const entries = { 'lengua/h': { currentPage: 0, completed: true } };
    expect(countCompleted(entries, fasciculo.activities, (a) => `lengua/${a.slug}`)).toBe(1);
  });

  it.each([
    [0, 0, '0 de 0 actividades'],
    [1, 3, '1 de 3 actividades'],
    [3, 3, 'Completada'],
  ])('a sequence with %i of %i done reads "%s"', (done, total, text) => {
    expect(sequenceProgressText(done, total)).toBe(text);
  });
});

describe('card status', () => {
  it.each([
    ['no entry', undefined, { completed: false, savedPage: null }, null],
    ['page 2 of 8', { currentPage: 2, completed: false }, { completed: false, savedPage: 2 }, 'Pág 3/8'],
    ['page 0', { currentPage: 0, completed: false }, { completed: false, savedPage: null }, null],
    ['completed', { currentPage: 3, completed: true }, { completed: true, savedPage: null }, '¡Completada!'],
  ])('%s', (_name, entry, status, text) => {
    const entries = entry ? { 'lengua/a': entry } : {};
    expect(activityStatus(entries, 'lengua/a')).toEqual(status);
    expect(cardStatusText(activityStatus(entries, 'lengua/a'), 8)).toBe(text);
  });

  it.each([
    ['sequence colour wins', '#123456', '#abcdef', '#123456'],
    ['without one, the activity colour', undefined, '#abcdef', '#abcdef'],
    ['an empty sequence colour counts as none', '', '#abcdef', '#abcdef'],
    ['neither: the default', undefined, '', 'var(--color-blk-sequence-default)'],
  ])('card colour: %s', (_name, sequence, thumbnail, expected) => {
    expect(cardColor(sequence, thumbnail)).toBe(expected);
  });

  // White reads at 4.5:1 on both: a colour too light for it is darkened, any other stays.
  it.each([
    [undefined, undefined, 'var(--color-blk-sequence-default)'],
    ['#1F6F96', '#FEF3C7', '#1F6F96'],
    ['#FDE68A', '#1F6F96', 'color-mix(in srgb, #FDE68A, black 50%)'],
    ['#3B82F6', undefined, 'color-mix(in srgb, #3B82F6, black 13%)'],
  ])('the chip and the tile of sequence colour %s (activity colour %s) are painted %s', (sequence, thumbnail, expected) => {
    expect(sequenceInk(sequence)).toBe(expected);
    expect(tileColor(sequence, thumbnail)).toBe(expected);
  });

  it('a tile without a sequence colour darkens a light activity colour', () => {
    expect(tileColor(undefined, '#FEF3C7')).toMatch(/^color-mix\(in srgb, #FEF3C7, black \d+%\)$/);
  });

  it('headers fall back to the default colour', () => {
    expect(DEFAULT_SEQUENCE_COLOR).toBe('var(--color-blk-sequence-default)');
    expect(sequenceColor(undefined)).toBe('var(--color-blk-sequence-default)');
    expect(sequenceColor('#ff0000')).toBe('#ff0000');
  });

  it.each([
    [3, '3'],
    [0, '★'],
    [undefined, '★'],
  ])('tile for number %s shows %s', (number, shown) => {
    expect(tileNumber(number)).toBe(shown);
  });
});
