import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../../shared/widgets/audio-paths';
import { GeometryFigureBlock } from './geometry-figure-block';
import { DEFAULT_FIGURE_SUCCESS } from './logic';
import { installBlockAudio } from '../shared/test-audio';
import { expectLocked } from '../shared/test-locked';

beforeEach(() => {
  installBlockAudio();
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const clips = () => FakeAudio.created.map((a) => a.src);
const label = (text: string) => screen.getAllByRole('button', { name: `Etiqueta ${text}` });
const target = (n: number) => screen.getByRole('button', { name: `Posición ${n}` });
const click = (el: HTMLElement) => fireEvent.click(el);
const success = () => screen.queryByRole('status');

const FIGURE: ContentBlock = {
  type: 'geometry-figure',
  imageSrc: '/fasciculos/m/triangulo.png',
  imageAlt: 'Un triángulo',
  caption: 'Etiqueta los vértices',
  labelBank: ['A', 'B', 'A'],
  targets: [
    { x: 0.1, y: 0.9, expected: 'A' },
    { x: 0.5, y: 0.1, expected: 'B' },
    { x: 0.9, y: 0.9, expected: 'A' },
  ],
  successMessageAudioSrc: '/bravo.mp3',
};

describe('GeometryFigureBlock', () => {
  it('shows the caption, the bank in order, the picture and the empty targets at their points', () => {
    render(<GeometryFigureBlock block={FIGURE} />);
    expect(screen.getByText('Etiqueta los vértices')).toBeInTheDocument();
    expect(screen.getByText('Etiquetas:')).toBeInTheDocument();
    expect(screen.getAllByRole('button', { name: /^Etiqueta / }).map((b) => b.textContent)).toEqual(['A', 'B', 'A']);
    expect(screen.getByRole('img', { name: 'Un triángulo' })).toHaveAttribute('src', '/fasciculos/m/triangulo.png');
    expect(target(2)).toHaveTextContent('?');
    expect(target(2).style.left).toBe('50%');
    expect(target(2).style.top).toBe('10%');
    expect(target(1)).toHaveClass('border-dashed');
  });

  it('a target pressed with no label selected does nothing', () => {
    render(<GeometryFigureBlock block={FIGURE} />);
    click(target(1));
    expect(clips()).toEqual([]);
    expect(target(1)).toHaveTextContent('?');
  });

  it('the doubled label stays available; a wrong label flashes red for 700 ms and stays selected; a single label is used up', () => {
    render(<GeometryFigureBlock block={FIGURE} />);
    click(label('A')[1]);
    label('A').forEach((b) => expect(b).toHaveAttribute('aria-pressed', 'true'));
    expect(label('A')[0]).toHaveClass('bg-blk-primary-600', 'text-white');
    click(target(1));
    expect(target(1)).toHaveTextContent('A');
    expectLocked(target(1));
    expect(target(1)).toHaveClass('border-blk-right', 'bg-blk-indigo-50', 'text-blk-primary-700');
    label('A').forEach((b) => {
      expect(b).not.toBeDisabled();
      expect(b).toHaveAttribute('aria-pressed', 'false');
    });

    click(label('B')[0]);
    // A labelled target keeps its label.
    click(target(1));
    expect(target(1)).toHaveTextContent('A');
    click(target(3));
    expect(target(3)).toHaveClass('border-blk-wrong', 'bg-blk-wrong-soft', 'animate-[shake_0.3s_ease-in-out]');
    expect(target(3)).toHaveTextContent('?');
    expect(label('B')[0]).toHaveAttribute('aria-pressed', 'true');
    act(() => vi.advanceTimersByTime(699));
    expect(target(3)).toHaveAttribute('data-look', 'wrong');
    act(() => vi.advanceTimersByTime(1));
    expect(target(3)).toHaveAttribute('data-look', 'empty');

    click(target(2));
    expect(label('B')[0]).toBeDisabled();
    expect(label('B')[0]).toHaveClass('bg-blk-surface-raised');
    expect(clips()).toEqual([FEEDBACK_WELL_DONE, FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE]);
    expect(success()).toBeNull();
  });

  it('each wrong press clears on its own schedule', () => {
    render(<GeometryFigureBlock block={FIGURE} />);
    click(label('B')[0]);
    click(target(1));
    act(() => vi.advanceTimersByTime(500));
    click(target(1));
    act(() => vi.advanceTimersByTime(200));
    expect(target(1)).toHaveAttribute('data-look', 'empty');
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN]);
  });

  it('letter case counts', () => {
    render(<GeometryFigureBlock block={{ ...FIGURE, labelBank: ['a'] }} />);
    click(label('a')[0]);
    click(target(1));
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN]);
  });

  it('every target labelled shows the success line and plays its clip once', () => {
    render(<GeometryFigureBlock block={FIGURE} />);
    for (const [name, n] of [['A', 1], ['B', 2], ['A', 3]] as const) {
      click(label(name)[0]);
      click(target(n));
    }
    expect(success()).toHaveTextContent(DEFAULT_FIGURE_SUCCESS);
    expect(clips()).toEqual([FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, '/bravo.mp3']);
  });

  it('no targets: complete at mount with its own message', () => {
    render(<GeometryFigureBlock block={{ ...FIGURE, targets: [], successMessage: '¡Listo!' }} />);
    expect(success()).toHaveTextContent('¡Listo!');
    expect(clips()).toEqual(['/bravo.mp3']);
  });

  it('a malformed record keeps only its caption', () => {
    render(<GeometryFigureBlock block={{ ...FIGURE, targets: [{ x: 'a' }] }} />);
    expect(screen.getByText('Etiqueta los vértices')).toBeInTheDocument();
    expect(screen.queryByRole('button')).toBeNull();
  });
});
