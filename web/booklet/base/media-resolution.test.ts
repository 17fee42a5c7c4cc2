// @vitest-environment node
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { FasciculoContent } from '../../data/document-types';

const M = 'https://media.example/aulavera/f1/';
const local = (name: string) => `asset://localhost/${encodeURIComponent('/data/fasciculo/f1/' + name)}`;
const downloaded = new Set(['a.mp3', 'b.mp3', 'pic.png', 'clip.webm', 'cover.png', 'thumb.png', 'w1.mp3', 'w2.mp3']);
const mapOf = (name: string) => (name.startsWith(M) && downloaded.has(name.slice(M.length)) ? local(name.slice(M.length)) : name);

let mapSize = 8;
// Every read of the database: the booklet's one read of the assets table, or a lookup of one address.
const reads: string[] = [];
let failing = false;
const assetMap = () => ({ size: mapSize, resolve: mapOf, lookup: mapOf });
vi.mock('../../data/media-lookup', () => ({
  resolveAssetUrl: async (address: string) => {
    reads.push(address);
    return mapOf(address);
  },
  loadAssetMap: async () => {
    reads.push('(assets table)');
    if (failing) throw new Error('unable to open database file');
    return assetMap();
  },
}));

import { isMediaKey, resolveFasciculoMedia, resolveMediaFields } from './media-resolution';

beforeEach(() => {
  failing = false;
  mapSize = 8;
  reads.length = 0;
});

describe('isMediaKey', () => {
  it.each([
    ['src', true], ['url', true], ['pictogram', true], ['webm', true], ['mp4', true], ['poster', true],
    ['image', true], ['audioSrc', true], ['promptAudioSrc', true], ['successMessageAudioSrc', true],
    ['imageUrl', true], ['thumbnailImage', true], ['backgroundImage', true],
    ['audioTimestamps', false], ['srcTimestamps', false], ['id', false], ['targetId', false],
    ['anchorId', false], ['placeholder', false], ['pattern', false], ['images', false],
    ['audio', false], ['video', false], ['wordAudio', false], ['Src', true], ['SRC', false], ['imageurl', false],
  ])('%s → %s', (key, media) => {
    expect(isMediaKey(key)).toBe(media);
  });
});

describe('resolveMediaFields', () => {
  it.each([
    ['a media field', { type: 'image', src: M + 'pic.png' }, { type: 'image', src: local('pic.png') }],
    ['a nested media field', { items: [{ imageSrc: M + 'pic.png', id: M + 'pic.png' }] },
      { items: [{ imageSrc: local('pic.png'), id: M + 'pic.png' }] }],
    ['never-media names', { placeholder: M + 'a.mp3', pattern: M + 'a.mp3', targetId: M + 'a.mp3' },
      { placeholder: M + 'a.mp3', pattern: M + 'a.mp3', targetId: M + 'a.mp3' }],
    ['timestamps', { audioTimestamps: [{ start: 0, end: 1 }] }, { audioTimestamps: [{ start: 0, end: 1 }] }],
    ['a list under images stays', { images: [M + 'pic.png'] }, { images: [M + 'pic.png'] }],
    ['a map of clips under an audio name', { wordAudio: { sol: M + 'w1.mp3', luna: M + 'w2.mp3' } },
      { wordAudio: { sol: local('w1.mp3'), luna: local('w2.mp3') } }],
    ['a map with a non-text value is walked', { wordAudio: { sol: M + 'w1.mp3', n: 2 } }, { wordAudio: { sol: M + 'w1.mp3', n: 2 } }],
    ['a list under src keeps its nulls', { src: [M + 'a.mp3', null, M + 'missing.mp3'] },
      { src: [local('a.mp3'), null, M + 'missing.mp3'] }],
    ['texts in a list under an audio name stay', { cellAudio: [M + 'a.mp3'] }, { cellAudio: [M + 'a.mp3'] }],
    ['a downloaded video becomes an asset address', { webm: M + 'clip.webm' }, { webm: local('clip.webm') }],
    ['numbers, booleans and null stay', { n: 1, b: true, image: null }, { n: 1, b: true, image: null }],
  ])('%s', (_name, input, expected) => {
    expect(resolveMediaFields(assetMap(), input as Record<string, unknown>)).toEqual(expected);
  });
});

function booklet(): FasciculoContent {
  const activity = {
    id: 'a1', slug: 'act-1', number: 1, type: 'lectura', title: 'A', description: '', thumbnailColor: '#fff',
    thumbnailImage: M + 'thumb.png', totalPages: 1,
    questions: [{ prompt: 'q', options: [M + 'pic.png'], correctIndex: 0 }],
    pages: [{
      id: 'p1', title: 'P', audioSrc: [M + 'a.mp3', M + 'b.mp3', M + 'missing.mp3'],
      videoLSE: [{ label: 'x', webm: M + 'clip.webm', poster: M + 'pic.png' }],
      content: [{ type: 'image', src: M + 'pic.png' }],
    }],
  };
  return {
    id: 'f1', slug: 'f1', title: 'F', subject: '', grade: 1, description: '', available: true, totalActivities: 1,
    coverImage: M + 'cover.png',
    sequences: [{ id: 's1', number: 1, title: 'S', activities: [activity] }],
    activities: [structuredClone(activity)],
  } as FasciculoContent;
}

describe('resolveFasciculoMedia', () => {
  it('with nothing downloaded returns the record itself', async () => {
    mapSize = 0;
    const record = booklet();
    expect(await resolveFasciculoMedia(record)).toBe(record);
  });

  it('rewrites cover, thumbnails, narration and block media; leaves clips and questions', async () => {
    const out = await resolveFasciculoMedia(booklet());
    expect(out.coverImage).toBe(local('cover.png'));
    for (const activity of [out.sequences[0].activities[0], out.activities[0]]) {
      expect(activity.thumbnailImage).toBe(local('thumb.png'));
      const page = activity.pages[0];
      expect(page.audioSrc).toEqual([local('a.mp3'), local('b.mp3'), M + 'missing.mp3']);
      expect(page.content[0]).toEqual({ type: 'image', src: local('pic.png') });
      expect(page.videoLSE?.[0]).toEqual({ label: 'x', webm: M + 'clip.webm', poster: M + 'pic.png' });
      expect(activity.questions?.[0].options).toEqual([M + 'pic.png']);
    }
    expect(out.sequences[0].activities[0]).not.toBe(out.activities[0]);
    // One read of the assets table for the whole booklet, none per address.
    expect(reads).toEqual(['(assets table)']);
  });

  it('keeps a single narration text a text, and absent fields absent', async () => {
    const record = booklet();
    const page = record.activities[0].pages[0];
    page.audioSrc = M + 'a.mp3';
    record.coverImage = null;
    delete (record.activities[0] as Partial<typeof record.activities[0]>).thumbnailImage;
    const out = await resolveFasciculoMedia(record);
    expect(out.activities[0].pages[0].audioSrc).toBe(local('a.mp3'));
    expect(out.coverImage).toBeNull();
    expect('thumbnailImage' in out.activities[0]).toBe(false);
  });

  it('copies a stray non-record block instead of failing the booklet', async () => {
    const record = booklet();
    record.activities[0].pages[0].content.push(null as unknown as never, 'texto' as unknown as never);
    const out = await resolveFasciculoMedia(record);
    expect(out.activities[0].pages[0].content.slice(1)).toEqual([null, 'texto']);
  });

  it('a failed read of the assets table rejects with its error instead of giving remote addresses', async () => {
    failing = true;
    await expect(resolveFasciculoMedia(booklet())).rejects.toThrow('unable to open database file');
    // The next booklet resolves normally: nothing of the failed one is left behind.
    failing = false;
    expect((await resolveFasciculoMedia(booklet())).coverImage).toBe(local('cover.png'));
  });

  it('reads the table afresh on every opening, so a new download is never missed', async () => {
    downloaded.delete('pic.png');
    try {
      expect((await resolveFasciculoMedia(booklet())).activities[0].pages[0].content[0]).toEqual({ type: 'image', src: M + 'pic.png' });
    } finally {
      downloaded.add('pic.png');
    }
    expect((await resolveFasciculoMedia(booklet())).activities[0].pages[0].content[0]).toEqual({ type: 'image', src: local('pic.png') });
    expect(reads).toEqual(['(assets table)', '(assets table)']);
  });

  it('refuses a record without sequences', async () => {
    const record = { ...booklet(), sequences: undefined } as unknown as FasciculoContent;
    await expect(resolveFasciculoMedia(record)).rejects.toThrow();
  });
});
