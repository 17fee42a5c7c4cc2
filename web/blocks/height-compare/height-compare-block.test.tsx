import { fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/math-frame/logic';
import { HeightCompareBlock } from './height-compare-block';
import { installBlockAudio } from '../shared/test-audio';
import { toldWrong } from '../shared/test-try-again';

beforeEach(() => {
  installBlockAudio();
});
afterEach(() => vi.unstubAllGlobals());

const WHO = '¿Quién es el más alto?';
const BOTH = '¿Quiénes miden más de 100 cm?';
const BLOCK: ContentBlock = {
  type: 'height-compare',
  characters: [
    { name: 'Ana', heightCm: 120 },
    { name: 'Luis', heightCm: 150, imageSrc: '/luis.png' },
  ],
  questions: [
    { question: WHO, expectedAnswer: 'Luis' },
    { question: BOTH, expectedAnswer: 'Ana y Luis' },
  ],
  successMessageAudioSrc: '/bravo.mp3',
};

const clips = () => FakeAudio.created.map((a) => a.src);
const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const type = (label: string, value: string) => fireEvent.change(field(label), { target: { value } });

describe('HeightCompareBlock', () => {
  it('draws one column per character: label, bar scaled to the tallest, name; the figure only without a picture', () => {
    render(<HeightCompareBlock block={BLOCK} />);
    const columns = screen.getAllByTestId('height-column');
    expect(columns.map((c) => c.textContent)).toEqual(['120 cm👤Ana', '150 cmLuis']);
    const bars = screen.getAllByTestId('height-bar');
    expect(bars.map((b) => b.style.height)).toEqual(['176px', '220px']);
    expect(within(bars[1]).queryByText('👤')).toBeNull();
  });

  it('judges letter by letter: wrong look with no clip while short, then the clip at full length', () => {
    render(<HeightCompareBlock block={BLOCK} />);
    for (const text of ['l', 'lu', 'lui']) {
      type(WHO, text);
      expect(field(WHO)).toHaveClass('bg-error-light');
    }
    expect(clips()).toEqual([]);
    type(WHO, 'luis');
    expect(field(WHO)).toHaveClass('bg-primary-50');
    type(WHO, 'LUIS ');
    type(WHO, 'Luisa');
    expect(field(WHO)).toHaveClass('bg-error-light');
    expect(field(WHO)).toBeEnabled();
    expect(clips()).toEqual([FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, FEEDBACK_TRY_AGAIN]);
  });

  it('shows the success line when all are right, hides it on a wrong change and replays the clip on solving again', () => {
    render(<HeightCompareBlock block={BLOCK} />);
    type(WHO, 'Luis');
    expect(screen.queryByRole('status')).toBeNull();
    type(BOTH, 'ana  y   luis');
    expect(screen.getByRole('status')).toHaveTextContent('¡Excelente! Comparaste las alturas correctamente.');
    type(WHO, 'Anaa');
    expect(screen.queryByRole('status')).toBeNull();
    type(WHO, 'luis');
    expect(screen.getByRole('status')).toBeInTheDocument();
    expect(clips()).toEqual([
      FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, '/bravo.mp3', FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE, '/bravo.mp3',
    ]);
  });

  it.each([
    ['no questions', { questions: undefined }],
    ['an empty list', { questions: [] }],
  ])('with %s it is a static chart', (_, fields) => {
    render(<HeightCompareBlock block={{ ...BLOCK, ...fields }} />);
    expect(screen.queryByRole('textbox')).toBeNull();
    expect(screen.queryByRole('status')).toBeNull();
    expect(clips()).toEqual([]);
  });

  it('a question without an expected answer is free writing: neutral, silent, never solved', () => {
    render(<HeightCompareBlock block={{ ...BLOCK, questions: [{ question: 'Escribe' }], successMessage: 'Hecho' }} />);
    type('Escribe', 'lo que quiera');
    expect(field('Escribe')).toHaveClass('border-gray-300', 'bg-white');
    expect(screen.queryByRole('status')).toBeNull();
    expect(clips()).toEqual([]);
  });

  // Each step types a text (null: the child leaves the field), then says whether the line shows.
  it.each([
    { what: 'letters on the way to the name are not told wrong; a whole wrong name is', steps: [['l', false], ['lu', false], ['lui', false], ['luisa', true], ['luis', false]] },
    { what: 'each further whole wrong answer is told again', steps: [['Ana ', true], ['Anab', true]] },
    { what: 'leaving a short answer tells it, until the next change', steps: [['lu', false], [null, true], ['lui', false], [null, true], ['LUIS', false]] },
    { what: 'a right answer left is not told', steps: [['Luis', false], [null, false]] },
    { what: 'a cleared field is not told wrong, even when left', steps: [['x', false], [' ', false], [null, false]] },
  ] satisfies { what: string; steps: [string | null, boolean][] }[])('words under the field: $what', ({ steps }) => {
    render(<HeightCompareBlock block={BLOCK} />);
    for (const [text, told] of steps) {
      if (text === null) fireEvent.blur(field(WHO));
      else type(WHO, text);
      expect(toldWrong(field(WHO)), `after ${JSON.stringify(text)}`).toBe(told);
    }
  });
});
