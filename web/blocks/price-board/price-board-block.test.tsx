import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/math-frame/logic';
import { PriceBoardBlock } from './price-board-block';
import { installBlockAudio } from '../shared/test-audio';
import { expectLocked } from '../shared/test-locked';
import { toldWrong } from '../shared/test-try-again';

beforeEach(() => {
  installBlockAudio();
});
afterEach(() => vi.unstubAllGlobals());

const BLOCK: ContentBlock = {
  type: 'price-board',
  boardTitle: 'Útiles',
  items: [
    { label: 'Cuaderno', price: 45, imageSrc: '/cuaderno.png' },
    { label: 'Lápiz', price: 12 },
  ],
  problems: [
    { label: 'A', statement: 'Un cuaderno y un lápiz.', expectedTotal: 57 },
    { statement: '¿Qué comprarías tú?' },
  ],
};

const clips = () => FakeAudio.created.map((a) => a.src);
const field = (n: number) => screen.getAllByRole('textbox', { name: /^Respuesta a: / })[n - 1] as HTMLInputElement;
const type = (n: number, value: string) => fireEvent.change(field(n), { target: { value } });

describe('PriceBoardBlock', () => {
  it('draws the board title, the tags in a grid and the problems with their badge and empty fields', () => {
    render(<PriceBoardBlock block={BLOCK} />);
    expect(screen.getByRole('heading', { level: 2, name: 'Útiles' })).toBeInTheDocument();
    expect(screen.getByText('Cuaderno VL$45')).toBeInTheDocument();
    expect(screen.getByRole('img', { name: 'Cuaderno' })).toHaveAttribute('src', '/cuaderno.png');
    expect(screen.queryByTestId('price-picture-area')).toBeNull();
    expect(screen.getByText('A')).toHaveClass('rounded-full');
    expect(field(1)).toHaveAttribute('placeholder', 'Tu respuesta');
    expect(field(1)).toHaveClass('border-gray-300');
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('default title, the faint board picture, and tags placed on the picture area', () => {
    render(
      <PriceBoardBlock
        block={{
          type: 'price-board',
          boardImageSrc: '/pizarra.png',
          items: [{ label: 'Goma', price: 5, x: 0.25, y: 0.5 }, { label: 'Regla', price: 8 }],
          problems: [{ statement: 'x', expectedTotal: 1 }],
        }}
      />,
    );
    expect(screen.getByRole('heading', { level: 2 })).toHaveTextContent('Librería "La Escuela"');
    expect(screen.getByRole('img', { name: 'Pizarra' })).toHaveClass('opacity-10');
    const area = screen.getByTestId('price-picture-area');
    const [first, second] = [...area.children] as HTMLElement[];
    expect(first).toHaveStyle({ left: '25%', top: '50%' });
    expect(second).toHaveStyle({ left: '50%', top: '50%' });
  });

  it('judges at every change: try again until the total is typed, then well done and the field locks', () => {
    render(<PriceBoardBlock block={BLOCK} />);
    type(1, '5');
    expect(field(1)).toHaveClass('bg-error-light');
    type(1, '57');
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE]);
    expectLocked(field(1));
    expect(field(1)).toHaveValue('57');
    expect(field(1)).toHaveClass('bg-primary-50');
  });

  it('a problem without a total is right silently at the first character; all right shows the success line', () => {
    render(<PriceBoardBlock block={{ ...BLOCK, successMessageAudioSrc: '/bravo.mp3' }} />);
    type(2, 'u');
    expect(clips()).toEqual([]);
    expectLocked(field(2));
    type(1, 'VL$ 57');
    expect(clips()).toEqual([FEEDBACK_WELL_DONE, '/bravo.mp3']);
    expect(screen.getByRole('status')).toHaveTextContent('¡Excelente! Resolviste todos los problemas.');
  });

  it('deleting a wrong answer down to empty reads as 0: wrong, with try again', () => {
    render(<PriceBoardBlock block={BLOCK} />);
    type(1, '9');
    type(1, '');
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN]);
    expect(field(1)).toHaveClass('bg-error-light');
  });

  it('an empty problem list is solved at once and plays the success clip', () => {
    render(<PriceBoardBlock block={{ type: 'price-board', items: [], problems: [], successMessageAudioSrc: '/bravo.mp3' }} />);
    expect(screen.getByRole('status')).toBeInTheDocument();
    expect(clips()).toEqual(['/bravo.mp3']);
  });

  // Each step types a text (null: the child leaves the field), then says whether the line shows.
  it.each([
    { what: 'a digit on the way to the total is not told wrong; a whole wrong total is', steps: [['5', false], ['58', true], ['5', false], ['57', false]] },
    { what: 'each further whole wrong answer is told again', steps: [['58', true], ['580', true], ['58', true]] },
    { what: 'leaving a short answer tells it, until the next change', steps: [['5', false], [null, true], ['5 ', false]] },
    { what: 'the sign and blanks do not make an answer whole', steps: [['VL$ 5', false], ['VL$ 58', true]] },
    { what: 'a cleared field is not told wrong, even when left', steps: [['9', false], ['', false], [null, false]] },
  ] satisfies { what: string; steps: [string | null, boolean][] }[])('words under the field: $what', ({ steps }) => {
    render(<PriceBoardBlock block={BLOCK} />);
    for (const [text, told] of steps) {
      if (text === null) fireEvent.blur(field(1));
      else type(1, text);
      expect(toldWrong(field(1)), `after ${JSON.stringify(text)}`).toBe(told);
    }
  });
});
