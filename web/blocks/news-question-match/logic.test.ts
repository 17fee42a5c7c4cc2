// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { arrowColor, DEFAULT_SUCCESS, expectedTexts, hintShown, judgeTap, readNewsQuestionMatch } from './logic';

const ZONES = [
  { id: 'a', text: 'En el parque' },
  { id: 'b', text: 'El lunes' },
  { id: 'a', text: 'En la plaza' },
  { id: 'c', text: 'El lunes' },
];

describe('expected answer texts', () => {
  it('takes the last answer with the id, none when no answer has it', () => {
    const questions = [
      { question: '¿Dónde?', zoneId: 'a' },
      { question: '¿Cuándo?', zoneId: 'b' },
      { question: '¿Quién?', zoneId: 'x' },
    ];
    expect(expectedTexts(questions, ZONES)).toEqual(['En la plaza', 'El lunes', null]);
  });
});

describe('judging a tap', () => {
  const expected = ['En la plaza', 'El lunes'];
  it.each([
    ['right, first of two', 0, 'En la plaza', new Map(), { right: true, completes: false, arrow: { fromIdx: 0, toIdx: 2, correct: true, colorIdx: 0 } }],
    ['right, completing', 1, 'El lunes', new Map([[0, 'En la plaza']]), { right: true, completes: true, arrow: { fromIdx: 1, toIdx: 1, correct: true, colorIdx: 1 } }],
    ['wrong ends at the first card with the text', 0, 'El lunes', new Map(), { right: false, completes: false, arrow: { fromIdx: 0, toIdx: 1, correct: false, colorIdx: -1 } }],
    ['case counts', 0, 'en la plaza', new Map(), { right: false, completes: false, arrow: { fromIdx: 0, toIdx: -1, correct: false, colorIdx: -1 } }],
  ])('%s', (_name, question, text, matches, outcome) => {
    expect(judgeTap(expected, ZONES, matches as Map<number, string>, question, text)).toEqual(outcome);
  });

  it('a question without an expected text is never right', () => {
    expect(judgeTap([null], ZONES, new Map(), 0, 'El lunes').right).toBe(false);
  });
});

describe('arrow colours', () => {
  it.each([
    [0, 'var(--color-blk-amber-600)'],
    [1, 'var(--color-blk-sky-600)'],
    [2, 'var(--color-blk-emerald-600)'],
    [3, 'var(--color-blk-violet-500)'],
    [4, 'var(--color-blk-cyan-500)'],
    [5, 'var(--color-blk-amber-600)'],
  ])('right arrow %i is %s', (colorIdx, color) => {
    expect(arrowColor({ fromIdx: 0, toIdx: 0, correct: true, colorIdx })).toBe(color);
  });
  it('a wrong arrow is red', () => {
    expect(arrowColor({ fromIdx: 0, toIdx: 0, correct: false, colorIdx: -1 })).toBe('var(--color-blk-wrong)');
  });
});

describe('hint', () => {
  it.each([
    ['Lee otra vez', 2, false, true],
    ['Lee otra vez', 1, false, false],
    ['Lee otra vez', 3, true, false],
    ['', 5, false, false],
  ])('hint %j, misses %i, complete %s → %s', (hint, misses, complete, shown) => {
    expect(hintShown(hint, misses, complete)).toBe(shown);
  });
});

describe('reading the record', () => {
  it('fills defaults and tolerates missing lists', () => {
    const record = readNewsQuestionMatch({ type: 'news-question-match' });
    expect(record.questions).toEqual([]);
    expect(record.zones).toEqual([]);
    expect(record.successMessage).toBe(DEFAULT_SUCCESS);
    expect(record.hint).toBe('');
  });
});
