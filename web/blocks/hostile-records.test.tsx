// Every registered block type rendered with random and extreme variations of
// its sample record: missing fields, wrong types, huge or negative numbers,
// long texts and nested junk. Records come from content files, so none of
// them may throw past the block, fail the block, or keep the page busy.
import { cleanup, render } from '@testing-library/react';
import fc from 'fast-check';
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi, type MockInstance } from 'vitest';
import type { ContentBlock } from '../data/document-types';

vi.mock('../data/accessibility-store', () => import('../shared/widgets/test-accessibility-store'));
import { BlockRenderer } from './block-renderer';
import { blockRegistry } from './registry';
import { MAX_CLUES } from './crossword/logic';
import { BLOCK_TYPE_IDS } from './shared/block-types';
import { installBlockAudio } from './shared/test-audio';
import { SAMPLES } from './shared/test-block-samples';
import { loadAllBlockTypes } from './test-block-types';

// Block scripts load on first use; here they are all in before the first render
// (loading them all takes a while: it was the import time before).
beforeAll(loadAllBlockTypes, 120_000);

const SEED = 20261213;
const RUNS = 20;
// Many renders per case: room for a slow, shared machine. An unbounded count still fails,
// since it takes minutes or runs out of memory.
const CASE_TIMEOUT_MS = 180_000;

const LONG_TEXT = 'palabra '.repeat(1_500);
const EXTREMES: unknown[] = [
  1e6, 1e9, 1e308, -1e308, -5, -1, 0, -0, 0.5, 2 ** 31, 2 ** 53 + 2, NaN, Infinity, -Infinity,
  '12', '-3', '1e9', '', ' ', LONG_TEXT, null, undefined, true, false,
  {}, [], [[[[[]]]]], { display: {} }, { type: 'text', content: {} }, [1e9, -1, 'x'], [{}, null, 7],
];

// One of each kind a field may wrongly hold, tried in every place of every sample.
const WRONG_KINDS: unknown[] = [{ a: 1 }, { toString: 1 }, 1e9, -5, '12', null];

const junk: fc.Arbitrary<unknown> = fc.oneof(
  { weight: 4, arbitrary: fc.constantFrom(...EXTREMES) },
  { weight: 1, arbitrary: fc.integer() },
  { weight: 1, arbitrary: fc.double() },
  { weight: 1, arbitrary: fc.string({ maxLength: 30 }) },
  { weight: 1, arbitrary: fc.anything({ maxDepth: 3, maxKeys: 4 }) },
);

type Path = (string | number)[];

/** Every place in a record below its top level, the type excepted. */
function placesOf(value: unknown, at: Path = []): Path[] {
  if (typeof value !== 'object' || value === null) return [];
  const out: Path[] = [];
  const keys = Array.isArray(value) ? value.map((_, i) => i) : Object.keys(value);
  for (const key of keys) {
    if (at.length === 0 && key === 'type') continue;
    const next = [...at, key];
    out.push(next, ...placesOf((value as Record<string | number, unknown>)[key], next));
  }
  return out;
}

/** The record with `change` applied at `path`, the rest copied as it was. */
function changedAt(record: unknown, path: Path, change: (old: unknown) => unknown): unknown {
  if (path.length === 0) return change(record);
  const copy = (Array.isArray(record) ? [...record] : { ...(record as object) }) as Record<string | number, unknown>;
  const [key, ...rest] = path;
  copy[key] = changedAt(copy[key], rest, change);
  return copy;
}

type Edit =
  | { kind: 'set'; place: number; value: unknown }
  | { kind: 'drop'; place: number }
  | { kind: 'repeat'; place: number; times: number };

const edit = (places: number): fc.Arbitrary<Edit> =>
  fc.oneof(
    { weight: 4, arbitrary: fc.record({ kind: fc.constant('set' as const), place: fc.nat(places - 1), value: junk }) },
    { weight: 1, arbitrary: fc.record({ kind: fc.constant('drop' as const), place: fc.nat(places - 1) }) },
    {
      weight: 1,
      arbitrary: fc.record({ kind: fc.constant('repeat' as const), place: fc.nat(places - 1), times: fc.integer({ min: 2, max: 60 }) }),
    },
  );

function applyEdit(record: unknown, places: Path[], e: Edit): unknown {
  const path = places[e.place];
  if (e.kind === 'set') return changedAt(record, path, () => e.value);
  if (e.kind === 'drop') return changedAt(record, path, () => undefined);
  // A list made long by repeating its first entry, or a field made a list of itself.
  return changedAt(record, path, (old) => Array.from({ length: e.times }, () => (Array.isArray(old) ? old[0] : old)));
}

/** Variations of a sample: a few edits at random places, or every field replaced by junk. */
function variations(sample: ContentBlock): fc.Arbitrary<ContentBlock> {
  const places = placesOf(sample);
  const edited =
    places.length === 0
      ? fc.constant(sample)
      : fc.array(edit(places.length), { minLength: 1, maxLength: 4 }).map(
          (edits) => edits.reduce<unknown>((r, e) => applyEdit(r, places, e), sample) as ContentBlock,
        );
  const scrambled = fc
    .array(junk, { minLength: Object.keys(sample).length, maxLength: Object.keys(sample).length })
    .map((values) => {
      const fields = Object.keys(sample).filter((k) => k !== 'type');
      return { ...Object.fromEntries(fields.map((k, i) => [k, values[i]])), type: sample.type } as ContentBlock;
    });
  return fc.oneof({ weight: 3, arbitrary: edited }, { weight: 1, arbitrary: scrambled });
}

const describeRecord = (record: unknown): string =>
  JSON.stringify(record, (_k, v: unknown) =>
    typeof v === 'number' && !Number.isFinite(v) ? String(v) : v === undefined ? '<undefined>' : typeof v === 'string' && v.length > 60 ? `<${v.length} characters>` : v,
  );

const registered = BLOCK_TYPE_IDS.filter((id) => blockRegistry()[id] !== null);

describe('every block type survives hostile records', () => {
  beforeEach(() => installBlockAudio());
  let errors: MockInstance<typeof console.error>;
  beforeEach(() => {
    errors = vi.spyOn(console, 'error').mockImplementation(() => {});
  });
  afterAll(() => vi.restoreAllMocks());

  /** Renders one record and checks that its block stood. */
  function renderSurvives(record: ContentBlock): void {
    errors.mockClear();
    const { container } = render(<BlockRenderer blocks={[record]} />);
    const failed = container.querySelector('[data-block-failed]') !== null;
    cleanup();
    // The wrapper logs what failed the block.
    const why = errors.mock.calls.map((call) => call.map(String).join(' ')).join('\n').slice(0, 400);
    expect(failed, `${describeRecord(record)}\n${why}`).toBe(false);
  }

  // Counts that size a loop or a list, as content could give them.
  const COUNT_FIELDS: [string, (n: unknown) => ContentBlock][] = [
    ['checkerboard', (n) => ({ type: 'checkerboard', rows: n, cols: 3, cellSize: n })],
    ['list-writing', (n) => ({ ...SAMPLES['list-writing'], lineCount: n })],
    ['division-diagram', (n) => ({ ...SAMPLES['division-diagram'], total: n, groups: n })],
    ['rectangle-area-grid', (n) => ({ ...SAMPLES['rectangle-area-grid'], rows: n, cols: n })],
    ['grid-coloring', (n) => ({ ...SAMPLES['grid-coloring'], rows: n, cols: n })],
    ['count-card-grid', (n) => ({ type: 'count-card-grid', cols: n, cards: [{ number: n }, { number: 2, count: n }] })],
    ['fraction-visual', (n) => ({ ...SAMPLES['fraction-visual'], parts: n, shaded: 1 })],
    ['free-writing', (n) => ({ type: 'free-writing', lineCount: n })],
    ['word-analysis', (n) => ({ type: 'word-analysis', cards: [{ leftQuestions: [{ prompt: '¿Cuál?', lineCount: n }], rightQuestions: [] }] })],
    ['crossword', (n) => ({ type: 'crossword', clues: [{ word: 'sol', intersectIndex: n }, { word: 'oso', intersectIndex: 1 }] })],
    ['shopping-list-selection', (n) => ({ type: 'shopping-list-selection', items: ['pan'], subQuestions: [{ prompt: 'Elige', selectCount: n }] })],
    ['calendar-month', (n) => ({ type: 'calendar-month', daysInMonth: n, startDayOfWeek: n })],
    ['hundreds-chart', (n) => ({ ...SAMPLES['hundreds-chart'], rangeEnd: n, cols: n })],
    ['number-line', (n) => ({ ...SAMPLES['number-line'], end: n })],
  ];
  it.each(COUNT_FIELDS)('"%s" with a count of 1e6, 1e9, 1e308, -5, NaN or "12"', (_type, record) => {
    for (const n of [1e6, 1e9, 1e308, -5, NaN, '12']) renderSurvives(record(n));
  }, CASE_TIMEOUT_MS);

  // Blocks that lay out a box, tile or field per letter of a word, given one of thousands of letters.
  const LONG_WORD = 'a'.repeat(5_000);
  const LETTER_WORDS: [string, ContentBlock][] = [
    ['word-unscramble', { type: 'word-unscramble', items: [{ scrambled: LONG_WORD, answer: 'sol' }, { scrambled: 'x', answer: LONG_WORD }] }],
    ['image-spelling', { type: 'image-spelling', items: [{ word: LONG_WORD, imageSrc: '/sol.png' }] }],
    ['vowel-highlight', { type: 'vowel-highlight', words: [LONG_WORD, 'sol'] }],
    ['crossword', { type: 'crossword', clues: [{ word: LONG_WORD, intersectIndex: 0 }, { word: 'sol', intersectIndex: 1 }] }],
  ];
  it.each(LETTER_WORDS)('"%s" with a word of thousands of letters makes no control per letter of it', (_type, record) => {
    renderSurvives(record);
    const { container } = render(<BlockRenderer blocks={[record]} />);
    const controls = container.querySelectorAll('input, button, [role="button"], [tabindex]').length;
    const letters = container.textContent?.length ?? 0;
    cleanup();
    expect(controls).toBeLessThan(100);
    expect(letters).toBeLessThan(LONG_WORD.length);
  }, CASE_TIMEOUT_MS);

  it('a crossword of 10,000 clues draws the rows of a child\'s crossword, not 10,000', () => {
    const clues = Array.from({ length: 10_000 }, (_, i) => ({ word: 'ratón', intersectIndex: i % 5 }));
    const record = { type: 'crossword', clues } as ContentBlock;
    renderSurvives(record);
    const { container } = render(<BlockRenderer blocks={[record]} />);
    const inputs = container.querySelectorAll('input').length;
    const elements = container.querySelectorAll('*').length;
    cleanup();
    expect(inputs).toBe(MAX_CLUES * 4);
    expect(elements).toBeLessThan(2_000);
  }, CASE_TIMEOUT_MS);

  it.each(registered)('"%s": each field in turn given a value of the wrong kind', (type) => {
    const sample = SAMPLES[type];
    for (const path of placesOf(sample)) {
      for (const value of WRONG_KINDS) renderSurvives(changedAt(sample, path, () => value) as ContentBlock);
    }
  }, CASE_TIMEOUT_MS);

  it.each(registered)('"%s": random variations', (type) => {
    fc.assert(
      fc.property(variations(SAMPLES[type]), (record) => renderSurvives(record)),
      { seed: SEED, numRuns: RUNS },
    );
  }, CASE_TIMEOUT_MS);
});
