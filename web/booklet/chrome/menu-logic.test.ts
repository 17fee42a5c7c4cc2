// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { activityBadgeText, activityKindLabel, assignSubLetters, buildMenuCards, cardOfActivity } from './menu-logic';
import { activity, sequence } from './test-fixtures';

/** Badge and kind label of each activity, computed as the menu does within one list. */
function texts(list: ReturnType<typeof activity>[]) {
  const letters = assignSubLetters(list);
  return list.map((a) => [activityBadgeText(a, letters.get(a.slug)), activityKindLabel(a, letters.get(a.slug))]);
}

describe('badges and kind labels', () => {
  it.each([
    {
      name: 'a cover activity',
      list: [activity('p', 0), activity('q', 0)],
      expected: [['★', 'Portada'], ['★', 'Portada']],
    },
    {
      name: 'three unlabelled activities numbered 2',
      list: [activity('a', 2), activity('b', 2), activity('c', 2)],
      expected: [['2A', 'Actividad 2A'], ['2B', 'Actividad 2B'], ['2C', 'Actividad 2C']],
    },
    {
      name: 'one labelled activity in its group',
      list: [activity('a', 4), activity('b', 4, { label: ' b ' }), activity('c', 4, { label: '  ' })],
      expected: [['4', 'Actividad 4'], ['4B', 'Actividad 4B'], ['4', 'Actividad 4']],
    },
    {
      name: 'a single activity',
      list: [activity('a', 1), activity('b', 3)],
      expected: [['1', 'Actividad 1'], ['3', 'Actividad 3']],
    },
    {
      name: 'an evaluation group',
      list: [
        activity('a', 5, { groupLabel: 'Evaluación final' }),
        activity('b', 6, { groupLabel: 'EVALUACIÓN final' }),
        activity('c', 6, { groupLabel: 'Evaluación final' }),
      ],
      expected: [['5', 'Ejercicio 5'], ['6A', 'Ejercicio A'], ['6B', 'Ejercicio B']],
    },
  ])('$name', ({ list, expected }) => {
    expect(texts(list)).toEqual(expected);
  });

  it('counts on in digits past the eighth letter', () => {
    const nine = Array.from({ length: 10 }, (_, i) => activity(`a${i}`, 2));
    expect(texts(nine).map(([badge]) => badge)).toEqual(['2A', '2B', '2C', '2D', '2E', '2F', '2G', '2H', '29', '210']);
  });
});

describe('buildMenuCards', () => {
  const s1 = sequence('s1', 1, [activity('a', 1), activity('b', 2), activity('c', 2)]);
  const s0 = sequence('s0', 0, [activity('cover', 0)]);
  const s2 = sequence('s2', 2, [activity('d', 1)], { color: undefined });

  it('lists sequences above 0 with their colour, rows and completed count', () => {
    const entries = {
      'lengua/b': { currentPage: 2, totalPages: 3, completed: true, lastAccessedAt: '' },
      'lengua/c': { currentPage: 1, totalPages: 3, completed: false, lastAccessedAt: '' },
      'otro/a': { currentPage: 2, totalPages: 3, completed: true, lastAccessedAt: '' },
    };
    const all = [...s0.activities, ...s1.activities, ...s2.activities];
    const cards = buildMenuCards('lengua', all, [s0, s1, s2], entries);
    expect(cards.map((c) => [c.id, c.color, c.completedCount, c.rows.length])).toEqual([
      ['s1', '#2563EB', 1, 3],
      ['s2', 'var(--color-blk-text-muted)', 0, 1],
    ]);
    expect(cards[0].rows.map((r) => [r.badgeText, r.completed])).toEqual([['1', false], ['2A', true], ['2B', false]]);
    expect(cardOfActivity(cards, 'd')).toBe('s2');
    expect(cardOfActivity(cards, 'cover')).toBeNull();
  });

  it('puts activities outside every sequence in a start card before the sequences', () => {
    const loose = [activity('x', 1), activity('y', 1)];
    const cards = buildMenuCards('lengua', [...loose, ...s1.activities], [s1], {});
    expect(cards.map((c) => c.id)).toEqual(['inicio', 's1']);
    expect(cards[0]).toMatchObject({ number: null, title: 'Inicio', color: 'var(--color-blk-text-muted)' });
    expect(cards[0].rows.map((r) => r.badgeText)).toEqual(['1A', '1B']);
  });
});
