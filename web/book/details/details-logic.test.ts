// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { CatalogItem } from '../../data/catalog';
import type { BookContent } from '../../data/document-types';
import type { DownloadPhase } from '../../data/download-store';
import {
  authorOf,
  coverSourceOf,
  descriptionOf,
  detailsView,
  pageCountOf,
  type DetailsPill,
} from './details-logic';

const ENABLED = { label: 'Descargar para leer sin internet', disabled: false };
const BUSY = { label: 'Descargando…', disabled: true };
const RUNNING: DownloadPhase[] = ['connecting', 'downloading', 'ingesting'];
const IDLE: Array<DownloadPhase | null> = [null, 'error'];
const ANY: Array<DownloadPhase | null> = [...IDLE, ...RUNNING];

type Row = [
  status: string | null,
  phases: Array<DownloadPhase | null>,
  online: boolean,
  pills: DetailsPill[],
  read: string,
  download: typeof ENABLED | null,
];

// One line per line of the screen's state table; every phase of a line is tried.
const TABLE: Row[] = [
  ['ready', ANY, true, ['ready'], 'Leer ahora', null],
  ['ready', ANY, false, ['ready'], 'Leer ahora', null],
  ['online', IDLE, true, ['online'], 'Leer en línea', ENABLED],
  ['online', RUNNING, true, ['online'], 'Leer en línea', BUSY],
  [null, IDLE, true, [], 'Leer en línea', ENABLED],
  ['downloading', IDLE, true, [], 'Leer en línea', ENABLED],
  [null, RUNNING, true, [], 'Leer en línea', BUSY],
  ['downloading', RUNNING, true, [], 'Leer en línea', BUSY],
  ['online', ANY, false, ['online', 'offline'], 'Leer en línea', null],
  [null, ANY, false, ['offline'], 'Leer en línea', null],
  ['downloading', ANY, false, ['offline'], 'Leer en línea', null],
];

describe('detailsView', () => {
  it.each(TABLE)('status %s, phases %j, online %s', (status, phases, online, pills, read, download) => {
    for (const phase of phases) {
      const view = detailsView({ status, download: phase ? { phase } : undefined, online, inCatalog: true });
      expect(view, String(phase)).toEqual({ pills, readLabel: read, download });
    }
  });

  it('never offers the download of a book missing from the catalogue', () => {
    for (const status of [null, 'online', 'downloading']) {
      expect(detailsView({ status, download: undefined, online: true, inCatalog: false }).download).toBeNull();
    }
  });
});

const book = (patch: Partial<BookContent> = {}): BookContent => ({
  id: '1',
  title: 'La Yuca',
  description: '',
  metadata: {},
  pages: [],
  glossary: { title: 'Glosario', terms: [] },
  activities: { title: '', description: '', items: [] },
  ...patch,
});
const page = (imageUrl: string) => ({ id: 1, title: '', imageUrl, textBlocks: [], audioSegments: [], videoSegments: [] });
const entry = (patch: Partial<CatalogItem> = {}): CatalogItem => ({
  slug: 'la-yuca',
  title: 'La Yuca',
  kind: 'book',
  sizeEstimate: '',
  ...patch,
});

describe('details values', () => {
  it.each([
    [{ longDescription: 'Larga' }, 'Corta', 'Larga'],
    [{ longDescription: '' }, 'Corta', 'Corta'],
    [{}, '', 'Sin descripción disponible.'],
  ])('description from metadata %j and %j', (metadata, description, expected) => {
    expect(descriptionOf(book({ metadata, description }))).toBe(expected);
  });

  it.each([
    [entry({ author: 'Catálogo' }), { credits: { author: 'Créditos' } }, 'Catálogo'],
    [entry({ author: '' }), { credits: { author: 'Créditos' } }, 'Créditos'],
    [undefined, { credits: { author: 'Créditos' } }, 'Créditos'],
    [undefined, {}, 'Autor desconocido'],
  ])('author of entry %j and metadata %j', (item, metadata, expected) => {
    expect(authorOf(item, book({ metadata }))).toBe(expected);
  });

  it('counts pages from the catalogue, else the record', () => {
    const twoPages = book({ pages: [page('a'), page('b')] });
    expect(pageCountOf(entry({ totalUnits: 16 }), twoPages)).toBe(16);
    expect(pageCountOf(entry({ totalUnits: 0 }), twoPages)).toBe(0);
    expect(pageCountOf(entry(), twoPages)).toBe(2);
    expect(pageCountOf(undefined, { ...book(), pages: undefined } as unknown as BookContent)).toBe(0);
  });

  it.each([
    [entry({ coverUrl: 'http://m/c.webp' }), { cover_image: 'http://m/m.webp' }, 'http://m/p.webp', 'http://m/c.webp'],
    [entry({ coverUrl: '' }), { cover_image: 'http://m/m.webp' }, 'http://m/p.webp', 'http://m/m.webp'],
    [undefined, {}, 'http://m/p.webp', 'http://m/p.webp'],
    [undefined, {}, '', null],
  ])('cover of entry %j, metadata %j, first page %j', (item, metadata, first, expected) => {
    expect(coverSourceOf(item, book({ metadata, pages: [page(first)] }))).toBe(expected);
  });
});
