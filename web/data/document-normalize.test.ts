// @vitest-environment node
import { describe, expect, it, vi } from 'vitest';

vi.mock('./build-config', () => ({ API_BASE_URL: 'https://api.test', MEDIA_BASE_URL: 'https://media.test/aulavera' }));

import {
  buildBookContent,
  buildBookPage,
  buildFasciculoContent,
  buildGlossaryTerm,
  normalizeFasciculoActivity,
  normalizeStoredBook,
  normalizeStoredFasciculo,
  signLanguageKey,
} from './document-normalize';

describe('book pages', () => {
  it.each([
    {
      name: 'no content',
      item: { number: 3, title: 'Tres', background_image: 'https://m/p3.webp' },
      page: { id: 3, title: 'Tres', imageUrl: 'https://m/p3.webp', textBlocks: [], audioSegments: [], videoSegments: [] },
    },
    {
      name: 'nothing but a number',
      item: { number: 7 },
      page: { id: 7, title: '', imageUrl: '', textBlocks: [], audioSegments: [], videoSegments: [] },
    },
    {
      name: 'picture from the content, empty lists and audio',
      item: {
        number: 1,
        background_image: '',
        content: { imageUrl: 'https://m/c.webp', textBlocks: null, audioSegments: '', descriptiveAudioUrl: '', useFixedSize: false },
      },
      page: { id: 1, title: '', imageUrl: 'https://m/c.webp', textBlocks: [], audioSegments: [], videoSegments: [], useFixedSize: false },
    },
    {
      name: 'full content is carried',
      item: {
        number: 2,
        title: 'Dos',
        content: {
          textBlocks: [{ id: 'b1', text: 'Hola', position: { top: '1%' }, extra: 1 }],
          audioSegments: [{ id: 'a', url: 'https://m/a.mp3' }],
          videoSegments: [{ id: 'v', webmUrl: 'https://m/v.webm', mp4Url: 'https://m/v.mp4' }],
          descriptiveAudioUrl: 'https://m/d.mp3',
          useFixedSize: true,
        },
      },
      page: {
        id: 2,
        title: 'Dos',
        imageUrl: '',
        textBlocks: [{ id: 'b1', text: 'Hola', position: { top: '1%' }, extra: 1 }],
        audioSegments: [{ id: 'a', url: 'https://m/a.mp3' }],
        videoSegments: [{ id: 'v', webmUrl: 'https://m/v.webm', mp4Url: 'https://m/v.mp4' }],
        descriptiveAudioUrl: 'https://m/d.mp3',
        useFixedSize: true,
      },
    },
  ])('$name', ({ item, page }) => {
    expect(buildBookPage(item)).toStrictEqual(page);
  });
});

describe('glossary terms', () => {
  it.each([
    ['Niño', 'nino'],
    ['ÁRBOL ñandú', 'arbol nandu'],
    ['Ñame', 'name'],
    ['', ''],
  ])('sign-language key of "%s" is "%s"', (word, key) => expect(signLanguageKey(word)).toBe(key));

  it('times come from the word lower-cased with its marks kept', () => {
    const times = { 'ñandú': [{ start: 0, end: 1 }], nandu: [{ start: 9, end: 9 }] };
    const term = buildGlossaryTerm('la-yuca', { id: 4, word: 'Ñandú', definition: 'Un ave', image_url: 'https://m/n.png' }, times);
    expect(term).toStrictEqual({
      id: 4,
      word: 'Ñandú',
      definition: 'Un ave',
      pictogram: 'https://m/n.png',
      audioUrl: '',
      videoUrl: 'https://media.test/aulavera/books/la-yuca/video/glossary/nandu.webm',
      wordTimestamps: [{ start: 0, end: 1 }],
    });
  });

  it.each([
    { name: 'an empty word', item: { id: 1 }, url: 'https://media.test/aulavera/books/b/video/glossary/.webm' },
    { name: 'a word named like an object member', item: { id: 2, word: 'constructor' }, url: 'https://media.test/aulavera/books/b/video/glossary/constructor.webm' },
  ])('$name', ({ item, url }) => {
    const term = buildGlossaryTerm('b', item, {});
    expect(term.videoUrl).toBe(url);
    expect(term.wordTimestamps).toEqual([]);
  });

  it('puts the slug into the media address as one segment', () => {
    expect(buildGlossaryTerm('a b', { id: 1, word: 'x' }, {}).videoUrl).toBe(
      'https://media.test/aulavera/books/a%20b/video/glossary/x.webm',
    );
  });
});

describe('buildBookContent', () => {
  it('defaults a detail without anything', () => {
    expect(buildBookContent('la-yuca', {}, [], [])).toStrictEqual({
      id: 'la-yuca',
      title: '',
      description: '',
      metadata: {},
      pages: [],
      glossary: { title: 'Glosario', terms: [] },
      activities: { title: '', description: '', items: [] },
    });
  });

  it('carries metadata and its activities, pages in API order', () => {
    const activities = { title: 'Juegos', description: '', items: [{ id: 1, type: 'letter_selection' }], extra: true };
    const metadata = { theme: { colorPrimary: '#fff' }, activities, glossary_timestamps: { sol: [{ start: 1, end: 2 }] } };
    const pages = Array.from({ length: 150 }, (_, i) => ({ number: 150 - i }));
    const book = buildBookContent('x', { slug: 'x-api', title: 'X', description: 'D', metadata }, pages, [{ id: 1, word: 'Sol' }]);
    expect(book.id).toBe('x-api');
    expect(book.metadata).toBe(metadata);
    expect(book.activities).toBe(activities);
    expect(book.pages.map((p) => p.id).slice(0, 3)).toEqual([150, 149, 148]);
    expect(book.pages).toHaveLength(150);
    expect(book.glossary.terms[0].wordTimestamps).toEqual([{ start: 1, end: 2 }]);
  });
});

describe('booklet activities', () => {
  it.each([
    {
      name: 'nothing at all',
      activity: {},
      expected: { id: '', slug: '', number: 0, type: 'lectura', title: '', description: '', thumbnailColor: '', thumbnailImage: null, totalPages: 0, pages: [] },
    },
    {
      name: 'empty type, number 0 kept over order',
      activity: { id: 12, slug: 'a1', number: 0, order: 4, type: '' },
      expected: expect.objectContaining({ id: '12', slug: 'a1', number: 0, type: 'lectura' }),
    },
    {
      name: 'order when number is missing, id from slug',
      activity: { slug: 'a2', order: 4 },
      expected: expect.objectContaining({ id: 'a2', number: 4 }),
    },
    {
      name: 'labels and thumbnails from the content',
      activity: {
        type: 'evaluacion',
        content: {
          label: 'Actividad 1',
          groupLabel: 'Grupo',
          thumbnailColor: '#f00',
          thumbnailImage: 'https://m/t.webp',
          pages: [{ id: 'p1', title: 'Uno' }, { id: 'p2', title: 'Dos', content: [{ type: 'texto' }] }],
          questions: [{ prompt: '¿?', options: ['a'], correctIndex: 0 }],
        },
      },
      expected: {
        id: '',
        slug: '',
        number: 0,
        type: 'evaluacion',
        title: '',
        description: '',
        label: 'Actividad 1',
        groupLabel: 'Grupo',
        thumbnailColor: '#f00',
        thumbnailImage: 'https://m/t.webp',
        totalPages: 2,
        pages: [
          { id: 'p1', title: 'Uno', content: [] },
          { id: 'p2', title: 'Dos', content: [{ type: 'texto' }] },
        ],
        questions: [{ prompt: '¿?', options: ['a'], correctIndex: 0 }],
      },
    },
    {
      name: 'the activity wins over its content, totalPages as given',
      activity: { label: 'A', group_label: 'G', thumbnail_color: '#0f0', thumbnail_image: 'https://m/a.webp', content: { label: 'B', totalPages: 9, thumbnailColor: '#f00' } },
      expected: expect.objectContaining({ label: 'A', groupLabel: 'G', thumbnailColor: '#0f0', thumbnailImage: 'https://m/a.webp', totalPages: 9, pages: [] }),
    },
  ])('$name', ({ activity, expected }) => {
    expect(normalizeFasciculoActivity(activity)).toStrictEqual(expected);
  });
});

describe('buildFasciculoContent', () => {
  it.each([
    { name: 'grade from grado', detail: { grado: 2 }, grade: 2 },
    { name: 'grade wins over grado', detail: { grade: 1, grado: 2 }, grade: 1 },
    { name: 'grade as text', detail: { grade: '3' }, grade: 3 },
    { name: 'no grade', detail: {}, grade: 0 },
  ])('$name', ({ detail, grade }) => {
    expect(buildFasciculoContent('s', detail).grade).toBe(grade);
  });

  it('defaults an empty detail', () => {
    expect(buildFasciculoContent('lengua', {})).toStrictEqual({
      id: 'lengua',
      slug: 'lengua',
      title: '',
      subject: '',
      grade: 0,
      description: '',
      available: true,
      totalActivities: 0,
      coverImage: null,
      sequences: [],
      activities: [],
    });
  });

  it('flattens the activities sequence by sequence', () => {
    const booklet = buildFasciculoContent('lengua', {
      id: 5,
      is_published: false,
      cover_image: 'https://m/c.webp',
      sequences: [
        { id: 1, number: 1, title: 'Uno', color: '#123', activities: [{ slug: 'a' }, { slug: 'b' }] },
        { number: 2, color: '', activities: [{ slug: 'c' }] },
        { title: 'Sin número' },
      ],
    });
    expect(booklet).toMatchObject({ id: '5', available: false, coverImage: 'https://m/c.webp', totalActivities: 3 });
    expect(booklet.activities.map((a) => a.slug)).toEqual(['a', 'b', 'c']);
    expect(booklet.sequences.map((s) => [s.id, s.number, s.title, s.color])).toEqual([
      ['1', 1, 'Uno', '#123'],
      ['2', 2, '', undefined],
      ['0', 0, 'Sin número', undefined],
    ]);
    expect('color' in booklet.sequences[1]).toBe(false);
    expect(booklet.sequences[2].activities).toEqual([]);
  });
});

describe('stored records', () => {
  it.each([
    { name: 'no pages', stored: { id: 'b' }, expected: { id: 'b', pages: [] } },
    {
      name: 'pages with missing lists',
      stored: { id: 'b', pages: [{ id: 1, textBlocks: null }, { id: 2, audioSegments: [{ id: 'a', url: 'u' }] }] },
      expected: {
        id: 'b',
        pages: [
          { id: 1, textBlocks: [], audioSegments: [], videoSegments: [] },
          { id: 2, textBlocks: [], audioSegments: [{ id: 'a', url: 'u' }], videoSegments: [] },
        ],
      },
    },
  ])('book: $name', ({ stored, expected }) => {
    expect(normalizeStoredBook(stored)).toStrictEqual(expected);
  });

  it('booklet: the sequence and flat lists are defaulted separately', () => {
    const stored = {
      id: 'f',
      sequences: [{ id: '1' }, { id: '2', activities: [{ slug: 'a' }, { slug: 'b', pages: [{ id: 'p' }] }] }],
    };
    expect(normalizeStoredFasciculo(stored)).toStrictEqual({
      id: 'f',
      sequences: [
        { id: '1', activities: [] },
        {
          id: '2',
          activities: [
            { slug: 'a', pages: [] },
            { slug: 'b', pages: [{ id: 'p', content: [] }] },
          ],
        },
      ],
      activities: [],
    });
  });
});
