import { beforeEach, describe, expect, it, vi } from 'vitest';

const downloaded = vi.hoisted(() => new Map<string, string>());
const failing = vi.hoisted(() => ({ on: false }));
// Local addresses come from the real conversion, so audio and video take the
// media endpoint's form whenever a test sets one.
vi.mock('./media-lookup', async () => {
  const { convertFileSrc } = await vi.importActual<typeof import('./host')>('./host');
  const lookup = (form: string) => async (address: string) => {
    if (failing.on) throw new Error('database unavailable');
    if (typeof address !== 'string') throw new TypeError('address must be text');
    const local = downloaded.get(address);
    return local === undefined ? address : convertFileSrc(local, form);
  };
  return { resolveAssetUrl: lookup('asset'), resolveStreamUrl: lookup('stream') };
});

import {
  isLocalStreamUrl,
  resolveActivityMedia,
  resolveBookMedia,
  resolvePageMedia,
  resolveVideoSegment,
} from './book-media';
import type { BookActivity, BookContent, BookPage } from './document-types';

const R = 'https://media.test/aulavera/books/b';
const asset = (name: string) => `asset://localhost/${encodeURIComponent(`/d/book/b/${name}`)}`;
const stream = (name: string) =>
  window.__aulMediaEndpoint
    ? `${window.__aulMediaEndpoint}/${encodeURIComponent(`/d/book/b/${name}`)}`
    : `stream://localhost/${encodeURIComponent(`/d/book/b/${name}`)}`;
// The loopback endpoint's form: random port, per-process token.
const ENDPOINT = 'http://127.0.0.1:41237/7c1f0a9e4b2d4e6f';
function download(...names: string[]) {
  for (const name of names) downloaded.set(`${R}/${name}`, `/d/book/b/${name}`);
}

beforeEach(() => {
  downloaded.clear();
  failing.on = false;
  delete window.__aulMediaEndpoint;
});

describe('isLocalStreamUrl', () => {
  it.each([
    [undefined, false],
    ['', false],
    ['stream://localhost/%2Fd%2Fv.webm', true],
    ['http://stream.localhost/%2Fd%2Fv.webm', true],
    [`${R}/v.webm`, false],
    [`${ENDPOINT}/%2Fd%2Fbook%2Fb%2Fv.webm`, true],
    [`${ENDPOINT}/%2Fd%2Fbook%2Fb%2Fv.mp4`, true],
    ['http://127.0.0.1:41237/othertoken/%2Fd%2Fv.webm', false],
    [`${ENDPOINT}evil/%2Fd%2Fv.webm`, false],
    ['https://stream.localhost.example/v.webm', false],
  ])('%s -> %s', (url, local) => {
    window.__aulMediaEndpoint = ENDPOINT;
    expect(isLocalStreamUrl(url)).toBe(local);
  });

  it('knows no endpoint address before the host has named one', () => {
    expect(isLocalStreamUrl(`${ENDPOINT}/%2Fd%2Fv.webm`)).toBe(false);
  });
});

describe.each([
  ['stream form', undefined],
  ['media endpoint', ENDPOINT],
])('video segment pair (%s)', (_form, endpoint) => {
  beforeEach(() => {
    if (endpoint) window.__aulMediaEndpoint = endpoint;
  });

  it.each([
    { name: 'local webm, remote mp4', files: ['v.webm'], segment: { webmUrl: 'v.webm', mp4Url: 'v.mp4' }, expected: { webmUrl: 'local v.webm' } },
    { name: 'local mp4, remote webm', files: ['v.mp4'], segment: { webmUrl: 'v.webm', mp4Url: 'v.mp4' }, expected: { mp4Url: 'local v.mp4' } },
    { name: 'both remote', files: [], segment: { webmUrl: 'v.webm', mp4Url: 'v.mp4' }, expected: { webmUrl: `${R}/v.webm`, mp4Url: `${R}/v.mp4` } },
    { name: 'both local', files: ['v.webm', 'v.mp4'], segment: { webmUrl: 'v.webm', mp4Url: 'v.mp4' }, expected: { webmUrl: 'local v.webm', mp4Url: 'local v.mp4' } },
    { name: 'only an mp4, downloaded', files: ['v.mp4'], segment: { mp4Url: 'v.mp4' }, expected: { mp4Url: 'local v.mp4' } },
    { name: 'empty webm is dropped', files: [], segment: { webmUrl: '', mp4Url: 'v.mp4' }, expected: { mp4Url: `${R}/v.mp4` } },
  ])('$name', async ({ files, segment, expected }) => {
    download(...files);
    const input = Object.fromEntries(Object.entries(segment).map(([k, v]) => [k, v && `${R}/${v}`]));
    // "local x" is the downloaded file's address in the form under test.
    const wanted = Object.fromEntries(Object.entries(expected).map(([k, v]) => [k, v.startsWith('local ') ? stream(v.slice(6)) : v]));
    await expect(resolveVideoSegment({ id: 's1', ...input })).resolves.toStrictEqual({ id: 's1', ...wanted });
  });
});

describe('pages', () => {
  const page = (extra: Partial<BookPage> = {}): BookPage => ({
    id: 1,
    title: 'Uno',
    imageUrl: `${R}/p1.webp`,
    textBlocks: [{ id: 't', text: 'Hola', position: {} }],
    audioSegments: [{ id: 'a', url: `${R}/a.mp3` }],
    videoSegments: [],
    ...extra,
  });

  it('resolves the picture, audio and descriptive audio', async () => {
    download('p1.webp', 'a.mp3', 'd.mp3');
    const input = page({ descriptiveAudioUrl: `${R}/d.mp3` });
    const result = await resolvePageMedia(input);
    expect(result).toStrictEqual({
      ...input,
      imageUrl: asset('p1.webp'),
      audioSegments: [{ id: 'a', url: asset('a.mp3') }],
      descriptiveAudioUrl: asset('d.mp3'),
    });
    expect(input.imageUrl).toBe(`${R}/p1.webp`);
  });

  it.each([
    { name: 'empty picture stays empty', extra: { imageUrl: '' }, check: (p: BookPage) => expect(p.imageUrl).toBe('') },
    { name: 'empty descriptive audio is dropped', extra: { descriptiveAudioUrl: '' }, check: (p: BookPage) => expect('descriptiveAudioUrl' in p).toBe(false) },
    { name: 'no descriptive audio stays without', extra: {}, check: (p: BookPage) => expect('descriptiveAudioUrl' in p).toBe(false) },
  ])('$name', async ({ extra, check }) => {
    check(await resolvePageMedia(page(extra)));
  });
});

describe('activities', () => {
  const base = (type: string, extra: Partial<BookActivity> = {}): BookActivity => ({
    id: 1,
    type,
    title: 'Actividad',
    content: {},
    audioSegments: [{ id: 'a', url: `${R}/act.mp3` }],
    videoSegments: [{ id: 'v', webmUrl: `${R}/act.webm`, mp4Url: `${R}/act.mp4` }],
    ...extra,
  });

  it('letter_selection: pair rule, pictures, clips and maps; feedback audios stay remote', async () => {
    download('act.mp3', 'act.webm', 'word.png', 'ins.webm', 'ok.webm', 'tw.webm', 'a.webm', 'a.mp3', 'fb.mp3');
    const activity = base('letter_selection', {
      content: { wordImage: `${R}/word.png`, characterImage: '', letters: ['a'] },
      interactiveVideos: { instructions: `${R}/ins.webm`, feedback: { correct: `${R}/ok.webm`, incorrect: `${R}/no.webm` }, targetWord: `${R}/tw.webm`, letters: { a: `${R}/a.webm` } },
      interactiveAudios: { targetWord: `${R}/tw.mp3`, letters: { a: `${R}/a.mp3` } },
      feedbackAudios: { correct: `${R}/fb.mp3`, incorrect: `${R}/fb2.mp3` },
    });
    expect(await resolveActivityMedia(activity)).toStrictEqual({
      ...activity,
      audioSegments: [{ id: 'a', url: asset('act.mp3') }],
      videoSegments: [{ id: 'v', webmUrl: stream('act.webm') }],
      content: { wordImage: asset('word.png'), letters: ['a'] },
      interactiveVideos: {
        instructions: stream('ins.webm'),
        feedback: { correct: stream('ok.webm'), incorrect: `${R}/no.webm` },
        targetWord: stream('tw.webm'),
        letters: { a: stream('a.webm') },
      },
      interactiveAudios: { targetWord: `${R}/tw.mp3`, letters: { a: asset('a.mp3') } },
      feedbackAudios: { correct: `${R}/fb.mp3`, incorrect: `${R}/fb2.mp3` },
    });
  });

  it('letter_selection without letters gets empty maps', async () => {
    const result = await resolveActivityMedia(
      base('letter_selection', { interactiveVideos: { instructions: `${R}/i.webm`, targetWord: `${R}/t.webm` }, interactiveAudios: {} }),
    );
    expect(result.interactiveVideos?.letters).toEqual({});
    expect(result.interactiveAudios?.letters).toEqual({});
  });

  it('image_word_match without images keeps them absent; an empty target word is dropped', async () => {
    const result = await resolveActivityMedia(
      base('image_word_match', {
        content: { images: [{ id: 1, image: `${R}/i.png`, word: 'sol' }] },
        interactiveVideos: { instructions: `${R}/i.webm`, targetWord: '' },
        interactiveAudios: { title: `${R}/t.mp3` },
      }),
    );
    expect(result.interactiveVideos).toStrictEqual({ instructions: `${R}/i.webm` });
    expect(result.interactiveAudios).toStrictEqual({ title: `${R}/t.mp3` });
    expect(result.content.images).toEqual([{ id: 1, image: `${R}/i.png`, word: 'sol' }]);
  });

  it('phrase_classification: feedback audios reduced to the two clips, segments untouched', async () => {
    download('fb.mp3', 'act.webm');
    const activity = base('phrase_classification', {
      content: { phrases: [] },
      feedbackAudios: { correct: `${R}/fb.mp3`, incorrect: `${R}/no.mp3`, extra: 'x' } as never,
      interactiveAudios: { other: `${R}/o.mp3` },
    });
    const result = await resolveActivityMedia(activity);
    expect(result.feedbackAudios).toStrictEqual({ correct: asset('fb.mp3'), incorrect: `${R}/no.mp3` });
    expect(result.videoSegments).toBe(activity.videoSegments);
    expect(result.interactiveAudios).toBe(activity.interactiveAudios);
  });

  it.each([
    { name: 'story_ending_choice with an empty character image', type: 'story_ending_choice', content: { characterImage: '' }, expected: {} },
    { name: 'character_quote pictures', type: 'character_quote', content: { characters: [{ image: `${R}/c.png`, name: 'Ana' }] }, expected: { characters: [{ image: asset('c.png'), name: 'Ana' }] } },
    { name: 'sequence_ordering pictures', type: 'sequence_ordering', content: { scenes: [{ image: `${R}/c.png` }] }, expected: { scenes: [{ image: asset('c.png') }] } },
  ])('$name', async ({ type, content, expected }) => {
    download('c.png');
    expect((await resolveActivityMedia(base(type, { content }))).content).toStrictEqual(expected);
  });

  it('an activity of another type comes back unchanged', async () => {
    download('act.mp3');
    const activity = base('memory_game');
    await expect(resolveActivityMedia(activity)).resolves.toBe(activity);
  });

  it('a missing required clip fails the resolution', async () => {
    const activity = base('character_quote', { content: { characters: [] }, interactiveVideos: { instructions: `${R}/i.webm` } });
    await expect(resolveActivityMedia(activity)).rejects.toThrow(TypeError);
  });
});

describe('resolveBookMedia', () => {
  const book = (): BookContent => ({
    id: 'b',
    title: 'B',
    description: '',
    metadata: { theme: {} },
    pages: [
      { id: 1, title: '', imageUrl: `${R}/p1.webp`, textBlocks: [], audioSegments: [], videoSegments: [] },
      { id: 2, title: '', imageUrl: `${R}/p2.webp`, textBlocks: [], audioSegments: [], videoSegments: [] },
    ],
    glossary: {
      title: 'Glosario',
      terms: [{ id: 1, word: 'sol', definition: '', pictogram: `${R}/sol.png`, audioUrl: `${R}/sol.mp3`, videoUrl: `${R}/sol.webm`, wordTimestamps: [] }],
    },
    activities: { title: 'A', description: '', items: [{ id: 9, type: 'otro', title: '', content: {}, audioSegments: [] }] },
  });

  it('resolves pages, terms and activities in place order', async () => {
    download('p2.webp', 'sol.png', 'sol.webm');
    const input = book();
    const result = await resolveBookMedia(input);
    expect(result.pages.map((p) => p.imageUrl)).toEqual([`${R}/p1.webp`, asset('p2.webp')]);
    expect(result.glossary).toStrictEqual({
      title: 'Glosario',
      terms: [{ ...input.glossary.terms[0], pictogram: asset('sol.png'), videoUrl: stream('sol.webm') }],
    });
    expect(result.activities.items).toEqual(input.activities.items);
    expect(result.metadata).toBe(input.metadata);
    expect(input.pages[1].imageUrl).toBe(`${R}/p2.webp`);
  });

  it('nothing downloaded: every address unchanged', async () => {
    const input = book();
    await expect(resolveBookMedia(input)).resolves.toStrictEqual(input);
  });

  it('fails as a whole when a lookup fails', async () => {
    failing.on = true;
    await expect(resolveBookMedia(book())).rejects.toThrow('database unavailable');
  });
});
