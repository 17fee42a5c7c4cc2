import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../../shared/widgets/audio-paths';
import { HundredsChartBlock } from './hundreds-chart-block';
import { DEFAULT_CHART_SUCCESS } from './logic';
import { installBlockAudio } from '../shared/test-audio';
import { expectLocked } from '../shared/test-locked';
import { stubResizeObserver } from '../shared/test-resize-observer';

beforeEach(() => {
  installBlockAudio();
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const clips = () => FakeAudio.created.map((a) => a.src);
const cell = (label: string) => screen.getByRole('textbox', { name: `Casilla ${label}` }) as HTMLInputElement;
const type = (input: HTMLInputElement, value: string) => fireEvent.change(input, { target: { value } });
const success = () => screen.queryByRole('status');

const CHART: ContentBlock = {
  type: 'hundreds-chart', rangeStart: 1, rangeEnd: 100, blanks: [23, 58], caption: 'Escribe los números que faltan',
  successMessageAudioSrc: '/bravo.mp3',
};

describe('HundredsChartBlock', () => {
  it('lays the numbers out in rows of ten, with fields for the blanks', () => {
    render(<HundredsChartBlock block={CHART} />);
    const grid = screen.getByTestId('hundreds-grid');
    expect(grid.childElementCount).toBe(100);
    expect(grid.style.gridTemplateColumns).toBe('repeat(10, minmax(48px, 1fr))');
    expect(grid.children[0]).toHaveTextContent('1');
    expect(grid.children[22]).toBe(cell('23'));
    expect(grid.children[99]).toHaveTextContent('100');
    expect(grid.children[99]).toHaveClass('bg-blk-indigo-50', 'border-blk-right-soft');
    expect(screen.getAllByRole('textbox')).toHaveLength(2);
  });

  it('judges each change; spaces around the right number are fine; all right completes', () => {
    render(<HundredsChartBlock block={CHART} />);
    type(cell('23'), '2');
    expect(cell('23')).toHaveClass('bg-blk-wrong-soft');
    type(cell('23'), ' 23 ');
    expectLocked(cell('23'));
    expect(success()).toBeNull();
    type(cell('58'), '58');
    expect(success()).toHaveTextContent(DEFAULT_CHART_SUCCESS);
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, '/bravo.mp3']);
  });

  it('with a prefix, labels are padded but answers are not', () => {
    render(<HundredsChartBlock block={{ type: 'hundreds-chart', rangeStart: 0, rangeEnd: 99, cellPrefix: '3', blanks: [5] }} />);
    expect(screen.getByText('300')).toBeInTheDocument();
    type(cell('305'), '05');
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN]);
    type(cell('305'), '5');
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE]);
  });

  it('honours its column count', () => {
    render(<HundredsChartBlock block={{ ...CHART, rangeEnd: 12, cols: 4, blanks: [] }} />);
    expect(screen.getByTestId('hundreds-grid').style.gridTemplateColumns).toBe('repeat(4, minmax(48px, 1fr))');
  });

  it('splits each row into even lines while its columns do not fit, keeping the tens apart', async () => {
    // jsdom lays nothing out: columns 70 wide, and the room the test gives.
    let room = 400;
    vi.spyOn(HTMLElement.prototype, 'clientWidth', 'get').mockImplementation(() => room);
    vi.spyOn(HTMLElement.prototype, 'offsetWidth', 'get').mockImplementation(() => 70);
    const resized = stubResizeObserver();
    render(<HundredsChartBlock block={{ ...CHART, blanks: [11] }} />);
    const grid = screen.getByTestId('hundreds-grid');
    // Per number: whether it starts a line, and the gap above it.
    const place = (n: number) => {
      const { gridColumnStart, marginTop } = (grid.children[n - 1] as HTMLElement).style;
      return [gridColumnStart, marginTop];
    };
    expect(grid.style.gridTemplateColumns).toBe('repeat(5, minmax(48px, 1fr))');
    expect([1, 2, 6, 10, 11, 12, 15, 16, 21].map(place)).toEqual([
      ['1', ''], ['', ''], ['1', ''], ['', ''], ['1', '0.75rem'], ['', '0.75rem'], ['', '0.75rem'], ['1', ''], ['1', '0.75rem'],
    ]);
    expect(grid.children[10]).toBe(cell('11'));
    room = 800;
    await resized.report();
    expect(grid.style.gridTemplateColumns).toBe('repeat(10, minmax(48px, 1fr))');
    expect([...grid.children].map((_, i) => place(i + 1)).filter(([start, gap]) => start || gap)).toEqual([]);
  });

  it('no blanks: complete at mount, with the success clip', () => {
    render(<HundredsChartBlock block={{ ...CHART, blanks: [], successMessage: 'Listo' }} />);
    expect(success()).toHaveTextContent('Listo');
    expect(clips()).toEqual(['/bravo.mp3']);
  });

  it('a blank outside the range has no field, so the chart never completes', () => {
    render(<HundredsChartBlock block={{ ...CHART, rangeEnd: 10, blanks: [5, 200] }} />);
    type(cell('5'), '5');
    expect(success()).toBeNull();
    expect(clips()).toEqual([FEEDBACK_WELL_DONE]);
  });

  it('a broken record shows only its caption', () => {
    const { container } = render(<HundredsChartBlock block={{ type: 'hundreds-chart', caption: 'Tabla', rangeStart: 1 }} />);
    expect(container).toHaveTextContent(/^Tabla$/);
  });
});
