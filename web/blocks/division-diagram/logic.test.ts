// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { askedQuestions, DEFAULT_DIVISION_SUCCESS, diagramColumns, diagramTemplate, divide, readDivision } from './logic';

describe('sharing out', () => {
  it.each([
    [17, 5, 3, 2],
    [12, 4, 3, 0],
    [3, 5, 0, 3],
    [0, 2, 0, 0],
  ])('%s in %s groups: %s each, %s left over', (total, groups, perGroup, remainder) => {
    expect(divide(total, groups)).toEqual({ perGroup, remainder });
  });

  it.each([[1, 1], [4, 4], [5, 4], [9, 4]])('%s groups take %s columns', (groups, columns) => {
    expect(diagramColumns(groups)).toBe(columns);
  });

  it('a column is its share of the row, but never narrower than a title word at the reader\'s letters', () => {
    expect(diagramTemplate(3)).toBe(
      'repeat(auto-fill, minmax(max(min(calc(6 * (0.5em + var(--reading-letter-spacing, 0em)) + 1rem + 4px), 100%), calc((100% - 2rem) / 3)), 1fr))',
    );
  });
});

describe('the record', () => {
  it('takes its defaults', () => {
    expect(readDivision({ type: 'division-diagram', total: 7, groups: 2 })).toEqual({
      caption: undefined,
      share: { total: 7, groups: 2 },
      itemEmoji: '⭐',
      askPerGroup: false,
      askRemainder: false,
      successMessage: DEFAULT_DIVISION_SUCCESS,
      successMessageAudioSrc: undefined,
    });
  });

  it.each([
    [{ total: 7 }],
    [{ total: 7, groups: 0 }],
    [{ total: -1, groups: 2 }],
    [{ total: 7.5, groups: 2 }],
    [{ total: '7', groups: 2 }],
  ])('%j shares nothing', (fields) => {
    expect(readDivision({ type: 'division-diagram', ...fields }).share).toBeNull();
  });

  it.each([
    [false, false, []],
    [true, false, ['perGroup']],
    [false, true, ['remainder']],
    [true, true, ['perGroup', 'remainder']],
  ])('per group %s, remainder %s: asks %j', (askPerGroup, askRemainder, asked) => {
    const record = readDivision({ type: 'division-diagram', total: 7, groups: 2, askPerGroup, askRemainder });
    expect(askedQuestions(record)).toEqual(asked);
  });

  it('an invalid record asks nothing', () => {
    expect(askedQuestions(readDivision({ type: 'division-diagram', askPerGroup: true }))).toEqual([]);
  });
});
