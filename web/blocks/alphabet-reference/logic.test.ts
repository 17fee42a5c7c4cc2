// @vitest-environment node
import { existsSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { describe, expect, it, vi } from 'vitest';
import { readAlphabetLetters } from '../alphabet-grid/alphabet-letter';
import { letterClips } from '../alphabet-grid/logic';
import { ALPHABET_DOCUMENT_URL, firstBlockOf, loadReferenceBlock, mascotUrl } from './logic';

const GRID = { type: 'alphabet-grid', letters: [{ display: 'A' }] };

describe('firstBlockOf', () => {
  it.each([
    ['the first block of the first page', { pages: [{ content: [GRID, { type: 'text' }] }, { content: [{ type: 'x' }] }] }, GRID],
    ['a block of any type, as stored', { pages: [{ content: [{ type: 'text', letters: [] }] }] }, { type: 'text', letters: [] }],
    ['no pages', {}, null],
    ['a first page without blocks', { pages: [{ content: [] }, { content: [GRID] }] }, null],
    ['a first page without content', { pages: [{}] }, null],
    ['a block that is not a record', { pages: [{ content: ['A'] }] }, null],
    ['a document that is a list', [GRID], null],
    ['null', null, null],
  ])('%s', (_name, document, expected) => {
    expect(firstBlockOf(document)).toEqual(expected);
  });
});

describe('loadReferenceBlock', () => {
  const answer = (body: string, status = 200) => vi.fn(async () => new Response(body, { status }));

  it('requests the document on our own origin and takes its alphabet block', async () => {
    const fetcher = answer(JSON.stringify({ pages: [{ content: [GRID] }] }));
    await expect(loadReferenceBlock(fetcher)).resolves.toEqual(GRID);
    expect(fetcher).toHaveBeenCalledWith(ALPHABET_DOCUMENT_URL);
  });

  it('does not look at the status', async () => {
    await expect(loadReferenceBlock(answer(JSON.stringify({ pages: [{ content: [GRID] }] }), 404))).resolves.toEqual(GRID);
  });

  it.each([
    ['a body that is not JSON', answer('<html>')],
    ['no answer', vi.fn(async () => Promise.reject(new TypeError('offline')))],
  ])('gives null for %s', async (_name, fetcher) => {
    await expect(loadReferenceBlock(fetcher as unknown as typeof fetch)).resolves.toBeNull();
  });
});

it('takes the mascot from the media server', () => {
  expect(mascotUrl('https://media.example/aulavera')).toBe(
    'https://media.example/aulavera/fasciculos/lengua-espanola/images/abecedario/mascota-abecedario.png',
  );
});

describe('the shipped alphabet document', () => {
  const publicDir = resolve(__dirname, '../../public');
  const document: unknown = JSON.parse(readFileSync(join(publicDir, ALPHABET_DOCUMENT_URL), 'utf8'));

  it('holds an alphabet block whose every clip is shipped beside it', () => {
    const block = firstBlockOf(document);
    const letters = readAlphabetLetters(block?.letters);
    expect(letters.map((l) => l.display)).toEqual(expect.arrayContaining(['A', 'Ñ', 'Z', 'Ch', 'Ll']));
    for (const letter of letters) {
      for (const src of letterClips(letter)) expect(existsSync(join(publicDir, src)), src).toBe(true);
    }
  });
});
