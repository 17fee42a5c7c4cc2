import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/math-frame/logic';
import { FigureCaption } from '../shared/judged-answer/judged-answer';
import { CalcMatchByColorBlock } from './calc-match-by-color-block';
import { StatusRegion } from '../../shared/widgets/status-region';
import { installBlockAudio } from '../shared/test-audio';
import { expectLocked, expectUnlocked } from '../shared/test-locked';

beforeEach(() => {
  installBlockAudio();
});
afterEach(() => vi.unstubAllGlobals());

const BLOCK: ContentBlock = {
  type: 'calc-match-by-color',
  caption: 'Colorea según el resultado',
  calculations: [
    { expression: '6 + 6', result: 12 },
    { expression: '5 + 5', result: 10 },
    { expression: '20 - 8', result: '12' },
  ],
  groups: [{ result: 12, color: '#ff0000' }, { result: 10, color: '#0000ff' }],
};

const card = (expression: string) => screen.getByRole('button', { name: new RegExp(`^${expression.replace(/[+]/g, '\\+')}(,|$)`) });
const clips = () => FakeAudio.created.map((a) => a.src);
const chip = (result: string) => screen.getByRole('button', { name: `Color para resultado ${result}` });

describe('CalcMatchByColorBlock', () => {
  it('draws the caption, one chip per group and white cards; nothing is chosen', () => {
    render(<CalcMatchByColorBlock block={BLOCK} />);
    // The semibold muted caption of the other figure blocks, not plain body text.
    const caption = screen.getByText('Colorea según el resultado');
    expect(caption).toHaveClass('text-base', 'font-semibold', 'text-gray-700');
    const { container } = render(<FigureCaption text="Otra" />);
    expect(caption.className).toBe(container.querySelector('p')!.className);
    expect(chip('12')).toHaveTextContent('= 12');
    expect(chip('12')).toHaveAttribute('aria-pressed', 'false');
    expect(card('6 + 6')).toHaveStyle({ backgroundColor: 'var(--color-blk-surface)' });
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('with no colour chosen, tapping a card does nothing and plays nothing', () => {
    render(<CalcMatchByColorBlock block={BLOCK} />);
    fireEvent.click(card('6 + 6'));
    expect(clips()).toEqual([]);
    expectUnlocked(card('6 + 6'));
  });

  it('the wrong colour plays try again and leaves the card; the right one colours and locks it', () => {
    const { container } = render(<StatusRegion><CalcMatchByColorBlock block={BLOCK} /></StatusRegion>);
    fireEvent.click(chip('10'));
    expect(chip('10')).toHaveAttribute('aria-pressed', 'true');
    fireEvent.click(card('6 + 6'));
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN]);
    expect(card('6 + 6')).toHaveStyle({ backgroundColor: 'var(--color-blk-surface)' });
    fireEvent.click(card('5 + 5'));
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE]);
    // Its group is said and named, not only shown by its colour.
    expect(container.querySelector('[data-status-region]')).toHaveTextContent('¡Muy bien! 5 + 5, grupo del resultado 10.');
    expect(card('5 + 5')).toHaveAccessibleName('5 + 5, grupo del resultado 10');
    expect(card('5 + 5')).toHaveStyle({ backgroundColor: '#0000ff' });
    // White on the design's blue; under a theme the record colour's own readable text.
    expect(card('5 + 5')).toHaveClass('on-record-colour', 'text-white');
    expect(card('5 + 5').style.getPropertyValue('--on-record')).toBe('var(--color-blk-on-record-light)');
    expectLocked(card('5 + 5'));
    fireEvent.click(chip('12'));
    fireEvent.click(card('5 + 5'));
    expect(card('5 + 5')).toHaveStyle({ backgroundColor: '#0000ff' });
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE]);
  });

  it('every card coloured solves the block, with the record\'s clip after well done', () => {
    render(<CalcMatchByColorBlock block={{ ...BLOCK, successMessageAudioSrc: '/bravo.mp3' }} />);
    fireEvent.click(chip('12'));
    fireEvent.click(card('6 + 6'));
    fireEvent.click(card('20 - 8'));
    expect(screen.queryByRole('status')).toBeNull();
    fireEvent.click(chip('10'));
    fireEvent.click(card('5 + 5'));
    expect(screen.getByRole('status')).toHaveTextContent('¡Excelente! Clasificaste todos los cálculos.');
    expect(clips()).toEqual([FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, '/bravo.mp3']);
  });

  it('the last card coloured leaves the block\'s region to the success line', async () => {
    const { container } = render(<StatusRegion><CalcMatchByColorBlock block={BLOCK} /></StatusRegion>);
    const region = () => container.querySelector('[data-status-region]');
    fireEvent.click(chip('12'));
    fireEvent.click(card('6 + 6'));
    fireEvent.click(card('20 - 8'));
    fireEvent.click(chip('10'));
    fireEvent.click(card('5 + 5'));
    await waitFor(() => expect(region()).toHaveTextContent('¡Excelente! Clasificaste todos los cálculos.'));
    expect(region()).not.toHaveTextContent('grupo');
  });

  it('an empty calculation list is solved at once', () => {
    render(<CalcMatchByColorBlock block={{ type: 'calc-match-by-color', calculations: [], groups: [], successMessage: 'Listo' }} />);
    expect(screen.getByRole('status')).toHaveTextContent('Listo');
  });
});
