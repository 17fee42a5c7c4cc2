// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/math-frame/logic';
import { barHeightPx, heightCompareSolved, judgeHeightAnswer, readHeightCompare, tallestOf } from './logic';

describe('height comparison logic', () => {
  it('scales the bars to the tallest character', () => {
    expect(barHeightPx(120, 150)).toBe(176);
    expect(barHeightPx(150, 150)).toBe(220);
    expect(tallestOf([{ name: 'a', heightCm: 120 }, { name: 'b', heightCm: 150 }])).toBe(150);
  });

  it.each([
    ['l', 'Luis', 'wrong', null],
    ['lui', 'Luis', 'wrong', null],
    ['luis', 'Luis', 'right', FEEDBACK_WELL_DONE],
    ['LUIS ', 'Luis', 'right', FEEDBACK_WELL_DONE],
    ['Luisa', 'Luis', 'wrong', FEEDBACK_TRY_AGAIN],
    ['ana  y   luis', 'Ana y Luis', 'right', FEEDBACK_WELL_DONE],
    ['martin', 'Martín', 'right', FEEDBACK_WELL_DONE],
    ['cualquier cosa', undefined, 'none', null],
  ] as const)('%j for %j: %s, clip %s', (text, expected, verdict, clip) => {
    expect(judgeHeightAnswer(text, expected)).toEqual({ verdict, clip });
  });

  it('is solved only with questions, all of them right', () => {
    const q = { question: '¿Quién?', expectedAnswer: 'Luis' };
    expect(heightCompareSolved([], [])).toBe(false);
    expect(heightCompareSolved([q], ['right'])).toBe(true);
    expect(heightCompareSolved([q, q], ['right', 'wrong'])).toBe(false);
    expect(heightCompareSolved([{ question: 'Libre' }], ['none'])).toBe(false);
  });

  it('keeps only characters with a name and a positive height, and questions with a text', () => {
    const record = readHeightCompare({
      type: 'height-compare',
      characters: [{ name: 'Ana', heightCm: 120, imageSrc: '/a.png' }, { name: 'Cero', heightCm: 0 }, { heightCm: 3 }, 'x'],
      questions: [{ question: '¿Quién?', expectedAnswer: 'Ana' }, { expectedAnswer: 'x' }, { question: 'Libre' }],
    });
    expect(record.characters).toEqual([{ name: 'Ana', heightCm: 120, imageSrc: '/a.png' }]);
    expect(record.questions).toEqual([{ question: '¿Quién?', expectedAnswer: 'Ana' }, { question: 'Libre', expectedAnswer: undefined }]);
    expect(record.successMessage).toBe('¡Excelente! Comparaste las alturas correctamente.');
  });
});
