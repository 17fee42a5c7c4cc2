// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { FasciculoActivity, FasciculoContent, FasciculoSequence } from '../../data/document-types';
import { findActivity, findActivitySequence, listActivities } from './activity-lookup';

const act = (slug: string) => ({ slug, title: slug }) as FasciculoActivity;
const seq = (id: string, number: number, slugs: string[], color?: string) =>
  ({ id, number, title: `S${id}`, color, activities: slugs.map(act) }) as FasciculoSequence;
const booklet = (sequences: FasciculoSequence[], activities: FasciculoActivity[] = []) =>
  ({ slug: 'f', sequences, activities }) as unknown as FasciculoContent;

const SAMPLE = booklet([seq('0', 0, ['portada']), seq('1', 1, ['a', 'b'], '#2F7D38'), seq('2', 2, ['c'])]);

describe('activity lookup', () => {
  it('lists the record\'s own activities when it has some, else every sequence\'s in order', () => {
    expect(listActivities(SAMPLE).map((a) => a.slug)).toEqual(['portada', 'a', 'b', 'c']);
    expect(listActivities(booklet(SAMPLE.sequences, [act('x')])).map((a) => a.slug)).toEqual(['x']);
  });

  it.each([
    ['portada', null, 'a'],
    ['b', 'a', 'c'],
    ['c', 'b', null],
  ])('%s has neighbours %s and %s, across sequences', (slug, prev, next) => {
    const place = findActivity(listActivities(SAMPLE), slug);
    expect(place?.activity.slug).toBe(slug);
    expect(place?.prevActivitySlug).toBe(prev);
    expect(place?.nextActivitySlug).toBe(next);
  });

  it('finds nothing for a slug the booklet lacks', () => {
    expect(findActivity(listActivities(SAMPLE), 'nada')).toBeNull();
    expect(findActivitySequence(SAMPLE, 'nada')).toBeNull();
  });

  it('finds the first sequence holding the activity', () => {
    expect(findActivitySequence(SAMPLE, 'b')?.color).toBe('#2F7D38');
    expect(findActivitySequence(SAMPLE, 'c')?.color).toBeUndefined();
    expect(findActivitySequence(SAMPLE, 'portada')?.number).toBe(0);
  });
});
