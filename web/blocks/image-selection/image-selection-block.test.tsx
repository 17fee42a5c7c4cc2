import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio, flush } from '../../shared/audio/fake-audio';
import { VOICE_TRY_AGAIN } from '../../shared/widgets/audio-paths';
import { FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { ImageSelectionBlock } from './image-selection-block';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio({ frames: true });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const BLOCK: ContentBlock = {
  type: 'image-selection',
  prompt: '¿Qué animales viven en el agua?',
  options: [
    { label: 'pez', imageSrc: '/img/pez.png' },
    { label: 'gato', imageSrc: '/img/gato.png' },
    { label: 'ballena', imageSrc: '/img/ballena.png' },
    { label: 'perro', imageSrc: '/img/perro.png' },
  ],
  correctAnswers: ['pez', 'ballena'],
  selectCount: 2,
  hint: 'Piensa en el mar.',
  hintAudioSrc: '/a/pista.mp3',
};

const card = (label: string) => screen.getByRole('button', { name: new RegExp(`(Seleccionar|Deseleccionar) ${label}$`) });
const tap = (...labels: string[]) => labels.forEach((l) => fireEvent.click(card(l)));
const button = (name: string) => screen.queryByRole('button', { name });
// The cards are text buttons, whose words say-all says: disabled as a <button> is, said so and out of the Tab order.
const expectDisabled = (el: HTMLElement) => {
  expect(el).toHaveAttribute('aria-disabled', 'true');
  expect(el.tabIndex).toBe(-1);
};
const expectEnabled = (el: HTMLElement) => {
  expect(el).not.toHaveAttribute('aria-disabled');
  expect(el.tabIndex).toBe(0);
};
const played = () => FakeAudio.created.map((a) => a.src);
const tick = (ms: number) => act(() => vi.advanceTimersByTime(ms));

describe('ImageSelectionBlock', () => {
  it('shows the prompt and the pictures in order, each with its label as alternative text', () => {
    render(<ImageSelectionBlock block={BLOCK} />);
    expect(screen.getByText('¿Qué animales viven en el agua?')).toHaveClass('font-semibold');
    expect(screen.getAllByRole('img').map((img) => img.getAttribute('alt'))).toEqual(['pez', 'gato', 'ballena', 'perro']);
    expect(button('Verificar')).toBeNull();
    expect(button('Limpiar')).toBeNull();
    expect(button('Escuchar instrucción')).toBeNull();
  });

  it('picks up to selectCount pictures; "Limpiar" while partly picked, "Verificar" once full', () => {
    render(<ImageSelectionBlock block={BLOCK} />);
    tap('pez');
    expect(card('pez')).toHaveAttribute('aria-label', 'Deseleccionar pez');
    expect(card('pez')).toHaveAttribute('aria-pressed', 'true');
    expect(button('Limpiar')).toBeInTheDocument();
    tap('gato', 'perro');
    expect(card('perro')).toHaveAttribute('aria-pressed', 'false');
    expect(button('Limpiar')).toBeNull();
    expect(button('Verificar')).toBeInTheDocument();
    tap('gato');
    tap('perro');
    expect(card('perro')).toHaveAttribute('aria-pressed', 'true');
    tap('perro');
    fireEvent.click(button('Limpiar')!);
    expect(card('pez')).toHaveAttribute('aria-pressed', 'false');
    expect(played()).toEqual([]);
  });

  it('a right answer badges the right cards, fades the rest, praises and shows the banner for good', () => {
    const { container } = render(<ImageSelectionBlock block={BLOCK} />);
    tap('ballena', 'pez');
    fireEvent.click(button('Verificar')!);
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    expect(container.querySelectorAll('[data-badge="check"]')).toHaveLength(2);
    expectDisabled(card('pez'));
    // Only the picture dims; the locked card says so by its dashed edge.
    expect(card('gato')).toHaveClass('[&_img]:opacity-50', 'border-dashed');
    expect(card('gato')).not.toHaveClass('opacity-50');
    expect(screen.getByRole('status')).toHaveTextContent('¡Muy bien!¡Respuesta correcta!');
    tick(5000);
    expect(button('Verificar')).toBeNull();
    expectDisabled(card('pez'));
  });

  it('the right answer plays the block\'s own success clip and message', () => {
    render(<ImageSelectionBlock block={{ ...BLOCK, successMessage: '¡Eso es!', successMessageAudioSrc: '/a/bien.mp3' }} />);
    tap('pez', 'ballena');
    fireEvent.click(button('Verificar')!);
    expect(played()).toEqual(['/a/bien.mp3']);
    expect(screen.getByRole('status')).toHaveTextContent('¡Eso es!');
  });

  it('one wrong picture makes the whole answer wrong: only it shakes, after 1.8 s every pick is emptied, and the words stay until the next pick', () => {
    render(<ImageSelectionBlock block={BLOCK} />);
    tap('pez', 'gato');
    fireEvent.click(button('Verificar')!);
    expect(played()).toEqual([VOICE_TRY_AGAIN]);
    expect(screen.getByText('¡Inténtalo de nuevo!')).toHaveClass('text-error-dark');
    expect(card('gato')).toHaveClass('border-error', 'animate-[shake_0.4s_ease-in-out]');
    expect(card('pez')).not.toHaveClass('border-error');
    expect(card('pez')).toHaveClass('[&_img]:opacity-50', 'border-dashed');
    expectDisabled(card('ballena'));
    tick(1799);
    expect(card('pez')).toHaveAttribute('aria-pressed', 'true');
    tick(1);
    expect(card('pez')).toHaveAttribute('aria-pressed', 'false');
    expect(card('gato')).toHaveAttribute('aria-pressed', 'false');
    expectEnabled(card('pez'));
    expect(card('gato')).not.toHaveClass('border-error');
    // A child who cannot hear the try-again voice still reads the verdict.
    tick(10_000);
    expect(screen.getByText('¡Inténtalo de nuevo!')).toBeInTheDocument();
    tap('ballena');
    expect(screen.queryByText('¡Inténtalo de nuevo!')).toBeNull();
  });

  it('from the second wrong check the hint shows and its clip follows the try-again prompt', async () => {
    render(<ImageSelectionBlock block={BLOCK} />);
    tap('gato', 'perro');
    fireEvent.click(button('Verificar')!);
    tick(1800);
    expect(screen.queryByText('Piensa en el mar.')).toBeNull();
    tap('gato', 'perro');
    fireEvent.click(button('Verificar')!);
    await act(flush);
    expect(played()).toEqual([VOICE_TRY_AGAIN, VOICE_TRY_AGAIN]);
    act(() => FakeAudio.created[1].finish());
    await act(flush);
    expect(played()).toEqual([VOICE_TRY_AGAIN, VOICE_TRY_AGAIN, '/a/pista.mp3']);
    expect(screen.queryByText('Piensa en el mar.')).toBeNull();
    tick(1800);
    expect(screen.getByText('Piensa en el mar.')).toHaveClass('italic');
    expect(played()).toHaveLength(3);
  });

  it('offers "Escuchar instrucción" whenever the prompt has a clip, and reads along only with timings', () => {
    const { rerender } = render(<ImageSelectionBlock block={{ ...BLOCK, promptAudioSrc: '/a/p.mp3' }} />);
    fireEvent.click(button('Escuchar instrucción')!);
    expect(played()).toEqual(['/a/p.mp3']);
    expect(screen.getByText('¿Qué animales viven en el agua?').tagName).toBe('P');
    rerender(
      <ImageSelectionBlock
        block={{ ...BLOCK, prompt: 'Elige dos', promptAudioSrc: '/a/p.mp3', promptAudioTimestamps: [{ start: 0, end: 1 }, { start: 1, end: 2 }] }}
      />,
    );
    expect(screen.getByText('Elige').tagName).toBe('SPAN');
  });

  it('a block whose selectCount differs from its answers shows its pictures but cannot be worked', () => {
    render(<ImageSelectionBlock block={{ ...BLOCK, selectCount: 3 }} />);
    expectDisabled(card('pez'));
    tap('pez');
    expect(button('Limpiar')).toBeNull();
  });
});
