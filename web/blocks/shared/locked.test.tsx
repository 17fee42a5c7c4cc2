import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import type { ReactElement } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BarChartBlock } from '../bar-chart/bar-chart-block';
import { CalculatorChainBlock } from '../calculator-chain/calculator-chain-block';
import { DivisionDiagramBlock } from '../division-diagram/division-diagram-block';
import { HundredsChartBlock } from '../hundreds-chart/hundreds-chart-block';
import { FractionVisualBlock } from '../fraction-visual/fraction-visual-block';
import { MoneyAmountBlock } from '../money-amount/money-amount-block';
import { MultiplicationTableBlock } from '../multiplication-table/multiplication-table-block';
import { NumberLineBlock } from '../number-line/number-line-block';
import { PriceBoardBlock } from '../price-board/price-board-block';
import { RectangleAreaGridBlock } from '../rectangle-area-grid/rectangle-area-grid-block';
import { installBlockAudio } from './test-audio';
import { expectLocked } from './test-locked';
import { SAMPLES } from './test-block-samples';

beforeEach(() => {
  installBlockAudio();
});
afterEach(() => vi.unstubAllGlobals());

type User = ReturnType<typeof userEvent.setup>;

const textbox = (name: string | RegExp) => () => screen.getAllByRole('textbox', { name })[0];

// One row per family of answer control: where the child answers, and how, from the keyboard.
interface Family {
  what: string;
  block: ReactElement;
  control: () => HTMLElement;
  answer: (user: User, control: HTMLElement) => Promise<void>;
  again: string;
}

const FAMILIES: Family[] = [
  { what: 'a table cell', block: <MultiplicationTableBlock block={SAMPLES['multiplication-table']} />, control: textbox('Producto 3×5'), answer: (user) => user.keyboard('15'), again: '5' },
  { what: 'a chart cell', block: <HundredsChartBlock block={SAMPLES['hundreds-chart']} />, control: textbox('Casilla 7'), answer: (user) => user.keyboard('7'), again: '7' },
  { what: 'a tick of a number line', block: <NumberLineBlock block={SAMPLES['number-line']} />, control: textbox('Marca 2'), answer: (user) => user.keyboard('2'), again: '2' },
  { what: 'a step of a chain', block: <CalculatorChainBlock block={SAMPLES['calculator-chain']} />, control: textbox('Fila 1 paso 1'), answer: (user) => user.keyboard('68'), again: '1' },
  { what: 'a judged field', block: <DivisionDiagramBlock block={SAMPLES['division-diagram']} />, control: textbox('¿Cuántos hay en cada grupo?'), answer: (user) => user.keyboard('3'), again: '3' },
  { what: 'a judged field alone', block: <RectangleAreaGridBlock block={SAMPLES['rectangle-area-grid']} />, control: textbox('¿Cuántos cuadraditos tiene el rectángulo?'), answer: (user) => user.keyboard('12'), again: '2' },
  { what: 'a wrapping field', block: <PriceBoardBlock block={SAMPLES['price-board']} />, control: textbox(/^Respuesta a: /), answer: (user) => user.keyboard('90'), again: '0' },
  { what: 'a question of a chart', block: <BarChartBlock block={SAMPLES['bar-chart']} />, control: textbox(/^Respuesta a: /), answer: (user) => user.keyboard('Martes'), again: 's' },
  {
    what: 'a box a number is placed in',
    block: <NumberLineBlock block={{ type: 'number-line', start: 0, end: 10, step: 1, mode: 'place', targets: [3, 7] }} />,
    control: () => screen.getByRole('button', { name: /^Marca 8(:|$)/ }),
    answer: async (user, control) => {
      await user.click(screen.getByRole('button', { name: 'Ubicar 7' }));
      control.focus();
      await user.keyboard('{Enter}');
    },
    again: '{Enter}',
  },
];

const press = (name: string) => async (user: User) => {
  screen.getByRole('button', { name }).focus();
  await user.keyboard('{Enter}');
};

// Blocks checked with "Verificar": where a right answer removes it, the success line takes the
// keyboard; where it locks it (`kept`), the keyboard stays on it.
const CHECKED: { what: string; block: ReactElement; answer: (user: User) => Promise<void>; success: string; kept?: true }[] = [
  {
    what: 'amount of money',
    block: <MoneyAmountBlock block={SAMPLES['money-amount']} />,
    answer: async (user) => {
      await press('Agregar VL$25')(user);
      await press('Agregar VL$10')(user);
      await press('Verificar')(user);
    },
    success: '¡Excelente! Armaste el monto correcto.',
  },
  {
    what: 'fraction',
    block: <FractionVisualBlock block={SAMPLES['fraction-visual']} />,
    answer: async (user) => {
      screen.getByRole('textbox', { name: /^Respuesta a: / }).focus();
      await user.keyboard('1/4');
      await press('Verificar')(user);
    },
    success: '¡Excelente!',
    kept: true,
  },
];

describe('a right answer given from the keyboard', () => {
  it.each(CHECKED)('checked with "Verificar" keeps the keyboard in the $what', async ({ block, answer, success, kept }) => {
    const user = userEvent.setup();
    // In its wrapper, as the page draws it: the focus stays inside that.
    render(<div data-block-type="">{block}</div>);
    await answer(user);
    const focused = document.activeElement as HTMLElement;
    if (kept) {
      expect(focused).toHaveTextContent('Verificar');
      expectLocked(focused);
      expect(screen.getByRole('status')).toHaveTextContent(success);
    } else {
      expect(focused).toHaveTextContent(success);
      expect(focused).toHaveAttribute('tabindex', '-1');
    }
  });

  it.each(FAMILIES)('locks $what, which keeps the keyboard', async ({ block, control, answer, again }) => {
    const user = userEvent.setup();
    render(block);
    const answered = control();
    answered.focus();
    await answer(user, answered);
    expect(document.activeElement).toBe(answered);
    expectLocked(answered);
    // Locked: a further key changes nothing.
    const shown = [(answered as HTMLInputElement).value, answered.textContent, answered.getAttribute('aria-label')];
    await user.keyboard(again);
    expect([(answered as HTMLInputElement).value, answered.textContent, answered.getAttribute('aria-label')]).toEqual(shown);
    expect(document.activeElement).toBe(answered);
  });
});
