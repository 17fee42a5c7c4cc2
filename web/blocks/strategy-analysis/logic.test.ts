// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/math-frame/logic';
import { clickOption, judgeSelection, readStrategy, rightSet } from './logic';

describe('strategy analysis logic', () => {
  it.each([
    [[], 1, false, [1]],
    [[1], 1, false, [1]],
    [[0], 2, false, [2]],
    [[], 1, true, [1]],
    [[2], 0, true, [0, 2]],
    [[0, 2], 2, true, [0]],
    [[0], 0, true, []],
  ])('selection %j, click %s (multi %s) gives %j', (selection, index, multi, next) => {
    expect(clickOption(selection, index, multi)).toEqual(next);
  });

  it.each([
    [[1], [1], { solved: true, clip: FEEDBACK_WELL_DONE }],
    [[0], [1], { solved: false, clip: FEEDBACK_TRY_AGAIN }],
    [[0], [0, 2], { solved: false, clip: FEEDBACK_TRY_AGAIN }],
    [[0, 1, 2], [0, 2], { solved: false, clip: FEEDBACK_TRY_AGAIN }],
    [[0, 2], [0, 2], { solved: true, clip: FEEDBACK_WELL_DONE }],
    [[], [0], { solved: false, clip: null }],
    [[], [], { solved: false, clip: null }],
  ])('selection %j against right %j: %j', (selection, right, verdict) => {
    expect(judgeSelection(selection, right)).toEqual(verdict);
  });

  it('reads the options and the right set; entries without texts are left out', () => {
    const record = readStrategy({
      type: 'strategy-analysis',
      problemStatement: '¿Cuántas?',
      options: [
        { characterName: 'Ana', strategyText: 'Cuenta de uno en uno', isCorrect: false },
        { characterName: 'Luis' },
        { characterName: 'Eva', strategyText: 'Agrupa de diez en diez', isCorrect: true },
        null,
      ],
    });
    expect(record.options.map((o) => o.characterName)).toEqual(['Ana', 'Eva']);
    expect(rightSet(record.options)).toEqual([1]);
    expect(record.multiSelect).toBe(false);
    expect(record.successMessage).toBe('¡Bien! Identificaste la estrategia correcta.');
  });
});
