import { fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/math-frame/logic';
import { StrategyAnalysisBlock } from './strategy-analysis-block';
import { installBlockAudio } from '../shared/test-audio';
import { expectLocked } from '../shared/test-locked';

beforeEach(() => {
  installBlockAudio();
});
afterEach(() => vi.unstubAllGlobals());

const option = (characterName: string, isCorrect: boolean) => ({ characterName, strategyText: `Plan de ${characterName}`, isCorrect });
const SINGLE: ContentBlock = {
  type: 'strategy-analysis',
  problemStatement: 'Hay 24 lápices en cajas de 6. ¿Cuántas cajas hay?',
  options: [option('Ana', false), option('Luis', true), option('Eva', false)],
  explanationLabel: '¿Por qué?',
};
const MULTI: ContentBlock = { ...SINGLE, multiSelect: true, options: [option('Ana', true), option('Luis', false), option('Eva', true)] };

const clips = () => FakeAudio.created.map((a) => a.src);
const card = (name: string) => screen.getByRole('button', { name: new RegExp(`^Estrategia de ${name}: `) });
const click = (name: string) => fireEvent.click(card(name));

describe('StrategyAnalysisBlock', () => {
  it('single choice: a wrong pick shows selected and tries again; the right one solves and marks only itself', () => {
    render(<StrategyAnalysisBlock block={SINGLE} />);
    expect(screen.getByText(/Hay 24 lápices/).parentElement).toHaveClass('bg-blk-amber-50', 'border-blk-amber-200');
    click('Ana');
    expect(card('Ana')).toHaveClass('border-blk-primary-500');
    expect(screen.queryByRole('status')).toBeNull();
    click('Luis');
    expect(card('Ana')).toHaveClass('border-gray-300', 'bg-white');
    expect(card('Luis')).toHaveClass('border-success');
    expect(within(card('Luis')).getByTestId('right-mark')).toBeInTheDocument();
    screen.getAllByRole('button').forEach(expectLocked);
    expect(screen.getByRole('status')).toHaveTextContent('¡Bien! Identificaste la estrategia correcta.');
    click('Ana');
    expect(card('Ana')).toHaveClass('border-gray-300', 'bg-white');
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE]);
  });

  it('clicking the selected wrong option again judges again', () => {
    render(<StrategyAnalysisBlock block={SINGLE} />);
    click('Eva');
    click('Eva');
    expect(card('Eva')).toHaveAttribute('aria-pressed', 'true');
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN]);
  });

  it('multiple choice: half the set tries again, the full set solves; the record clip follows', () => {
    render(<StrategyAnalysisBlock block={{ ...MULTI, successMessage: '¡Las dos!', successMessageAudioSrc: '/bravo.mp3' }} />);
    click('Ana');
    click('Eva');
    expect(screen.getByRole('status')).toHaveTextContent('¡Las dos!');
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE, '/bravo.mp3']);
  });

  it('multiple choice: taking out the wrong one solves; taking out the last one plays nothing', () => {
    render(<StrategyAnalysisBlock block={MULTI} />);
    click('Luis');
    click('Luis');
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN]);
    click('Ana');
    click('Luis');
    click('Eva');
    expect(screen.queryByRole('status')).toBeNull();
    click('Luis');
    expect(screen.getByRole('status')).toBeInTheDocument();
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE]);
  });

  it('single choice with two right options cannot be solved', () => {
    render(<StrategyAnalysisBlock block={{ ...SINGLE, options: [option('Ana', true), option('Luis', true)] }} />);
    click('Ana');
    click('Luis');
    expect(screen.queryByRole('status')).toBeNull();
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN]);
  });

  it('the explanation stays editable and keeps its text after solving', () => {
    render(<StrategyAnalysisBlock block={SINGLE} />);
    const explanation = screen.getByLabelText('¿Por qué?');
    fireEvent.change(explanation, { target: { value: 'Porque 6 × 4 = 24' } });
    click('Luis');
    expect(explanation).toHaveValue('Porque 6 × 4 = 24');
    expect(explanation).toBeEnabled();
    expect(explanation).toHaveAttribute('rows', '2');
  });

  it('without a label there is no explanation field', () => {
    render(<StrategyAnalysisBlock block={{ ...SINGLE, explanationLabel: undefined }} />);
    expect(screen.queryByRole('textbox')).toBeNull();
  });
});
