// @vitest-environment node
import { readdirSync, readFileSync } from 'node:fs';
import { afterEach, describe, expect, it, vi } from 'vitest';

vi.mock('./build-config', () => ({ API_BASE_URL: 'https://api.test', MEDIA_BASE_URL: 'https://media.test/aulavera' }));

import { DOCUMENT_BOUNDS, boundedDocument, cutToBounds } from './document-bounds';
import { buildBookContent, buildFasciculoContent } from './document-normalize';

const { maxEntries, maxTextLength, maxDepth, maxValues } = DOCUMENT_BOUNDS;

/** A booklet holding `block` as the one block of its one page. */
const bookletWith = (block: unknown) => ({
  slug: 'f',
  sequences: [{ id: '1', activities: [{ slug: 'a', pages: [{ id: 'p', content: [block] }] }] }],
});
const BLOCK_AT = 'sequences[0].activities[0].pages[0].content[0]';
const blockOf = (doc: ReturnType<typeof bookletWith>) => doc.sequences[0].activities[0].pages[0].content[0] as Record<string, any>;

/** `levels` lists, each the only entry of the one around it, with 'fondo' innermost. */
function nested(levels: number): unknown {
  let value: unknown = 'fondo';
  for (let i = 0; i < levels; i++) value = [value];
  return value;
}
const depthOf = (value: unknown): number => (Array.isArray(value) ? 1 + Math.max(0, ...value.map(depthOf)) : 0);

describe('a document past the bounds is cut where it goes past', () => {
  it.each([
    {
      name: 'a list of 10,000 entries keeps its first ones',
      block: { type: 'word-list', items: Array.from({ length: 10_000 }, (_, i) => `palabra ${i}`) },
      path: `${BLOCK_AT}.items`,
      what: `10000 entries, kept ${maxEntries}`,
      check: (block: Record<string, any>) => {
        expect(block.items).toHaveLength(maxEntries);
        expect(block.items.at(-1)).toBe(`palabra ${maxEntries - 1}`);
      },
    },
    {
      name: 'a crossword word of 20,000 letters keeps its first letters',
      block: { type: 'crossword', clues: [{ word: 'sol'.repeat(6_667).slice(0, 20_000), intersectIndex: 0 }] },
      path: `${BLOCK_AT}.clues[0].word`,
      what: `20000 characters, kept ${maxTextLength}`,
      check: (block: Record<string, any>) => expect(block.clues[0].word).toBe('sol'.repeat(6_667).slice(0, maxTextLength)),
    },
    {
      name: 'a text is never cut between the halves of an emoji',
      block: { type: 'text', content: `${'a'.repeat(maxTextLength - 1)}🦊🦊` },
      path: `${BLOCK_AT}.content`,
      what: `${maxTextLength + 3} characters, kept ${maxTextLength}`,
      check: (block: Record<string, any>) => expect(block.content).toBe('a'.repeat(maxTextLength - 1)),
    },
    {
      name: 'a record of 5,000 keys keeps its first ones',
      block: { type: 'fill-table', answers: Object.fromEntries(Array.from({ length: 5_000 }, (_, i) => [`k${i}`, i])) },
      path: `${BLOCK_AT}.answers`,
      what: `5000 keys, kept ${maxEntries}`,
      check: (block: Record<string, any>) => expect(Object.keys(block.answers)).toHaveLength(maxEntries),
    },
    {
      name: 'lists nested 200 deep lose what lies past the deepest level',
      block: { type: 'container', children: nested(200) },
      // The block's field stands 9 levels down.
      path: `${BLOCK_AT}.children${'[0]'.repeat(maxDepth - 9)}`,
      what: `nested past ${maxDepth} levels, dropped`,
      check: (block: Record<string, any>) => expect(depthOf(block.children)).toBe(maxDepth - 9),
    },
    {
      name: 'a text under a "__proto__" key is cut as the key\'s own value',
      block: JSON.parse(`{"type":"text","__proto__":"${'b'.repeat(maxTextLength + 1)}"}`),
      path: `${BLOCK_AT}.__proto__`,
      what: `${maxTextLength + 1} characters, kept ${maxTextLength}`,
      check: (block: Record<string, any>) => {
        expect(Object.getPrototypeOf(block)).toBe(Object.prototype);
        expect(Object.getOwnPropertyDescriptor(block, '__proto__')?.value).toHaveLength(maxTextLength);
      },
    },
  ])('$name', ({ block, path, what, check }) => {
    const doc = bookletWith(block);
    expect(cutToBounds(doc)).toEqual([{ path, what }]);
    check(blockOf(doc));
    // What was cut is within the bounds: a second read cuts nothing more.
    expect(cutToBounds(doc)).toEqual([]);
  });

  it('a document of more values than the bound keeps its first ones and says where it stopped', () => {
    const lists = Math.ceil((maxValues * 1.5) / maxEntries);
    const doc = { lists: Array.from({ length: lists }, () => Array.from({ length: maxEntries }, (_, i) => i)) };
    const cuts = cutToBounds(doc);
    expect(cuts).toHaveLength(1);
    expect(cuts[0].what).toBe(`past ${maxValues} values in the document, the rest dropped`);
    // The document, its one record entry, and the lists with their numbers.
    expect(2 + doc.lists.length + doc.lists.flat().length).toBe(maxValues);
    expect(doc.lists.at(-1)?.length).toBeLessThan(maxEntries);
    expect(cutToBounds(doc)).toEqual([]);
  });
});

describe('the sample library is read unchanged', () => {
  const api = new URL('../../tools/sample-service/library/api/', import.meta.url);
  const read = (file: string) => JSON.parse(readFileSync(new URL(file, api), 'utf8'));
  const booklets = readdirSync(new URL('fasciculos/', api)).map((file) => [file, () => buildFasciculoContent(file, read(`fasciculos/${file}`))]);
  const books = readdirSync(new URL('books/', api)).map((file) => {
    const { detail, pages, glossary } = read(`books/${file}`);
    return [file, () => buildBookContent(file, detail, pages, glossary)];
  });

  it.each([...booklets, ...books] as [string, () => unknown][])('%s', (_file, build) => {
    // The stored form, as a reader parses it from its row.
    const text = JSON.stringify(build());
    const stored = JSON.parse(text);
    expect(cutToBounds(stored)).toEqual([]);
    expect(JSON.stringify(stored)).toBe(text);
  });
});

describe('what was cut is said once per document', () => {
  afterEach(() => vi.restoreAllMocks());

  it('one line with the area tag, the document and the first places; nothing for a document within the bounds', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const long = 'x'.repeat(maxTextLength + 1);
    const doc = bookletWith({ type: 'list', items: Array.from({ length: 8 }, () => long) });
    boundedDocument(doc, 'booklet "f"');
    expect(warn).toHaveBeenCalledOnce();
    const line = String(warn.mock.calls[0][0]);
    expect(line).toMatch(/^\[documents\] booklet "f" holds more than a reader shows; cut /);
    expect(line).toContain(`${BLOCK_AT}.items[0]: ${maxTextLength + 1} characters, kept ${maxTextLength}`);
    expect(line).toContain(`${BLOCK_AT}.items[4]`);
    expect(line).not.toContain(`${BLOCK_AT}.items[5]`);
    expect(line).toMatch(/; and 3 more$/);

    warn.mockClear();
    boundedDocument(bookletWith({ type: 'text', content: 'hola' }), 'booklet "f"');
    expect(warn).not.toHaveBeenCalled();
  });
});
