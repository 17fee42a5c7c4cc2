// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { EMOJI_SETS, choose, emojiChoices, readKeyedStatements, readStatementLabels } from './logic';

describe('self-assessment logic', () => {
  it.each([
    [['hard'], EMOJI_SETS.hard],
    [['hard', 'x'], EMOJI_SETS.hard],
    [undefined, EMOJI_SETS.sad],
    [['sad'], EMOJI_SETS.sad],
    [['x', 'hard'], EMOJI_SETS.sad],
    ['hard', EMOJI_SETS.sad],
  ])('emojiSet %j uses %j', (emojiSet, set) => {
    expect(emojiChoices({ type: 'self-assessment-emoji', emojiSet })).toEqual(set);
  });

  it('the difficulty set reads Difícil, Medio, Fácil', () => {
    expect(EMOJI_SETS.hard).toEqual(['😣 Difícil', '😐 Medio', '🙂 Fácil']);
    expect(EMOJI_SETS.sad).toEqual(['😟', '😐', '🙂']);
  });

  it('a choice replaces only its own statement', () => {
    const first = choose<number, string>({}, 0, 'red');
    expect(choose<number, string>(first, 1, 'green')).toEqual({ 0: 'red', 1: 'green' });
    expect(choose<number, string>(first, 0, 'yellow')).toEqual({ 0: 'yellow' });
  });

  it('reads statements, leaving out entries without their texts', () => {
    const items = [{ key: 'A', statement: 'Sumo', label: 'Leer' }, { key: 'B' }, { label: 3 }, null];
    expect(readKeyedStatements({ type: 'self-assessment-bar-chart', items })).toEqual([{ key: 'A', statement: 'Sumo' }]);
    expect(readStatementLabels({ type: 'self-assessment-emoji', items })).toEqual(['Leer']);
    expect(readStatementLabels({ type: 'self-assessment-emoji' })).toEqual([]);
  });
});
