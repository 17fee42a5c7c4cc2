import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/math-frame/logic';
import { RectangleAreaGridBlock } from './rectangle-area-grid-block';
import { installBlockAudio } from '../shared/test-audio';
import { expectLocked } from '../shared/test-locked';

beforeEach(() => {
  installBlockAudio();
});
afterEach(() => vi.unstubAllGlobals());

const BLOCK: ContentBlock = { type: 'rectangle-area-grid', caption: 'Mide el área', rows: 3, cols: 4, askArea: true };
const QUESTION = '¿Cuántos cuadraditos tiene el rectángulo?';
const clips = () => FakeAudio.created.map((a) => a.src);
const field = () => screen.getByLabelText(QUESTION) as HTMLInputElement;
const type = (value: string) => fireEvent.change(field(), { target: { value } });

describe('RectangleAreaGridBlock', () => {
  it('3 by 4: one image of twelve squares in four columns, its size line and the question', () => {
    render(<RectangleAreaGridBlock block={BLOCK} />);
    expect(screen.getByText('Mide el área')).toHaveClass('font-semibold');
    const rectangle = screen.getByRole('img', { name: 'Rectángulo de 3 por 4' });
    expect(rectangle.style.gridTemplateColumns).toBe('repeat(4, 28px)');
    const squares = screen.getAllByTestId('square');
    expect(squares).toHaveLength(12);
    expect(squares[0].style.backgroundColor).toBe('var(--color-blk-sky-300)');
    expect(screen.getByText('3 filas × 4 columnas')).toHaveClass('text-xs');
    expect(field()).toHaveAttribute('inputmode', 'numeric');
    expect(field()).toHaveClass('w-32');
  });

  it('the record\'s fill colour paints every square', () => {
    render(<RectangleAreaGridBlock block={{ ...BLOCK, fillColor: '#FCA5A5' }} />);
    for (const square of screen.getAllByTestId('square')) expect(square.style.backgroundColor).toBe('rgb(252, 165, 165)');
  });

  it('typing 12 digit by digit: try again after the 1, well done after the 2, locked, success line', () => {
    render(<RectangleAreaGridBlock block={BLOCK} />);
    type('1');
    expect(field()).toHaveClass('bg-error-light');
    type('12');
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE]);
    expectLocked(field());
    expect(screen.getByRole('status')).toHaveTextContent('¡Exacto! El área es 12 cuadraditos.');
  });

  it('erasing a wrong answer to blank is neutral and silent', () => {
    render(<RectangleAreaGridBlock block={BLOCK} />);
    type('7');
    type('');
    expect(field()).not.toHaveClass('bg-error-light');
    expect(field()).toHaveClass('border-gray-300');
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN]);
  });

  it('plays the record\'s success clip once, just after well done', () => {
    render(<RectangleAreaGridBlock block={{ ...BLOCK, successMessageAudioSrc: '/bravo.mp3' }} />);
    type('12');
    expect(clips()).toEqual([FEEDBACK_WELL_DONE, '/bravo.mp3']);
    expect(FakeAudio.created[0].paused).toBe(true);
  });

  it('without askArea it is a static picture, never solved', () => {
    render(<RectangleAreaGridBlock block={{ ...BLOCK, askArea: false, successMessageAudioSrc: '/bravo.mp3' }} />);
    expect(screen.getByRole('img', { name: 'Rectángulo de 3 por 4' })).toBeInTheDocument();
    expect(screen.queryByRole('textbox')).toBeNull();
    expect(screen.queryByRole('status')).toBeNull();
    expect(clips()).toEqual([]);
  });

  it('a record without whole rows and columns shows its caption only', () => {
    const { container } = render(<RectangleAreaGridBlock block={{ type: 'rectangle-area-grid', caption: 'Mide', rows: 3, askArea: true }} />);
    expect(container.textContent).toBe('Mide');
  });
});
