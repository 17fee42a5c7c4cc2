// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { VOICE_TRY_AGAIN } from '../../shared/widgets/audio-paths';
import {
  againLabel, canCheck, checkOrder, freshState, isRightOrder, placeTile, readDragDrop, returnTile, showsHint, shuffledPool,
  type DragDrop, type OrderingState, type Tile,
} from './logic';

const tiles = (...t: string[]): Tile[] => t.map((text, id) => ({ id, text }));
const state = (placed: Tile[], pool: Tile[], status: OrderingState['status'] = 'idle', failedChecks = 0): OrderingState => ({
  placed, pool, status, failedChecks,
});
// A fixed draw, so the shuffled order is known.
const first = () => 0;

describe('reading the record', () => {
  it.each([
    ['all fields', { type: 'drag-drop', items: ['s', 'o', 'l'], correctOrder: ['s', 'o', 'l'], hint: 'Sol', hintAudioSrc: '/h.mp3' },
      { items: ['s', 'o', 'l'], correctOrder: ['s', 'o', 'l'], hint: 'Sol', hintAudioSrc: '/h.mp3' }],
    ['missing lists and empty texts', { type: 'drag-drop', hint: '', hintAudioSrc: '' },
      { items: [], correctOrder: [], hint: undefined, hintAudioSrc: undefined }],
    ['non-text tiles shown as text', { type: 'drag-drop', items: [1, 'a'], correctOrder: ['1', 'a'] },
      { items: ['1', 'a'], correctOrder: ['1', 'a'], hint: undefined, hintAudioSrc: undefined }],
  ])('%s', (_name, block, record) => {
    expect(readDragDrop(block)).toEqual(record);
  });
});

describe('shuffling', () => {
  it('keeps every tile, each named by its position in the items', () => {
    expect(shuffledPool(['ca', 'sa', 'ca'], first)).toEqual([{ id: 1, text: 'sa' }, { id: 2, text: 'ca' }, { id: 0, text: 'ca' }]);
  });
  it('a fresh state has an empty strip, is idle and keeps the failed checks it is given', () => {
    expect(freshState(['a', 'b'], 3, first)).toEqual({ placed: [], pool: [{ id: 1, text: 'b' }, { id: 0, text: 'a' }], status: 'idle', failedChecks: 3 });
  });
});

describe('moves', () => {
  const [s, o, l] = tiles('s', 'o', 'l');
  it.each([
    ['a pool tile goes to the end of the strip', placeTile, state([l], [s, o]), 1, state([l, o], [s])],
    ['a strip tile goes to the end of the pool', returnTile, state([l, s], [o]), 0, state([s], [o, l])],
    ['nothing happens while incorrect', returnTile, state([s, o, l], [], 'incorrect'), 0, state([s, o, l], [], 'incorrect')],
    ['nothing happens while correct', returnTile, state([s, o, l], [], 'correct'), 2, state([s, o, l], [], 'correct')],
    ['a position past the end moves nothing', placeTile, state([], [s]), 4, state([], [s])],
  ])('%s', (_name, moveOf, before, position, after) => {
    expect(moveOf(before, position)).toEqual(after);
  });

  it('two tiles with the same text stay separate tiles, either placed first', () => {
    const [a1, a2] = tiles('a', 'a');
    const second = placeTile(state([], [a1, a2]), 1);
    expect(second.placed).toEqual([a2]);
    expect(second.pool).toEqual([a1]);
  });
});

describe('the right order', () => {
  it.each([
    ['same texts in order', ['c', 'a', 's', 'a'], ['c', 'a', 's', 'a'], true],
    ['same texts, two equal tiles swapped', ['a', 'a', 'b'], ['a', 'a', 'b'], true],
    ['another order', ['a', 's', 'c', 'a'], ['c', 'a', 's', 'a'], false],
    ['case counts', ['Sol'], ['sol'], false],
    ['a shorter expected list never matches', ['s', 'o', 'l'], ['s', 'o'], false],
    ['a separator inside a tile is no second tile', ['a|b'], ['a', 'b'], false],
    ['syllables', ['ma', 'ri', 'po', 'sa'], ['ma', 'ri', 'po', 'sa'], true],
  ])('%s', (_name, placed, expected, right) => {
    expect(isRightOrder(tiles(...placed), expected)).toBe(right);
  });
});

describe('checking', () => {
  const record = (extra: Partial<DragDrop> = {}): DragDrop => ({ items: ['s', 'o', 'l'], correctOrder: ['s', 'o', 'l'], ...extra });
  const wrong = (failedChecks: number) => state(tiles('l', 'o', 's'), [], 'idle', failedChecks);
  const withBoth = { hint: 'Empieza por s', hintAudioSrc: '/h.mp3' };

  it('a right order is correct and plays nothing', () => {
    expect(checkOrder(state(tiles('s', 'o', 'l'), []), record())).toEqual({ state: state(tiles('s', 'o', 'l'), [], 'correct'), clips: [] });
  });

  it.each([
    ['first miss, hint and clip', withBoth, 0, [VOICE_TRY_AGAIN]],
    ['second miss, hint and clip', withBoth, 1, [VOICE_TRY_AGAIN, '/h.mp3']],
    ['fifth miss, hint and clip', withBoth, 4, [VOICE_TRY_AGAIN, '/h.mp3']],
    ['second miss, hint text only', { hint: 'Empieza por s' }, 1, [VOICE_TRY_AGAIN]],
    ['second miss, clip without hint text', { hintAudioSrc: '/h.mp3' }, 1, [VOICE_TRY_AGAIN]],
  ])('%s', (_name, extra, failedBefore, clips) => {
    const judged = checkOrder(wrong(failedBefore), record(extra));
    expect(judged.clips).toEqual(clips);
    expect(judged.state.status).toBe('incorrect');
    expect(judged.state.failedChecks).toBe(failedBefore + 1);
    expect(judged.state.placed).toEqual(wrong(0).placed);
  });

  it.each([
    ['with tiles still in the pool', state(tiles('s'), tiles('o', 'l'))],
    ['while incorrect', state(tiles('l', 'o', 's'), [], 'incorrect', 1)],
    ['while correct', state(tiles('s', 'o', 'l'), [], 'correct')],
  ])('cannot check %s', (_name, before) => {
    expect(canCheck(before)).toBe(false);
    expect(checkOrder(before, record())).toEqual({ state: before, clips: [] });
  });

  it('an expected list of another length keeps failing', () => {
    const judged = checkOrder(state(tiles('s', 'o', 'l'), []), record({ correctOrder: ['s', 'o'] }));
    expect(judged.state.status).toBe('incorrect');
  });
});

describe('what is offered', () => {
  const all = tiles('a', 'b');
  it.each([
    ['nothing placed', state([], all), false, null],
    ['some placed', state([all[0]], [all[1]]), false, 'Reiniciar'],
    ['all placed', state(all, []), true, null],
    ['incorrect', state(all, [], 'incorrect', 1), false, 'Reiniciar'],
    ['correct', state(all, [], 'correct'), false, 'Intentar de nuevo'],
  ])('%s', (_name, s, verify, again) => {
    expect(canCheck(s)).toBe(verify);
    expect(againLabel(s)).toBe(again);
  });

  it.each([
    ['idle after two misses', state([], tiles('a'), 'idle', 2), 'Pista', true],
    ['idle after one miss', state([], tiles('a'), 'idle', 1), 'Pista', false],
    ['incorrect after two misses', state(tiles('a'), [], 'incorrect', 2), 'Pista', false],
    ['no hint text', state([], tiles('a'), 'idle', 3), undefined, false],
  ])('the hint, %s', (_name, s, hint, shown) => {
    expect(showsHint(s, { items: ['a'], correctOrder: ['a'], hint })).toBe(shown);
  });
});
