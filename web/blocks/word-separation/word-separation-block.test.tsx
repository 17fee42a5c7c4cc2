import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { WordSeparationBlock } from './word-separation-block';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio({ frames: true });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

// "elgatocome": correct gaps 2 (before g) and 6 (before c).
const BLOCK: ContentBlock = {
  type: 'word-separation',
  glued: 'elgatocome',
  correctWords: ['el', 'gato', 'come'],
  prompt: 'Separa las palabras.',
  promptAudioSrc: '/a/p.mp3',
  hint: 'Busca el artículo.',
  hintAudioSrc: '/a/pista.mp3',
};
const gap = (i: number) => document.querySelector(`button[data-gap="${i}"]`) as HTMLButtonElement;
const played = () => FakeAudio.created.map((a) => a.src);
const tick = (ms = 0) => act(() => vi.advanceTimersByTime(ms));
const verify = () => fireEvent.click(screen.getByRole('button', { name: 'Verificar' }));
const guide = () => screen.queryByText('entre dos letras');

describe('WordSeparationBlock', () => {
  it('shows the prompt with its listen button even without timings, the guide and the counter', () => {
    const { container } = render(<WordSeparationBlock block={BLOCK} />);
    expect(screen.getByText('Separa las palabras.')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Escuchar instrucción' })).toBeInTheDocument();
    expect(guide()).toBeInTheDocument();
    expect(screen.getByText('Necesitas 2 separadores')).toBeInTheDocument();
    expect(gap(2)).toHaveAccessibleName('Separar antes de g');
    expect(container.querySelector('[data-marker]')?.parentElement).toBe(gap(2));
    expect(screen.queryByRole('button', { name: 'Verificar' })).toBeNull();
    tick(4000);
    expect(guide()).toBeNull();
  });

  it('taps toggle separators and hide the guide', () => {
    render(<WordSeparationBlock block={BLOCK} />);
    fireEvent.click(gap(3));
    expect(guide()).toBeNull();
    expect(gap(3)).toHaveAttribute('aria-pressed', 'true');
    expect(gap(3)).toHaveAccessibleName('Quitar separación antes de a');
    expect(screen.getByText('1 de 2 separadores')).toBeInTheDocument();
    fireEvent.click(gap(3));
    expect(gap(3)).toHaveAttribute('aria-pressed', 'false');
  });

  it('a wrong check shakes and holds taps for 1200 ms, keeps the cuts; the second shows the hint and plays its clip once', () => {
    const { container } = render(<WordSeparationBlock block={BLOCK} />);
    fireEvent.click(gap(3));
    verify();
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
    expect(container.querySelector('[data-strip]')).toHaveClass('animate-[shake_0.4s_ease-in-out]');
    expect(gap(3)).toBeDisabled();
    expect(screen.queryByRole('button', { name: 'Verificar' })).toBeNull();
    expect(screen.queryByText('Busca el artículo.')).toBeNull();
    tick(1200);
    expect(gap(3)).toHaveAttribute('aria-pressed', 'true');
    verify();
    expect(screen.getByText('Busca el artículo.')).toBeInTheDocument();
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN, '/a/pista.mp3']);
    tick(1200);
    verify();
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN, '/a/pista.mp3', FEEDBACK_TRY_AGAIN]);
    tick(1200);
    fireEvent.click(screen.getByRole('button', { name: 'Limpiar' }));
    expect(screen.queryByText('Busca el artículo.')).toBeNull();
    expect(guide()).toBeInTheDocument();
    expect(screen.getByText('Necesitas 2 separadores')).toBeInTheDocument();
    tick(5000);
    expect(guide()).toBeInTheDocument();
  });

  it('"Verificar" hides while a miss shows: the focus it held goes to the try-again line, a click elsewhere keeps its own', () => {
    render(<WordSeparationBlock block={BLOCK} />);
    fireEvent.click(gap(1));
    const button = screen.getByRole('button', { name: 'Verificar' });
    button.focus();
    fireEvent.click(button);
    const line = document.querySelector('[data-verdict="wrong"]');
    expect(line).toHaveTextContent('¡Intenta de nuevo!');
    expect(document.activeElement).toBe(line);
    tick(1200);
    gap(3).focus();
    verify();
    expect(document.activeElement).toBe(gap(3));
  });

  it('a right check spreads the words, praises with the default message and removes the targets', () => {
    render(<WordSeparationBlock block={BLOCK} />);
    fireEvent.click(gap(2));
    fireEvent.click(gap(6));
    verify();
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    expect(screen.getByText('¡Perfecto!')).toBeInTheDocument();
    expect(screen.getByRole('status')).toHaveTextContent('¡Muy bien!Separaste correctamente: el gato come.');
    expect(document.querySelectorAll('button[data-gap]')).toHaveLength(0);
    expect(screen.queryByRole('button', { name: 'Verificar' })).toBeNull();
    expect(screen.queryByText('Busca el artículo.')).toBeNull();
  });

  it('plays its own success clip', () => {
    render(<WordSeparationBlock block={{ ...BLOCK, successMessageAudioSrc: '/a/fin.mp3' }} />);
    fireEvent.click(gap(2));
    fireEvent.click(gap(6));
    verify();
    expect(played()).toEqual(['/a/fin.mp3']);
  });

  it('draws nothing for a record without its words', () => {
    const { container } = render(<WordSeparationBlock block={{ type: 'word-separation' }} />);
    expect(container).toBeEmptyDOMElement();
  });
});
