// A wrong answer that leaves no mark on the answer itself shows the try-again
// line until the child changes something; the line never names the wrong answer.
import { fireEvent, render, screen } from '@testing-library/react';
import type { ReactElement } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetAudioManagerForTests } from '../../../shared/audio/audio-manager';
import { installFakeAudio } from '../../../shared/audio/fake-audio';
import { BrokenCalculatorBlock } from '../../broken-calculator/broken-calculator-block';
import { CalcMatchByColorBlock } from '../../calc-match-by-color/calc-match-by-color-block';
import { EstimationBlock } from '../../estimation/estimation-block';
import { GeometryFigureBlock } from '../../geometry-figure/geometry-figure-block';
import { GridColoringBlock } from '../../grid-coloring/grid-coloring-block';
import { MoneyAmountBlock } from '../../money-amount/money-amount-block';
import { NumberLineBlock } from '../../number-line/number-line-block';
import { StrategyAnalysisBlock } from '../../strategy-analysis/strategy-analysis-block';

beforeEach(() => {
  installFakeAudio();
  resetAudioManagerForTests();
});
afterEach(() => vi.unstubAllGlobals());

const press = (name: string | RegExp) => fireEvent.click(screen.getByRole('button', { name }));
const type = (name: string, value: string) => fireEvent.change(screen.getByRole('textbox', { name }), { target: { value } });
const line = () => screen.queryByRole('alert');

interface Case {
  name: string;
  element: ReactElement;
  wrong: () => void;
  change: () => void;
}

const CASES: Case[] = [
  {
    name: 'estimation: a wrong check, then any field typed in',
    element: <EstimationBlock block={{ type: 'estimation', realCount: 47 }} />,
    wrong: () => {
      for (const [f, v] of [['Conteo real', '47'], ['Valor menor del rango', '40'], ['Valor mayor del rango', '50'], ['Más cerca de', '40']]) type(f, v);
      press('Verificar');
    },
    change: () => type('Más cerca de', '50'),
  },
  {
    name: 'money amount: a wrong check, then a coin added',
    element: <MoneyAmountBlock block={{ type: 'money-amount', mode: 'compose', target: 6, availableDenominations: [5, 1] }} />,
    wrong: () => {
      press('Agregar VL$5');
      press('Verificar');
    },
    change: () => press('Agregar VL$1'),
  },
  {
    name: 'grid colouring: a wrong check, then a cell painted',
    element: <GridColoringBlock block={{ type: 'grid-coloring', rows: 1, cols: 2, targetCells: [[0, 0]] }} />,
    wrong: () => press('Verificar'),
    change: () => press('Celda 1,1'),
  },
  {
    name: 'broken calculator: a wrong result, then another key',
    element: <BrokenCalculatorBlock block={{ type: 'broken-calculator', target: 12, disabledKeys: ['1'] }} />,
    wrong: () => {
      press('Tecla 5');
      press('Tecla =');
    },
    change: () => press('Tecla 6'),
  },
  {
    name: 'colour matching: a miss, then another colour chosen',
    element: (
      <CalcMatchByColorBlock
        block={{ type: 'calc-match-by-color', calculations: [{ expression: '5 + 5', result: 10 }], groups: [{ result: 12, color: '#f00' }, { result: 10, color: '#00f' }] }}
      />
    ),
    wrong: () => {
      press('Color para resultado 12');
      press('5 + 5');
    },
    change: () => press('Color para resultado 10'),
  },
  {
    name: 'strategy analysis: a wrong pick, then it is taken back',
    element: (
      <StrategyAnalysisBlock
        block={{ type: 'strategy-analysis', multiSelect: true, options: [{ characterName: 'Ana', strategyText: '3 + 3', isCorrect: true }, { characterName: 'Luis', strategyText: '3 + 4' }] }}
      />
    ),
    wrong: () => press(/^Estrategia de Luis: /),
    change: () => press(/^Estrategia de Luis: /),
  },
  {
    name: 'number line, place mode: a number on the wrong tick, then another number chosen',
    element: <NumberLineBlock block={{ type: 'number-line', start: 0, end: 4, step: 1, mode: 'place', targets: [1, 3] }} />,
    wrong: () => {
      press('Ubicar 1');
      press('Marca 3');
    },
    change: () => press('Ubicar 3'),
  },
  {
    name: 'geometry figure: a label on the wrong point, then another label chosen',
    element: (
      <GeometryFigureBlock
        block={{ type: 'geometry-figure', imageSrc: '/t.png', labelBank: ['A', 'B'], targets: [{ x: 0.1, y: 0.1, expected: 'A' }, { x: 0.9, y: 0.9, expected: 'B' }] }}
      />
    ),
    wrong: () => {
      press('Etiqueta A');
      press('Posición 2');
    },
    change: () => press('Etiqueta B'),
  },
];

describe('the try-again line of the maths blocks', () => {
  it.each(CASES)('$name', ({ element, wrong, change }) => {
    render(element);
    expect(line()).toBeNull();
    wrong();
    expect(line()).toHaveTextContent('Intenta de nuevo.');
    expect(screen.queryByRole('status')).toBeNull();
    change();
    expect(line()).toBeNull();
  });
});
