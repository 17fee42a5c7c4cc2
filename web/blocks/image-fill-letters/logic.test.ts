// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  blockComplete,
  DEFAULT_SUCCESS_MESSAGE,
  foundCount,
  freshWordGaps,
  nextOpenGap,
  parseGapTemplate,
  pictureLabel,
  readImageFillLetters,
  totalCount,
  typeLetter,
  wipeIfStillWrong,
  type GapState,
} from './logic';

const idle: GapState = { value: '', status: 'idle' };
const right = (value: string): GapState => ({ value, status: 'correct' });

describe('gap template', () => {
  it.each([
    ['p_l_ta', [{ kind: 'text', text: 'p' }, { kind: 'gap', number: 0 }, { kind: 'text', text: 'l' }, { kind: 'gap', number: 1 }, { kind: 'text', text: 'ta' }]],
    ['__a', [{ kind: 'gap', number: 0 }, { kind: 'gap', number: 1 }, { kind: 'text', text: 'a' }]],
    ['sol', [{ kind: 'text', text: 'sol' }]],
    ['', []],
    ['😀_', [{ kind: 'text', text: '😀' }, { kind: 'gap', number: 0 }]],
  ])('%j', (template, segments) => {
    expect(parseGapTemplate(template)).toEqual(segments);
  });
});

describe('reading the record', () => {
  it('takes defaults and counts only gaps with both a mark and an answer as fillable', () => {
    const record = readImageFillLetters({
      type: 'image-fill-letters',
      items: [
        { template: 'p_l_ta', answers: ['e', 'o'], imageSrc: '/p.png', imageAlt: 'pelota', audioSrc: '/p.mp3' },
        { template: '_a', answers: ['c', 'x'], imageSrc: '/c.png' },
        { template: '__', answers: ['o'] },
        null,
      ],
    });
    expect(record.successMessage).toBe(DEFAULT_SUCCESS_MESSAGE);
    expect(record.items.map((i) => i.fillable)).toEqual([2, 1, 1, 0]);
    expect(record.items[1].imageAlt).toBeUndefined();
    expect(totalCount(freshWordGaps(record.items))).toBe(5);
  });
  it('a record without items has none', () => {
    expect(readImageFillLetters({ type: 'image-fill-letters', successMessage: 'Bien' })).toEqual({ items: [], successMessage: 'Bien' });
  });
});

describe('picture label', () => {
  it.each([
    [{ imageAlt: 'gato', audioSrc: '/g.mp3' }, 'Escuchar gato'],
    [{ audioSrc: '/g.mp3' }, 'Escuchar palabra'],
    [{ imageAlt: 'gato' }, 'gato'],
    [{}, ''],
  ])('%j → %j', (item, label) => {
    expect(pictureLabel(item)).toBe(label);
  });
});

describe('typing a letter', () => {
  const { items } = readImageFillLetters({
    type: 'image-fill-letters',
    items: [{ template: 'ár_ol', answers: ['b'] }, { template: '_a_á', answers: ['M', 'm'] }, { template: 'pi_a', answers: ['ñ'] }],
  });
  it.each([
    ['capital where small is expected', { item: 0, gap: 0 }, 'B', 'right', right('b')],
    ['small where capital is expected', { item: 1, gap: 0 }, 'm', 'right', right('m')],
    ['capital where capital is expected, shown small', { item: 1, gap: 0 }, 'M', 'right', right('m')],
    ['only the last character counts', { item: 0, gap: 0 }, 'xb', 'right', right('b')],
    ['n is not ñ', { item: 2, gap: 0 }, 'n', 'wrong', { value: 'n', status: 'incorrect' }],
    ['cleared', { item: 0, gap: 0 }, '', 'cleared', idle],
  ] as const)('%s', (_name, at, typed, judgement, state) => {
    const result = typeLetter(items, freshWordGaps(items), at, typed);
    expect(result.judgement).toBe(judgement);
    expect(result.gaps[at.item][at.gap]).toEqual(state);
  });
  it('a gap without an input is ignored', () => {
    expect(typeLetter(items, freshWordGaps(items), { item: 0, gap: 3 }, 'a').judgement).toBe('ignored');
    expect(typeLetter(items, freshWordGaps(items), { item: 7, gap: 0 }, 'a').judgement).toBe('ignored');
  });
  it('the wrong-letter timer wipes only a gap still wrong', () => {
    const wrong = typeLetter(items, freshWordGaps(items), { item: 0, gap: 0 }, 'x').gaps;
    expect(wipeIfStillWrong(wrong, { item: 0, gap: 0 })[0][0]).toEqual(idle);
    const fixed = typeLetter(items, wrong, { item: 0, gap: 0 }, 'b').gaps;
    expect(wipeIfStillWrong(fixed, { item: 0, gap: 0 })).toBe(fixed);
  });
});

describe('counts and completion', () => {
  it.each([
    [[], 0, 0, true],
    [[[]], 0, 0, true],
    [[[right('a'), idle], [right('b')]], 2, 3, false],
    [[[right('a')], [right('b')]], 2, 2, true],
  ] as const)('%j', (gaps, found, total, complete) => {
    expect(foundCount(gaps)).toBe(found);
    expect(totalCount(gaps)).toBe(total);
    expect(blockComplete(gaps)).toBe(complete);
  });
});

describe('next open gap', () => {
  const { items } = readImageFillLetters({
    type: 'image-fill-letters',
    items: [
      { template: '_a_a', answers: ['c', 's'] },
      { template: 'sol', answers: [] },
      { template: '_o_', answers: ['s', 'l', 'x'] },
    ],
  });
  const open = freshWordGaps(items);
  it.each([
    ['the next gap of the same word', open, { item: 0, gap: 0 }, { item: 0, gap: 1 }],
    ['the first gap of the next word with gaps', open, { item: 0, gap: 1 }, { item: 2, gap: 0 }],
    ['skips right gaps', [[idle, idle], [], [right('s'), idle, idle]], { item: 0, gap: 1 }, { item: 2, gap: 1 }],
    ['never a gap without an input', [[idle, idle], [], [right('s'), right('l'), idle]], { item: 2, gap: 1 }, null],
    ['never back to earlier gaps', [[idle, idle], [], [right('s'), idle, idle]], { item: 2, gap: 1 }, null],
  ] as const)('%s', (_name, gaps, from, to) => {
    expect(nextOpenGap(items, gaps, from)).toEqual(to);
  });
});
