import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../../shared/widgets/audio-paths';
import { BarChartBlock } from './bar-chart-block';
import { DEFAULT_BAR_CHART_SUCCESS } from './logic';
import { installBlockAudio } from '../shared/test-audio';
import { expectLocked } from '../shared/test-locked';

beforeEach(() => {
  installBlockAudio();
});
afterEach(() => vi.unstubAllGlobals());

const clips = () => FakeAudio.created.map((a) => a.src);
const answer = (n: number) => screen.getAllByRole('textbox', { name: /^Respuesta / })[n - 1] as HTMLInputElement;
const type = (input: HTMLInputElement, value: string) => fireEvent.change(input, { target: { value } });
const success = () => screen.queryByRole('status');

const CHART: ContentBlock = {
  type: 'bar-chart',
  title: 'Frutas preferidas',
  yLabel: 'Número de niños',
  categories: ['Mango', 'Piña'],
  values: [4, 20],
};

describe('BarChartBlock, the chart', () => {
  it('draws the title, the scale, one named bar per category with its value, and the note', () => {
    render(<BarChartBlock block={CHART} />);
    expect(screen.getByRole('heading', { name: 'Frutas preferidas' })).toHaveClass('font-bold', 'text-center');
    expect(screen.getAllByTestId('scale-mark').map((m) => m.textContent)).toEqual(['0', '4', '8', '12', '16', '20']);
    expect(screen.getAllByTestId('scale-mark').map((m) => m.style.bottom)).toEqual(['0%', '20%', '40%', '60%', '80%', '100%']);
    const bars = screen.getAllByRole('img');
    expect(bars.map((b) => b.getAttribute('aria-label'))).toEqual(['Mango: 4', 'Piña: 20']);
    expect(bars.map((b) => Number(b.getAttribute('height')))).toEqual([51.2, 256]);
    expect(bars[0].querySelector('path')).toHaveAttribute('fill', 'var(--color-blk-primary-500)');
    expect(screen.getByText('Mango')).toBeInTheDocument();
    expect(screen.getAllByText('20')).toHaveLength(2);
    expect(screen.getByText('Número de niños')).toHaveClass('text-xs');
    expect(screen.queryByRole('textbox')).toBeNull();
    expect(success()).toBeNull();
    expect(clips()).toEqual([]);
  });

  it('a bar of 0 is drawn empty, its value still printed', () => {
    render(<BarChartBlock block={{ ...CHART, values: [0, 5] }} />);
    const zero = screen.getByRole('img', { name: 'Mango: 0' });
    expect(zero).toHaveAttribute('height', '0');
    expect(zero.querySelector('path')).toBeNull();
  });

  it('text comes from the record as text, never as markup', () => {
    render(<BarChartBlock block={{ ...CHART, categories: ['<b>x</b>', 'y'], title: '<i>t</i>' }} />);
    expect(screen.getByText('<b>x</b>')).toBeInTheDocument();
    expect(screen.getByText('<i>t</i>')).toBeInTheDocument();
    expect(document.querySelector('b, i')).toBeNull();
  });

  it('a malformed record keeps only its title', () => {
    render(<BarChartBlock block={{ ...CHART, values: 'mucho' }} />);
    expect(screen.getByRole('heading', { name: 'Frutas preferidas' })).toBeInTheDocument();
    expect(screen.queryByRole('img')).toBeNull();
  });
});

describe('BarChartBlock, the questions', () => {
  const ASKED: ContentBlock = {
    ...CHART,
    questions: [{ question: '¿Cuál ganó?', expectedAnswer: 'Piña' }, { question: '¿Cuál te gusta?' }],
    successMessageAudioSrc: '/bravo.mp3',
  };

  it('judges every change: wrong is red and stays editable, right locks', () => {
    render(<BarChartBlock block={ASKED} />);
    expect(screen.getByText('¿Cuál ganó?')).toHaveClass('font-semibold');
    const first = answer(1);
    type(first, 'Pi');
    expect(first).toHaveClass('border-blk-wrong', 'bg-blk-wrong-soft', 'text-blk-wrong-strong');
    expect(first).not.toBeDisabled();
    type(first, ' PIÑA ');
    expect(first).toHaveClass('border-blk-right', 'bg-blk-indigo-50', 'text-blk-primary-700');
    expectLocked(first);
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE]);
    expect(success()).toBeNull();
  });

  it('a question without an answer locks at its first keystroke, silently; all right shows the line and plays its clip once', () => {
    render(<BarChartBlock block={ASKED} />);
    type(answer(1), 'piña');
    type(answer(2), 'm');
    expectLocked(answer(2));
    expect(success()).toHaveTextContent(DEFAULT_BAR_CHART_SUCCESS);
    expect(clips()).toEqual([FEEDBACK_WELL_DONE, '/bravo.mp3']);
  });

  it('shows its own success message', () => {
    render(<BarChartBlock block={{ ...ASKED, questions: [{ question: '¿?' }], successMessage: '¡Bien leído!' }} />);
    type(answer(1), 'x');
    expect(success()).toHaveTextContent('¡Bien leído!');
  });
});
