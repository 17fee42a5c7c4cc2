// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { allAnswered, answered, readVerbSynonym } from './logic';

describe('verb-synonym logic', () => {
  it.each([
    ['', false],
    ['   ', false],
    ['andar', true],
    [' zzz ', true],
  ])('%j counts as an answer: %s', (answer, counts) => {
    expect(answered(answer)).toBe(counts);
  });

  it.each([
    [[], true],
    [['ir', 'ver'], true],
    [['ir', ' '], false],
  ])('%j complete: %s', (answers, complete) => {
    expect(allAnswered(answers)).toBe(complete);
  });

  it('reads the record with its defaults, and nothing without items', () => {
    expect(readVerbSynonym({ type: 'verb-synonym', items: [{ original: 'caminar', suffix: 'al parque' }] })).toEqual({
      example: undefined,
      items: [{ original: 'caminar', suffix: 'al parque' }],
      successMessage: 'Completaste todos los sinónimos.',
      successMessageAudioSrc: undefined,
    });
    expect(readVerbSynonym({ type: 'verb-synonym' })).toBeNull();
  });
});
