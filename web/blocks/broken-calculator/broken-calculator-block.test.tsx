import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/math-frame/logic';
import { BrokenCalculatorBlock } from './broken-calculator-block';
import { installBlockAudio } from '../shared/test-audio';
import { expectLocked, expectUnlocked } from '../shared/test-locked';

beforeEach(() => {
  installBlockAudio();
});
afterEach(() => vi.unstubAllGlobals());

const BLOCK: ContentBlock = {
  type: 'broken-calculator',
  caption: 'La calculadora está rota',
  target: 12,
  disabledKeys: ['2', '1', '¿'],
  hint: 'Prueba con una multiplicación.',
};

const clips = () => FakeAudio.created.map((a) => a.src);
const key = (label: string) => screen.getByRole('button', { name: `Tecla ${label}` });
const tap = (...labels: string[]) => labels.forEach((label) => fireEvent.click(key(label)));
const display = (container: HTMLElement) => container.querySelector('.font-mono')!;
const erase = () => fireEvent.click(screen.getByRole('button', { name: 'Borrar' }));

describe('BrokenCalculatorBlock', () => {
  it('shows the caption, the objective with the broken keys in record order, a "0" display and the keypad', () => {
    const { container } = render(<BrokenCalculatorBlock block={BLOCK} />);
    expect(screen.getByText('La calculadora está rota')).toBeInTheDocument();
    expect(container.textContent).toContain('Objetivo: lograr que aparezca 12 sin usar: 2 · 1 · ¿');
    expect(screen.getByText('2 · 1 · ¿')).toHaveClass('text-error-dark', 'font-bold');
    expect(display(container)).toHaveTextContent(/^0$/);
    const keys = screen.getAllByRole('button').filter((b) => b.getAttribute('aria-label')?.startsWith('Tecla'));
    expect(keys.map((b) => b.textContent).join('')).toBe('789÷456×123-0.=+');
  });

  it('broken keys are struck through, disabled and say so; operators are orange, digits grey', () => {
    render(<BrokenCalculatorBlock block={BLOCK} />);
    // Disabled as a <button> is: said so and out of the Tab order. Text buttons, whose words say-all says.
    const disabled = (name: string) => {
      const broken = screen.getByRole('button', { name });
      expect(broken).toHaveAttribute('aria-disabled', 'true');
      expect(broken.tabIndex).toBe(-1);
      return broken;
    };
    expect(disabled('Tecla 2 bloqueada')).toHaveClass('line-through', 'bg-blk-wrong-soft');
    disabled('Tecla 1 bloqueada');
    expect(key('3').tabIndex).toBe(0);
    expect(key('×')).toHaveClass('bg-blk-orange-700');
    expect(key('=')).toHaveClass('bg-blk-orange-700');
    expect(key('.')).toHaveClass('bg-blk-line');
  });

  it('3×4 then "=" solves: well done, every key locked, default success line; the display keeps the expression', () => {
    const { container } = render(<BrokenCalculatorBlock block={BLOCK} />);
    tap('3', '×', '4');
    expect(display(container)).toHaveTextContent('3×4');
    expect(clips()).toEqual([]);
    tap('=');
    expect(clips()).toEqual([FEEDBACK_WELL_DONE]);
    expect(display(container)).toHaveTextContent('3×4');
    expect(screen.getByRole('status')).toHaveTextContent('¡Excelente! Lograste 12 sin usar las teclas bloqueadas.');
    for (const label of ['3', '+', '=', '0']) expectLocked(key(label));
    tap('5', '=');
    expect(display(container)).toHaveTextContent('3×4');
    expect(clips()).toEqual([FEEDBACK_WELL_DONE]);
    expectUnlocked(screen.getByRole('button', { name: 'Borrar' }));
    expect(screen.getByRole('button', { name: 'Borrar' }).tabIndex).toBe(0);
  });

  it('"=" on an empty display does nothing', () => {
    render(<BrokenCalculatorBlock block={BLOCK} />);
    tap('=');
    expect(clips()).toEqual([]);
    expect(screen.queryByText(/💡/)).toBeNull();
  });

  it('a malformed expression shows the hint with try again; a key hides it; "=" judges the new expression', () => {
    const { container } = render(<BrokenCalculatorBlock block={BLOCK} />);
    tap('5', '+', '=');
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN]);
    expect(screen.getByText('💡 Prueba con una multiplicación.')).toHaveClass('italic');
    tap('3');
    expect(screen.queryByText(/💡/)).toBeNull();
    expect(display(container)).toHaveTextContent('5+3');
    tap('=');
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN]);
    expect(screen.getByText(/💡/)).toBeInTheDocument();
  });

  it('division by zero is a wrong answer; without a hint nothing more shows', () => {
    const { hint: _, ...noHint } = BLOCK;
    render(<BrokenCalculatorBlock block={noHint} />);
    tap('7', '÷', '0', '=');
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN]);
    expect(screen.queryByText(/💡/)).toBeNull();
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('"Borrar" after solving empties the display and frees the keys; solving again replays the success clip', () => {
    const { container } = render(
      <BrokenCalculatorBlock block={{ ...BLOCK, successMessage: '¡Bravo!', successMessageAudioSrc: '/bravo.mp3' }} />,
    );
    tap('6', '+', '6', '=');
    expect(clips()).toEqual([FEEDBACK_WELL_DONE, '/bravo.mp3']);
    expect(screen.getByRole('status')).toHaveTextContent('¡Bravo!');
    erase();
    expect(display(container)).toHaveTextContent(/^0$/);
    expect(screen.queryByRole('status')).toBeNull();
    expectUnlocked(key('3'));
    tap('3', '×', '4', '=');
    expect(clips()).toEqual([FEEDBACK_WELL_DONE, '/bravo.mp3', FEEDBACK_WELL_DONE, '/bravo.mp3']);
  });

  it('"Borrar" from incorrect hides the hint', () => {
    render(<BrokenCalculatorBlock block={BLOCK} />);
    tap('9', '=');
    expect(screen.getByText(/💡/)).toBeInTheDocument();
    erase();
    expect(screen.queryByText(/💡/)).toBeNull();
  });

  it('with "=" broken nothing can be judged', () => {
    render(<BrokenCalculatorBlock block={{ ...BLOCK, disabledKeys: ['='] }} />);
    tap('1', '2');
    fireEvent.click(screen.getByRole('button', { name: 'Tecla = bloqueada' }));
    expect(clips()).toEqual([]);
    expect(screen.queryByRole('status')).toBeNull();
  });
});
