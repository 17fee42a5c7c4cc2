// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { BookActivity } from '../../../data/document-types';
import {
  backToBookPath,
  completionLine,
  findActivity,
  groupActivitiesByType,
  groupPath,
  indexPagePath,
  navigationContext,
  positionPath,
  sequentialAdvanceDelay,
  startPath,
} from './activities-logic';

const activity = (id: number, type: string) => ({ id, type, title: `A${id}`, content: {}, audioSegments: [] }) as BookActivity;
// Types A, B, A: the first A opens the first group, B the second.
const ITEMS = [activity(7, 'letter_selection'), activity(2, 'sequence_ordering'), activity(9, 'letter_selection')];
const withTerms = (n: number) => ({ glossary: { title: 'Glosario', terms: Array.from({ length: n }) as never[] } });

describe('groupActivitiesByType', () => {
  it('groups in the order of each type’s first activity, keeping list order inside a group', () => {
    const groups = groupActivitiesByType(ITEMS);
    expect(groups.map((g) => [g.type, g.activities.map((a) => a.id), g.count])).toEqual([
      ['letter_selection', [7, 9], 2],
      ['sequence_ordering', [2], 1],
    ]);
  });

  it.each([[[]], [undefined]])('gives no groups for %o', (items) => {
    expect(groupActivitiesByType(items)).toEqual([]);
  });

  it('compares types as exact texts', () => {
    expect(groupActivitiesByType([activity(1, 'a'), activity(2, 'A'), activity(3, 'a ')])).toHaveLength(3);
  });
});

describe('findActivity', () => {
  it.each([
    ['2', 2, 1],
    ['9', 9, 2],
    ['7', 7, 0],
    ['abc', null, null],
    ['5', null, null],
    [' ', null, null],
    ['-1', null, null],
  ])('actId %o → id %o at %o', (actId, id, position) => {
    const found = findActivity(ITEMS, actId);
    expect(found === null ? null : found.activity.id).toBe(id);
    expect(found === null ? null : found.position).toBe(position);
  });

  it('takes the first of two activities with the same id', () => {
    const twins = [activity(4, 'a'), activity(4, 'b')];
    expect(findActivity(twins, '4')?.activity.type).toBe('a');
  });
});

describe('paths', () => {
  it.each([
    [3, '/leer/pito/glosario'],
    [0, '/leer/pito?resume=last'],
  ])('back to the book with %i glossary terms → %s', (terms, path) => {
    expect(backToBookPath('pito', withTerms(terms))).toBe(path);
    expect(indexPagePath('pito', withTerms(terms), 0)).toBe(path);
  });

  it('back to the book without a book opens the reader on its last page', () => {
    expect(backToBookPath('pito', null)).toBe('/leer/pito?resume=last');
  });

  it.each([[1], [2]])('index page %i leads nowhere', (page) => {
    expect(indexPagePath('pito', withTerms(3), page)).toBeNull();
  });

  it.each([
    [-1, '/leer/pito/actividades'],
    [0, '/leer/pito/actividades/7'],
    [1, '/leer/pito/actividades/2'],
    [2, '/leer/pito/actividades/9'],
    [3, '/leer/pito/actividades'],
  ])('position %i → %s', (position, path) => {
    expect(positionPath('pito', ITEMS, position)).toBe(path);
  });

  it('positions lead nowhere without activities', () => {
    expect(positionPath('pito', [], -1)).toBeNull();
    expect(positionPath('pito', [], 0)).toBeNull();
  });

  it('start opens the first activity of the list, whatever its group', () => {
    expect(startPath('pito', [ITEMS[1], ITEMS[0]])).toBe('/leer/pito/actividades/2');
    expect(startPath('pito', [])).toBeNull();
  });

  it.each([
    ['letter_selection', '/leer/pito/actividades/7'],
    ['sequence_ordering', '/leer/pito/actividades/2'],
    ['story_ending_choice', null],
  ])('group card %s → %o', (type, path) => {
    expect(groupPath('pito', groupActivitiesByType(ITEMS), type)).toBe(path);
  });
});

it.each([
  [3, true, '[activities] activity 3 → correct'],
  [12, false, '[activities] activity 12 → incorrect'],
])('completion line of %i, %s', (id, verdict, line) => {
  expect(completionLine(id, verdict)).toBe(line);
});

describe('navigationContext', () => {
  const group = groupActivitiesByType(ITEMS)[0];

  it.each([
    [0, 3, true, false],
    [1, 3, true, true],
    [2, 3, false, true],
  ])('without a group at %i of %i: next %s, previous %s', (page, total, next, previous) => {
    expect(navigationContext(page, total, null)).toEqual({
      showGroupProgress: false,
      canGoToNext: next,
      canGoToPrevious: previous,
      nextButtonText: 'Continuar',
      groupProgressText: '',
    });
  });

  it.each([
    [0, 'Siguiente', 'Grupo Anterior', '1 de 2', 1500],
    [1, 'Siguiente Grupo', 'Anterior', '2 de 2', 2500],
  ])('with a group at %i: %s / %s, %s, moves on after %i ms', (indexInGroup, next, previous, progress, delay) => {
    const context = navigationContext(indexInGroup * 2, 3, { group, indexInGroup });
    expect(context).toMatchObject({
      showGroupProgress: true,
      nextButtonText: next,
      previousButtonText: previous,
      groupProgressText: progress,
      groupTitle: 'Selección de Letras',
    });
    expect(sequentialAdvanceDelay(context)).toBe(delay);
  });
});
