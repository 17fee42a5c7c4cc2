// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  clearIfStillWrong,
  correctCount,
  DEFAULT_SUCCESS_MESSAGE,
  listenLabel,
  nextOpenGap,
  parseGapTemplate,
  readSignFill,
  typeLetter,
  type GapState,
} from './logic';

const idle: GapState = { value: '', status: 'idle' };
const right = (value: string): GapState => ({ value, status: 'correct' });
const wrong = (value: string): GapState => ({ value, status: 'incorrect' });
const t = (text: string) => ({ kind: 'text', text });
const g = (number: number) => ({ kind: 'gap', number });

describe('parseGapTemplate', () => {
  it.each([
    ['casa', [[t('casa')]]],
    ['c_s_', [[t('c'), g(0), t('s'), g(1)]]],
    ['_ol _ar', [[g(0), t('ol')], [g(1), t('ar')]]],
    ['o__o', [[t('o'), g(0), g(1), t('o')]]],
    ['a  b', [[t('a')], [], [t('b')]]],
    ['', [[]]],
  ])('%j', (template, words) => {
    expect(parseGapTemplate(template)).toEqual(words);
  });
});

describe('readSignFill', () => {
  it('numbers gaps across items: the second item of a block whose first has three answers starts at 3', () => {
    const record = readSignFill({
      type: 'sign-fill',
      items: [
        { template: 'c_m_l_', answers: ['a', 'e', 'o'] },
        { template: '_ol _ar', answers: ['s', 'm'], audioSrc: '/a.mp3' },
      ],
    });
    expect(record.offsets).toEqual([0, 3]);
    expect(record.expected).toEqual(['a', 'e', 'o', 's', 'm']);
    expect(record.items[1].audioSrc).toBe('/a.mp3');
    expect(record.variant).toBe('sign');
    expect(record.successMessage).toBe(DEFAULT_SUCCESS_MESSAGE);
  });

  it.each([
    ['more gaps than answers', '_a_a', ['c'], 1],
    ['more answers than gaps', '_asa', ['c', 'x'], 1],
    ['no answers', 'sol', [], 0],
  ])('%s: the item owns only the gaps that have both', (_name, template, answers, share) => {
    const record = readSignFill({ type: 'sign-fill', items: [{ template, answers }, { template: '_', answers: ['z'] }] });
    expect(record.items[0].share).toBe(share);
    expect(record.offsets).toEqual([0, share]);
    expect(record.expected.at(-1)).toBe('z');
  });

  it.each([
    ['card', 'card'],
    ['sign', 'sign'],
    ['arrow', 'sign'],
    [undefined, 'sign'],
  ])('variant %s reads as %s', (variant, expected) => {
    expect(readSignFill({ type: 'sign-fill', items: [], variant }).variant).toBe(expected);
  });
});

describe('typeLetter', () => {
  const expected = ['a', 'Ñ', 'á', 'e'];
  it.each([
    ['right letter', 0, 'a', 'right', right('a')],
    ['capital of a small answer shows small', 0, 'A', 'right', right('a')],
    ['capital answer typed small shows small', 1, 'ñ', 'right', right('ñ')],
    ['capital answer typed capital shows small', 1, 'Ñ', 'right', right('ñ')],
    ['accents count', 2, 'a', 'wrong', wrong('a')],
    ['only the last character counts', 3, 'xe', 'right', right('e')],
    ['any character may be typed', 3, '7', 'wrong', wrong('7')],
    ['emptied field', 3, '', 'cleared', idle],
  ] as const)('%s', (_name, position, typed, judgement, state) => {
    const result = typeLetter([idle, idle, idle, wrong('x')], expected, position, typed);
    expect(result.judgement).toBe(judgement);
    expect(result.gaps[position]).toEqual(state);
  });

  it('an emptied field never meets an empty answer', () => {
    expect(typeLetter([idle], [''], 0, '').judgement).toBe('cleared');
  });
});

describe('gap helpers', () => {
  it('clears only a gap still wrong', () => {
    const gaps = [wrong('x'), right('a')];
    expect(clearIfStillWrong(gaps, 0)).toEqual([idle, right('a')]);
    expect(clearIfStillWrong(gaps, 1)).toBe(gaps);
  });

  it.each([
    [[idle, right('a'), idle], 0, 2],
    [[idle, idle, right('a')], 1, null],
    [[idle, idle], 1, null],
  ] as const)('next open gap of %j after %i is %s', (gaps, position, next) => {
    expect(nextOpenGap(gaps, position)).toBe(next);
  });

  it('counts right gaps and names the listen button without gap marks', () => {
    expect(correctCount([right('a'), idle, wrong('b')])).toBe(1);
    expect(listenLabel('pe_ro _ato')).toBe('pero ato');
  });
});
