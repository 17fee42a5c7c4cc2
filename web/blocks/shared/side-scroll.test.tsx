import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { BarChartBlock } from '../bar-chart/bar-chart-block';
import { CalculatorChainBlock } from '../calculator-chain/calculator-chain-block';
import { CalendarMonthBlock } from '../calendar-month/calendar-month-block';
import { HeightCompareBlock } from '../height-compare/height-compare-block';
import { HundredsChartBlock } from '../hundreds-chart/hundreds-chart-block';
import { MultiplicationTableBlock } from '../multiplication-table/multiplication-table-block';
import { NumberLineBlock } from '../number-line/number-line-block';
import { SideScroll } from './side-scroll';
import { installBlockAudio } from './test-audio';
import { stubResizeObserver } from './test-resize-observer';

// jsdom lays nothing out: every box is `shown` wide and holds `content`.
let shown = 400;
let content = 400;
beforeEach(() => {
  installBlockAudio();
  shown = 400;
  content = 400;
  vi.spyOn(HTMLElement.prototype, 'clientWidth', 'get').mockImplementation(() => shown);
  vi.spyOn(HTMLElement.prototype, 'scrollWidth', 'get').mockImplementation(() => content);
  HTMLElement.prototype.scrollBy = vi.fn();
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

const area = () => screen.getByTestId('inside').closest<HTMLElement>('.side-scroll')!;

function Strip() {
  return (
    <SideScroll name="Recta numérica: Completa la recta">
      <div data-testid="inside">
        <input aria-label="Marca 2" />
      </div>
    </SideScroll>
  );
}

describe('SideScroll', () => {
  it('while it fits: a plain box, no stop for the keyboard', () => {
    render(<Strip />);
    expect(screen.queryByRole('region')).toBeNull();
    expect(area()).not.toHaveAttribute('tabindex');
  });

  it('while it scrolls: a named region the keyboard reaches and scrolls a quarter of its width per arrow', () => {
    content = 700;
    render(<Strip />);
    const region = screen.getByRole('region', { name: 'Recta numérica: Completa la recta' });
    expect(region).toHaveAttribute('tabindex', '0');
    fireEvent.keyDown(region, { key: 'ArrowRight' });
    fireEvent.keyDown(region, { key: 'ArrowLeft' });
    fireEvent.keyDown(region, { key: 'ArrowDown' });
    expect(vi.mocked(region.scrollBy).mock.calls).toEqual([[{ left: 100 }], [{ left: -100 }]]);
  });

  it('arrows typed in a field inside move its caret, not the area', () => {
    content = 700;
    render(<Strip />);
    const arrow = fireEvent.keyDown(screen.getByRole('textbox', { name: 'Marca 2' }), { key: 'ArrowRight' });
    expect(arrow).toBe(true);
    expect(HTMLElement.prototype.scrollBy).not.toHaveBeenCalled();
  });

  it('becomes a region when its content outgrows it, and a plain box again when it fits', async () => {
    const resized = stubResizeObserver();
    render(<Strip />);
    expect(screen.queryByRole('region')).toBeNull();
    content = 900;
    await resized.report();
    expect(screen.getByRole('region')).toHaveAttribute('tabindex', '0');
    shown = 900;
    await resized.report();
    expect(screen.queryByRole('region')).toBeNull();
  });

  it('watches what its rows hold as well as the rows: larger letters widen a field, not its row', () => {
    const resized = stubResizeObserver();
    render(<Strip />);
    expect(resized.watched()).toEqual(expect.arrayContaining([area(), screen.getByTestId('inside'), screen.getByRole('textbox', { name: 'Marca 2' })]));
  });
});

describe('the blocks that may be wider than the page', () => {
  it.each<[string, ContentBlock, string]>([
    ['number line', { type: 'number-line', start: 0, end: 100, step: 10, mode: 'fill', caption: 'Completa la recta' }, 'Recta numérica: Completa la recta'],
    ['hundreds chart', { type: 'hundreds-chart', rangeStart: 1, rangeEnd: 100, blanks: [5], caption: 'Escribe los números' }, 'Tabla de números: Escribe los números'],
    ['calculator chain', { type: 'calculator-chain', rows: [{ start: 5, ops: ['+1'] }], caption: 'Suma o resta' }, 'Cadena de operaciones: Suma o resta'],
    ['multiplication table', { type: 'multiplication-table', rows: [2], cols: [3], blanks: [] }, 'Tabla de multiplicar'],
    ['height comparison', { type: 'height-compare', characters: [{ name: 'Ana', heightCm: 120 }, { name: 'Luis', heightCm: 150 }] }, 'Comparación de alturas'],
    ['bar chart', { type: 'bar-chart', title: 'Frutas favoritas', categories: ['Pera', 'Uva'], values: [3, 5] }, 'Gráfico de barras: Frutas favoritas'],
    ['bar chart without a title', { type: 'bar-chart', categories: ['Pera', 'Uva'], values: [3, 5] }, 'Gráfico de barras'],
    ['month calendar', { type: 'calendar-month', monthName: 'Marzo', daysInMonth: 31, startDayOfWeek: 3 }, 'Calendario: Marzo'],
  ])('%s: its scrolling area is named after the block', (_, block, name) => {
    content = 900;
    render(<NamedBlock block={block} />);
    expect(screen.getByRole('region', { name })).toHaveAttribute('tabindex', '0');
  });
});

function NamedBlock({ block }: { block: ContentBlock }) {
  const Block = {
    'number-line': NumberLineBlock, 'hundreds-chart': HundredsChartBlock, 'calculator-chain': CalculatorChainBlock,
    'multiplication-table': MultiplicationTableBlock, 'height-compare': HeightCompareBlock, 'bar-chart': BarChartBlock,
    'calendar-month': CalendarMonthBlock,
  }[block.type as string]!;
  return <Block block={block} />;
}
