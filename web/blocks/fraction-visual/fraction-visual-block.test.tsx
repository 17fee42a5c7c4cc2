import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../../shared/widgets/audio-paths';
import { FractionVisualBlock } from './fraction-visual-block';
import { installBlockAudio } from '../shared/test-audio';
import { expectLocked, expectUnlocked } from '../shared/test-locked';

beforeEach(() => {
  installBlockAudio();
});
afterEach(() => vi.unstubAllGlobals());

const clips = () => FakeAudio.created.map((a) => a.src);
const field = () => screen.getByRole('textbox', { name: 'Respuesta a: Escribe la fracción' }) as HTMLInputElement;
const verify = () => screen.getByRole('button', { name: 'Verificar' });
const type = (value: string) => fireEvent.change(field(), { target: { value } });
const success = () => screen.queryByRole('status');
const fills = (selector: string) => [...document.querySelectorAll(selector)].map((e) => e.getAttribute('fill'));

const FRACTION: ContentBlock = {
  type: 'fraction-visual',
  parts: 4,
  shaded: 3,
  representation: 'rect',
  caption: '¿Qué parte está pintada?',
  question: 'Escribe la fracción',
  expectedAnswer: ' 3/4 ',
  successMessageAudioSrc: '/bravo.mp3',
};

describe('FractionVisualBlock, drawings', () => {
  it('a bar shades its first parts', () => {
    render(<FractionVisualBlock block={FRACTION} />);
    expect(screen.getByText('¿Qué parte está pintada?')).toHaveClass('font-semibold');
    expect(fills('rect')).toEqual(['var(--color-blk-right)', 'var(--color-blk-right)', 'var(--color-blk-right)', 'var(--color-blk-surface)']);
    expect(document.querySelector('rect')).toHaveAttribute('stroke', 'var(--color-blk-text-body)');
  });

  it('"pie" draws exactly what "circle" draws', () => {
    const { container: pie } = render(<FractionVisualBlock block={{ ...FRACTION, representation: 'pie' }} />);
    const { container: circle } = render(<FractionVisualBlock block={{ ...FRACTION, representation: 'circle' }} />);
    expect(pie.querySelector('svg')?.outerHTML).toBe(circle.querySelector('svg')?.outerHTML);
    expect(pie.querySelectorAll('path')).toHaveLength(4);
  });

  it('a circle of one part is the whole disc', () => {
    render(<FractionVisualBlock block={{ ...FRACTION, representation: 'circle', parts: 1, shaded: 1 }} />);
    expect(fills('circle')).toEqual(['var(--color-blk-right)']);
    expect(document.querySelector('path')).toBeNull();
  });

  it.each([
    [0, '200', '0'],
    [4, '40', '160'],
  ])('a bottle with %i shaded of 4 has its liquid from y %s, %s high', (shaded, y, h) => {
    render(<FractionVisualBlock block={{ ...FRACTION, representation: 'bottle', shaded }} />);
    const liquid = screen.getByTestId('liquid');
    expect(liquid).toHaveAttribute('y', y);
    expect(liquid).toHaveAttribute('height', h);
    expect(document.querySelectorAll('line')).toHaveLength(3);
  });

  it('an unknown representation draws nothing and the question still works', () => {
    render(<FractionVisualBlock block={{ ...FRACTION, representation: 'square' }} />);
    expect(screen.getByTestId('fraction-drawing')).toBeEmptyDOMElement();
    type('3/4');
    fireEvent.click(verify());
    expect(success()).toBeInTheDocument();
  });

  it('without a question the block is a picture only', () => {
    render(<FractionVisualBlock block={{ ...FRACTION, question: undefined }} />);
    expect(screen.queryByRole('textbox')).toBeNull();
    expect(screen.queryByRole('button')).toBeNull();
  });

  it('content that cannot be drawn leaves the caption', () => {
    render(<FractionVisualBlock block={{ ...FRACTION, shaded: 5 }} />);
    expect(screen.getByText('¿Qué parte está pintada?')).toBeInTheDocument();
    expect(document.querySelector('svg')).toBeNull();
  });
});

describe('FractionVisualBlock, the question', () => {
  it('"Verificar" waits for a non-blank answer', () => {
    render(<FractionVisualBlock block={FRACTION} />);
    expectLocked(verify());
    type('   ');
    expectLocked(verify());
    type('1/4');
    expectUnlocked(verify());
  });

  it('a wrong answer is red until the next check; typing leaves it red', () => {
    render(<FractionVisualBlock block={FRACTION} />);
    type('1 / 4');
    fireEvent.click(verify());
    expect(field()).toHaveClass('border-blk-wrong', 'bg-blk-wrong-soft', 'text-blk-wrong-strong');
    type('3/');
    expect(field()).toHaveClass('border-blk-wrong');
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN]);
    expect(success()).toBeNull();
  });

  it('the right answer locks the field and button, shows the box and plays its clip after the praise', () => {
    render(<FractionVisualBlock block={FRACTION} />);
    type('3/4');
    fireEvent.click(verify());
    expectLocked(field());
    expect(field()).toHaveClass('border-blk-right', 'bg-blk-indigo-50', 'text-blk-primary-700');
    expectLocked(verify());
    expect(success()).toHaveTextContent('¡Excelente!');
    expect(clips()).toEqual([FEEDBACK_WELL_DONE, '/bravo.mp3']);
  });

  it('without an expected answer the first non-blank answer is right, heard only through the success clip', () => {
    render(<FractionVisualBlock block={{ ...FRACTION, expectedAnswer: undefined, successMessage: '¡Bien!' }} />);
    type('no sé');
    fireEvent.click(verify());
    expect(success()).toHaveTextContent('¡Bien!');
    expect(clips()).toEqual(['/bravo.mp3']);
  });
});
