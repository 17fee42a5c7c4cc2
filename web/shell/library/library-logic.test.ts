// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { CatalogItem } from '../../data/catalog';
import type { ContentStatus } from '../../data/content-rows';
import type { DownloadState } from '../../data/download-store';
import type { ProgressStats } from '../../data/progress';
import {
  continueTarget,
  countLabel,
  downloadPercent,
  greetingHeading,
  libraryCardState,
  libraryLists,
  normalizeSearchText,
} from './library-logic';

const record = (patch: Partial<DownloadState>): DownloadState => ({
  phase: 'downloading',
  downloadedBytes: 0,
  totalBytes: null,
  assetsDone: 0,
  totalAssets: 0,
  failedAssets: 0,
  ...patch,
});

const item = (slug: string, kind: CatalogItem['kind'], extra: Partial<CatalogItem> = {}): CatalogItem => ({
  slug,
  title: slug,
  kind,
  sizeEstimate: '',
  ...extra,
});

const stats = (patch: Partial<ProgressStats> = {}): ProgressStats => ({ done: 0, week: 0, streak: 0, by: {}, last: null, ...patch });

describe('libraryCardState', () => {
  it.each([
    ['error record wins over a ready row', { phase: 'error' as const }, 'ready', 'error'],
    ['connecting', { phase: 'connecting' as const }, undefined, 'descargando'],
    ['downloading over a ready row', { phase: 'downloading' as const }, 'ready', 'descargando'],
    ['ingesting', { phase: 'ingesting' as const }, 'downloading', 'descargando'],
    ['ready row, no record', null, 'ready', 'descargado'],
    ['row still downloading, no record', null, 'downloading', 'disponible'],
    ['row read online only', null, 'online', 'disponible'],
    ['nothing known', null, undefined, 'disponible'],
  ] as const)('%s', (_name, patch, status, expected) => {
    const progress: Record<string, DownloadState> = patch ? { s: record(patch) } : {};
    const statuses: Record<string, ContentStatus> = status ? { s: status } : {};
    expect(libraryCardState('s', progress, statuses)).toBe(expected);
  });

  it('does not read inherited keys as slugs', () => {
    expect(libraryCardState('toString', {}, {})).toBe('disponible');
  });
});

describe('downloadPercent', () => {
  it.each([
    ['by bytes', { downloadedBytes: 50, totalBytes: 200, assetsDone: 9, totalAssets: 10 }, 25],
    ['rounded', { downloadedBytes: 2, totalBytes: 3 }, 67],
    ['by files without sizes', { totalBytes: null, assetsDone: 1, totalAssets: 4 }, 25],
    ['by files when size is 0', { totalBytes: 0, assetsDone: 3, totalAssets: 4 }, 75],
    ['never past the whole when the bytes outrun the total', { downloadedBytes: 260, totalBytes: 200 }, 100],
    ['unknown before the first event', { phase: 'connecting' as const }, null],
  ])('%s', (_name, patch, expected) => {
    expect(downloadPercent(record(patch))).toBe(expected);
  });
  it('is unknown without a record', () => expect(downloadPercent(undefined)).toBeNull());
});

describe('countLabel', () => {
  it.each([
    [1, '1 libro'],
    [3, '3 libros'],
    [0, '0 libros'],
  ])('%d', (n, expected) => expect(countLabel(n, 'libro', 'libros')).toBe(expected));
});

describe('greetingHeading', () => {
  it.each([
    ['Visitante', '¡Hola, Visitante!'],
    ['Ana María Pérez', '¡Hola, Ana!'],
    ['ana@example.org', '¡Hola, ana@example.org!'],
    ['', '¡Hola, bienvenido!'],
  ])('%j', (name, expected) => expect(greetingHeading(name)).toBe(expected));
});

describe('search', () => {
  const catalog = [
    item('la-yuca', 'book', { title: 'La Yuca', author: 'Tradición popular' }),
    item('pollito', 'book', { title: 'El Pollito Pito' }),
    item('proximo', 'fasciculo', { title: 'Matemática', comingSoon: true }),
    item('lengua', 'fasciculo', { title: 'Lengua Española G1', author: 'CLUM · 1º grado' }),
  ];

  it('normalises accents and capitals', () => {
    expect(normalizeSearchText('Tradición ESPAÑOLA')).toBe('tradicion espanola');
  });

  it.each([
    ['  TRADICION ', ['la-yuca']],
    ['española', ['lengua']],
    ['espanola', ['lengua']],
    ['clum', ['lengua']],
    ['matematica', ['proximo']],
    ['zzz', []],
  ])('%j matches %j', (query, slugs) => {
    const lists = libraryLists(catalog, {}, true, query);
    expect(lists.matches.map((i) => i.slug)).toEqual(slugs);
  });

  it('has no search for a blank query', () => {
    const lists = libraryLists(catalog, {}, true, '   ');
    expect(lists.term).toBeNull();
    expect(lists.matches).toHaveLength(4);
  });

  it('splits kinds and moves coming-soon booklets behind', () => {
    const lists = libraryLists(catalog, {}, true, '');
    expect(lists.books.map((i) => i.slug)).toEqual(['la-yuca', 'pollito']);
    expect(lists.fasciculos.map((i) => i.slug)).toEqual(['lengua', 'proximo']);
  });

  it('offline keeps only ready items', () => {
    const lists = libraryLists(catalog, { 'la-yuca': 'online', lengua: 'ready' }, false, '');
    expect(lists.visible.map((i) => i.slug)).toEqual(['lengua']);
    expect(lists.books).toEqual([]);
  });
});

describe('continueTarget', () => {
  const catalog = [
    item('yuca', 'book', { totalUnits: 16 }),
    item('proximo', 'fasciculo', { comingSoon: true }),
    item('lengua', 'fasciculo', { totalUnits: 117 }),
    item('mate', 'fasciculo', { totalUnits: 4 }),
  ];

  it.each([
    ['no stats: first available booklet, a start', null, 'lengua', false, '/fasciculo/lengua', 0],
    ['no progress rows', stats(), 'lengua', false, '/fasciculo/lengua', 0],
    ['last row of a book is not continued', stats({ last: { f: 'yuca', a: 'x' } }), 'lengua', false, '/fasciculo/lengua', 0],
    ['continues the activity', stats({ last: { f: 'mate', a: 'act-2' }, by: { mate: 2 } }), 'mate', true, '/fasciculo/mate/act-2', 2],
    ['activity slug equal to the booklet', stats({ last: { f: 'mate', a: 'mate' } }), 'mate', true, '/fasciculo/mate', 0],
    ['empty activity slug', stats({ last: { f: 'mate', a: '' } }), 'mate', true, '/fasciculo/mate', 0],
    ['done capped at the total', stats({ last: { f: 'mate', a: 'a' }, by: { mate: 9 } }), 'mate', true, '/fasciculo/mate/a', 4],
    // A book read after some work in a booklet: that booklet is continued, at its overview.
    ['a booklet under way after a book', stats({ last: { f: 'yuca', a: 'yuca' }, by: { yuca: 1, mate: 2 } }), 'mate', true, '/fasciculo/mate', 2],
    ['the first booklet under way first', stats({ last: null, by: { lengua: 1, mate: 2 } }), 'lengua', true, '/fasciculo/lengua', 1],
  ])('%s', (_name, s, slug, continuing, route, done) => {
    const target = continueTarget(catalog, s);
    expect(target.item?.slug).toBe(slug);
    expect(target.continuing).toBe(continuing);
    expect(target.route).toBe(route);
    expect(target.done).toBe(done);
  });

  it('has no target without booklets', () => {
    expect(continueTarget([catalog[0], catalog[1]], null)).toMatchObject({ item: null, route: null, total: 0 });
  });
});
