// A wrong typed answer in the maths blocks is told in words, not only by a red
// field and a sound: "Intenta de nuevo." shows, is announced and describes the
// field, once the answer is whole or the child leaves the field.
import { fireEvent, render, screen } from '@testing-library/react';
import type { ReactElement } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BarChartBlock } from '../bar-chart/bar-chart-block';
import { CalculatorChainBlock } from '../calculator-chain/calculator-chain-block';
import { DivisionDiagramBlock } from '../division-diagram/division-diagram-block';
import { FractionVisualBlock } from '../fraction-visual/fraction-visual-block';
import { HundredsChartBlock } from '../hundreds-chart/hundreds-chart-block';
import { MultiplicationTableBlock } from '../multiplication-table/multiplication-table-block';
import { NumberLineBlock } from '../number-line/number-line-block';
import { RectangleAreaGridBlock } from '../rectangle-area-grid/rectangle-area-grid-block';
import { WordProblemSolverBlock } from '../word-problem-solver/word-problem-solver-block';
import { installBlockAudio } from './test-audio';
import { toldWrong } from './test-try-again';

beforeEach(() => {
  installBlockAudio();
});
afterEach(() => vi.unstubAllGlobals());

const field = (name: string) => screen.getByRole('textbox', { name });
const type = (name: string, value: string) => fireEvent.change(field(name), { target: { value } });
const line = () => screen.queryByRole('alert');

/** A block with one field judged as the child types: a start of the right answer, a whole wrong one, the right one. */
interface Typed {
  block: string;
  element: ReactElement;
  name: string;
  start: string;
  wrong: string;
  right: string;
}

const TYPED: Typed[] = [
  {
    block: 'division diagram',
    element: <DivisionDiagramBlock block={{ type: 'division-diagram', total: 60, groups: 5, askPerGroup: true }} />,
    name: '¿Cuántos hay en cada grupo?', start: '1', wrong: '13', right: '12',
  },
  {
    block: 'rectangle area',
    element: <RectangleAreaGridBlock block={{ type: 'rectangle-area-grid', rows: 3, cols: 4, askArea: true }} />,
    name: '¿Cuántos cuadraditos tiene el rectángulo?', start: '1', wrong: '3.4', right: '12',
  },
  {
    block: 'hundreds chart',
    element: <HundredsChartBlock block={{ type: 'hundreds-chart', rangeStart: 1, rangeEnd: 100, blanks: [23] }} />,
    name: 'Casilla 23', start: '2', wrong: '32', right: '23',
  },
  {
    block: 'multiplication table',
    element: <MultiplicationTableBlock block={{ type: 'multiplication-table', rows: [3], cols: [5], blanks: [[3, 5]] }} />,
    name: 'Producto 3×5', start: '1', wrong: '16', right: '15',
  },
  {
    block: 'number line',
    element: <NumberLineBlock block={{ type: 'number-line', start: 0, end: 100, step: 10, mode: 'fill' }} />,
    name: 'Marca 2', start: '1', wrong: '20', right: '10',
  },
  {
    block: 'calculator chain',
    element: <CalculatorChainBlock block={{ type: 'calculator-chain', rows: [{ start: 58, ops: ['+10'] }] }} />,
    name: 'Fila 1 paso 1', start: '6', wrong: '59', right: '68',
  },
  {
    block: 'bar chart',
    element: <BarChartBlock block={{ type: 'bar-chart', categories: ['Lunes'], values: [3], questions: [{ question: '¿Qué día?', expectedAnswer: 'Lunes' }] }} />,
    name: 'Respuesta a: ¿Qué día?', start: 'lu', wrong: 'Martes', right: ' LUNES ',
  },
];

type Step = 'start' | 'wrong' | 'wrong again' | 'right' | 'start and a blank' | 'blank' | 'leave';

// Each step types a text (or leaves the field), then says whether the words show.
const SEQUENCES: { what: string; steps: [Step, boolean][] }[] = [
  { what: 'a start on the way to the answer is not told wrong; a whole wrong answer is, until the right one', steps: [['start', false], ['wrong', true], ['start', false], ['right', false]] },
  { what: 'each further whole wrong answer is told again', steps: [['wrong', true], ['wrong again', true], ['wrong', true]] },
  { what: 'leaving a short answer tells it, until the next change', steps: [['start', false], ['leave', true], ['start and a blank', false], ['leave', true]] },
  { what: 'a cleared field is not told wrong, even when left', steps: [['wrong', true], ['blank', false], ['leave', false]] },
  { what: 'a right answer left is not told', steps: [['right', false], ['leave', false]] },
];

describe.each(TYPED)('$block', ({ element, name, start, wrong, right }) => {
  const texts: Record<Exclude<Step, 'leave'>, string> = {
    start, wrong, 'wrong again': `${wrong}0`, right, 'start and a blank': `${start} `, blank: '',
  };

  it.each(SEQUENCES)('words under the field: $what', ({ steps }) => {
    render(element);
    let shown: HTMLElement | null = null;
    for (const [step, told] of steps) {
      const before = shown;
      if (step === 'leave') fireEvent.blur(field(name));
      else type(name, texts[step]);
      expect(toldWrong(field(name)), `after ${step}`).toBe(told);
      shown = line();
      // Told again: drawn anew, so that it is seen and heard again.
      if (told && before && step !== 'leave') expect(shown, `after ${step}`).not.toBe(before);
    }
  });
});

describe('fields that share one line under the block', () => {
  it('two wrong cells: one line that both point to; it stays while one is still wrong', () => {
    render(<HundredsChartBlock block={{ type: 'hundreds-chart', rangeStart: 1, rangeEnd: 100, blanks: [23, 58] }} />);
    type('Casilla 23', '32');
    const first = line();
    type('Casilla 58', '85');
    expect(screen.getAllByRole('alert')).toHaveLength(1);
    expect(line(), 'the second cell told wrong is said again').not.toBe(first);
    for (const cell of ['Casilla 23', 'Casilla 58']) expect(field(cell)).toHaveAccessibleDescription('Intenta de nuevo.');
    type('Casilla 23', '23');
    expect(field('Casilla 23')).not.toHaveAttribute('aria-describedby');
    expect(toldWrong(field('Casilla 58'))).toBe(true);
    type('Casilla 58', '58');
    expect(line()).toBeNull();
  });
});

describe('fields judged by "Verificar"', () => {
  const check = () => fireEvent.click(screen.getByRole('button', { name: 'Verificar' }));

  it('fraction: a wrong check is told, and stays told as the red look does while the child types, until a right check', () => {
    render(<FractionVisualBlock block={{ type: 'fraction-visual', parts: 4, shaded: 1, representation: 'rect', question: '¿Qué parte está pintada?', expectedAnswer: '1/4' }} />);
    type('Respuesta a: ¿Qué parte está pintada?', '2/4');
    expect(toldWrong(field('Respuesta a: ¿Qué parte está pintada?'))).toBe(false);
    check();
    expect(toldWrong(field('Respuesta a: ¿Qué parte está pintada?'))).toBe(true);
    const first = line();
    type('Respuesta a: ¿Qué parte está pintada?', '3/4');
    expect(toldWrong(field('Respuesta a: ¿Qué parte está pintada?'))).toBe(true);
    check();
    expect(line(), 'each wrong check is said again').not.toBe(first);
    type('Respuesta a: ¿Qué parte está pintada?', '1/4');
    check();
    expect(toldWrong(field('Respuesta a: ¿Qué parte está pintada?'))).toBe(false);
  });

  it('word problem: a wrong check is told until an edit takes the red look away', () => {
    render(<WordProblemSolverBlock block={{ type: 'word-problem-solver', showFields: 'answer', problems: [{ statement: 'Ana tenía 8 lápices y regaló 3.', expectedAnswer: 'Le quedan 5.' }] }} />);
    const answer = () => screen.getByRole('textbox', { name: 'Respuesta completa, problema 1' });
    fireEvent.change(answer(), { target: { value: 'Le quedan 4.' } });
    check();
    expect(toldWrong(answer())).toBe(true);
    fireEvent.change(answer(), { target: { value: 'Le quedan 5.' } });
    expect(toldWrong(answer())).toBe(false);
    check();
    expect(toldWrong(answer())).toBe(false);
  });
});
