import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/math-frame/logic';
import { WordProblemSolverBlock } from './word-problem-solver-block';
import { installBlockAudio } from '../shared/test-audio';
import { expectLocked, expectUnlocked } from '../shared/test-locked';

beforeEach(() => {
  installBlockAudio();
});
afterEach(() => vi.unstubAllGlobals());

const BLOCK: ContentBlock = {
  type: 'word-problem-solver',
  prompt: 'Resuelve los problemas',
  problems: [
    { label: '1', statement: 'Ana tenía 8 lápices y regaló 3.', imageSrc: '/lapices.png', expectedAnswer: 'Le quedan 5 lápices.' },
    { label: '2', statement: 'Escribe otro problema.' },
  ],
};

const clips = () => FakeAudio.created.map((a) => a.src);
// Each area is named by its label and its problem.
const named = (label: string) => ({ name: (name: string) => name.startsWith(`${label}, problema `) });
const areas = (label: string) => screen.getAllByRole('textbox', named(label)) as HTMLTextAreaElement[];
const type = (label: string, index: number, value: string) => fireEvent.change(areas(label)[index], { target: { value } });
const buttons = () => screen.queryAllByRole('button', { name: 'Verificar' });
const fill = (index: number, answer: string) => {
  type('¿Qué se conoce?', index, 'Tenía 8 y regaló 3');
  type('¿Qué se quiere averiguar?', index, 'Cuántos le quedan');
  type('Respuesta completa', index, answer);
};

describe('WordProblemSolverBlock', () => {
  it('draws the prompt and one card per problem: badge, statement, picture, three empty areas and "Verificar"', () => {
    const { container } = render(<WordProblemSolverBlock block={BLOCK} />);
    expect(screen.getByText('Resuelve los problemas')).toHaveClass('font-semibold');
    expect(screen.getByText('1')).toHaveClass('rounded-full');
    expect(screen.getByText('Ana tenía 8 lápices y regaló 3.')).toBeInTheDocument();
    const img = container.querySelector('img')!;
    expect(img).toHaveAttribute('src', '/lapices.png');
    expect(img).toHaveAttribute('alt', '');
    for (const label of ['¿Qué se conoce?', '¿Qué se quiere averiguar?', 'Respuesta completa']) {
      expect(areas(label)).toHaveLength(2);
      expect(areas(label)[0]).toHaveValue('');
    }
    expect(buttons()).toHaveLength(2);
    expectLocked(buttons()[0]);
    expect(screen.queryByRole('status')).toBeNull();
    // Each field says which problem it answers: a page holds several.
    expect(screen.getAllByRole('textbox').map((area) => area.getAttribute('aria-label'))).toEqual([
      '¿Qué se conoce?, problema 1', '¿Qué se quiere averiguar?, problema 1', 'Respuesta completa, problema 1',
      '¿Qué se conoce?, problema 2', '¿Qué se quiere averiguar?, problema 2', 'Respuesta completa, problema 2',
    ]);
  });

  it('with every field asked the button waits for all three texts, even with a right answer', () => {
    render(<WordProblemSolverBlock block={BLOCK} />);
    type('Respuesta completa', 0, 'Le quedan 5 lápices.');
    expectLocked(buttons()[0]);
    type('¿Qué se conoce?', 0, 'Tenía 8');
    expectLocked(buttons()[0]);
    type('¿Qué se quiere averiguar?', 0, 'Cuántos');
    expectUnlocked(buttons()[0]);
  });

  it('with the answer only, only the answer area shows and counts', () => {
    render(<WordProblemSolverBlock block={{ ...BLOCK, showFields: 'answer', answerLabel: 'Tu respuesta' }} />);
    expect(screen.queryAllByRole('textbox', named('¿Qué se conoce?'))).toEqual([]);
    expect(screen.queryAllByRole('textbox', named('¿Qué se quiere averiguar?'))).toEqual([]);
    type('Tu respuesta', 0, 'LE QUEDAN  5 LÁPICES.');
    fireEvent.click(buttons()[0]);
    expect(clips()).toEqual([FEEDBACK_WELL_DONE]);
  });

  it('a wrong answer turns the area red with try again; an edit makes it neutral before any press', () => {
    render(<WordProblemSolverBlock block={BLOCK} />);
    fill(0, 'Le quedan 5 lápices');
    fireEvent.click(buttons()[0]);
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN]);
    const answer = areas('Respuesta completa')[0];
    expect(answer).toHaveClass('bg-blk-wrong-soft');
    expect(answer).toHaveAttribute('aria-invalid', 'true');
    type('Respuesta completa', 0, 'Le quedan 5 lápices.');
    expect(answer).not.toHaveClass('bg-blk-wrong-soft');
    expect(answer).toHaveClass('border-gray-300');
    expect(clips()).toHaveLength(1);
  });

  it('a right answer locks the card\'s areas and removes its button', () => {
    render(<WordProblemSolverBlock block={BLOCK} />);
    fill(0, 'le quedan 5 lapices.');
    fireEvent.click(buttons()[0]);
    expect(clips()).toEqual([FEEDBACK_WELL_DONE]);
    for (const label of ['¿Qué se conoce?', '¿Qué se quiere averiguar?', 'Respuesta completa']) {
      expect(areas(label)[0]).toBeDisabled();
      expect(areas(label)[1]).toBeEnabled();
    }
    expect(areas('Respuesta completa')[0]).toHaveClass('bg-blk-indigo-50');
    expect(buttons()).toHaveLength(1);
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('every problem right: the success line and the record\'s clip just after well done', () => {
    render(<WordProblemSolverBlock block={{ ...BLOCK, successMessage: '¡Muy bien!', successMessageAudioSrc: '/bravo.mp3' }} />);
    fill(0, 'Le quedan 5 lápices.');
    fireEvent.click(buttons()[0]);
    fill(1, 'Cualquier respuesta');
    fireEvent.click(buttons()[0]);
    expect(clips()).toEqual([FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, '/bravo.mp3']);
    expect(screen.getByRole('status')).toHaveTextContent('¡Muy bien!');
    expect(buttons()).toHaveLength(0);
  });

  it('an empty problem list is solved at once and plays its clip', () => {
    render(<WordProblemSolverBlock block={{ type: 'word-problem-solver', problems: [], successMessageAudioSrc: '/bravo.mp3' }} />);
    expect(screen.getByRole('status')).toHaveTextContent('¡Excelente! Resolviste todos los problemas.');
    expect(clips()).toEqual(['/bravo.mp3']);
  });
});
