import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/math-frame/logic';
import { CalculatorChainBlock } from './calculator-chain-block';
import { installBlockAudio } from '../shared/test-audio';
import { expectLocked } from '../shared/test-locked';

beforeEach(() => {
  installBlockAudio();
});
afterEach(() => vi.unstubAllGlobals());

const BLOCK: ContentBlock = {
  type: 'calculator-chain',
  caption: 'Usa la calculadora en tu mente',
  showCalculatorIcon: true,
  rows: [
    { start: 58, ops: ['+10', '+10', '-1'] },
    { start: 990, ops: ['+10'] },
  ],
};

const clips = () => FakeAudio.created.map((a) => a.src);
const field = (name: string) => screen.getByRole('textbox', { name }) as HTMLInputElement;
const type = (name: string, value: string) => fireEvent.change(field(name), { target: { value } });
const typeByKeys = (name: string, value: string) => {
  for (let i = 1; i <= value.length; i++) type(name, value.slice(0, i));
};

describe('CalculatorChainBlock', () => {
  it('draws the caption, the icon and each row: start, step labels and empty numeric fields', () => {
    render(<CalculatorChainBlock block={BLOCK} />);
    expect(screen.getByText('Usa la calculadora en tu mente')).toHaveClass('font-semibold');
    expect(screen.getByTestId('calculator-icon')).toHaveClass('text-blk-orange-700');
    expect(screen.getByText('58')).toHaveClass('font-bold');
    expect(screen.getAllByText('+10 →')).toHaveLength(3);
    expect(screen.getByText('-1 →')).toBeInTheDocument();
    for (const name of ['Fila 1 paso 1', 'Fila 1 paso 2', 'Fila 1 paso 3', 'Fila 2 paso 1']) {
      expect(field(name)).toHaveValue('');
      expect(field(name)).toHaveAttribute('inputmode', 'numeric');
    }
    expect(screen.queryByRole('status')).toBeNull();
    expect(clips()).toEqual([]);
  });

  it('without caption or icon draws no header line', () => {
    const { container } = render(<CalculatorChainBlock block={{ type: 'calculator-chain', rows: [{ start: 1, ops: ['+1'] }] }} />);
    expect(container.querySelector('p')).toBeNull();
    expect(screen.queryByTestId('calculator-icon')).toBeNull();
  });

  it('judges at every change: typing 68 digit by digit plays try again, then well done, and locks', () => {
    render(<CalculatorChainBlock block={BLOCK} />);
    typeByKeys('Fila 1 paso 1', '68');
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE]);
    expectLocked(field('Fila 1 paso 1'));
    expect(field('Fila 1 paso 1')).toHaveValue('68');
    expect(field('Fila 1 paso 1')).toHaveClass('border-blk-right', 'bg-blk-indigo-50');
  });

  it('expects values from the start, not from what was typed before', () => {
    render(<CalculatorChainBlock block={BLOCK} />);
    type('Fila 1 paso 1', '70');
    type('Fila 1 paso 2', '78');
    expect(field('Fila 1 paso 1')).toHaveClass('bg-blk-wrong-soft');
    expect(field('Fila 1 paso 1')).toHaveAttribute('aria-invalid', 'true');
    expectLocked(field('Fila 1 paso 2'));
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE]);
  });

  it.each([['1,000'], ['1000a']])('%j is wrong for 1000; spaces around are allowed', (text) => {
    render(<CalculatorChainBlock block={BLOCK} />);
    type('Fila 2 paso 1', text);
    expect(field('Fila 2 paso 1')).toHaveClass('bg-blk-wrong-soft');
    type('Fila 2 paso 1', ' 1000 ');
    expectLocked(field('Fila 2 paso 1'));
  });

  it('an emptied field reads as 0: right only where 0 is expected', () => {
    render(<CalculatorChainBlock block={{ type: 'calculator-chain', rows: [{ start: 1, ops: ['-1', '+1'] }] }} />);
    type('Fila 1 paso 2', '3');
    type('Fila 1 paso 2', '');
    expect(field('Fila 1 paso 2')).toHaveClass('bg-blk-wrong-soft');
    type('Fila 1 paso 1', '3');
    type('Fila 1 paso 1', '');
    expectLocked(field('Fila 1 paso 1'));
    expect(field('Fila 1 paso 1')).toHaveValue('');
  });

  it('a step that is not one of the eight can never be right, nor the steps after it', () => {
    render(<CalculatorChainBlock block={{ type: 'calculator-chain', rows: [{ start: 5, ops: ['×2', '+1'] }] }} />);
    type('Fila 1 paso 1', '10');
    type('Fila 1 paso 2', '6');
    type('Fila 1 paso 2', '11');
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN]);
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('solved when every step is right: success line and the record\'s clip just after well done, once', () => {
    render(<CalculatorChainBlock block={{ ...BLOCK, successMessageAudioSrc: '/bravo.mp3' }} />);
    for (const [name, value] of [['Fila 1 paso 1', '68'], ['Fila 1 paso 2', '78'], ['Fila 1 paso 3', '77']]) type(name, value);
    expect(screen.queryByRole('status')).toBeNull();
    type('Fila 2 paso 1', '1000');
    expect(screen.getByRole('status')).toHaveTextContent('¡Excelente! Completaste todas las operaciones.');
    expect(clips()).toEqual([FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, '/bravo.mp3']);
    expect(FakeAudio.created[3].paused).toBe(true);
  });

  it.each([
    [{ type: 'calculator-chain', rows: [] }],
    [{ type: 'calculator-chain', rows: [{ start: 4, ops: [] }] }],
  ])('%j is solved from the start and plays its clip at once', (block) => {
    render(<CalculatorChainBlock block={{ ...block, successMessage: 'Listo', successMessageAudioSrc: '/listo.mp3' }} />);
    expect(screen.getByRole('status')).toHaveTextContent('Listo');
    expect(clips()).toEqual(['/listo.mp3']);
  });
});
