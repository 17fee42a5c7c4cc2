import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { VOICE_TRY_AGAIN } from '../../shared/widgets/audio-paths';
import { FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';
import { LINE_OPENER } from '../shared/text-line';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { SignOrderingBlock } from './sign-ordering-block';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio();
  // Shuffles leave the order as it is.
  vi.spyOn(Math, 'random').mockReturnValue(0.999);
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const BLOCK: ContentBlock = {
  type: 'sign-ordering',
  prompt: 'Ordena los letreros.',
  items: [
    { phrase: 'ventana', sortValue: 7, audioSrc: '/a/ventana.mp3' },
    { phrase: 'sol', sortValue: 3 },
    { phrase: 'casa', sortValue: 4 },
  ],
};
const HINTED: ContentBlock = { ...BLOCK, hint: 'Cuenta las letras.', hintAudioSrc: '/a/pista.mp3' };

const pickSign = (phrase: string) => fireEvent.click(screen.getByRole('button', { name: `Seleccionar letrero: ${phrase}` }));
const verify = () => fireEvent.click(screen.getByRole('button', { name: 'Verificar orden' }));
const played = () => FakeAudio.created.map((a) => a.src);
const tick = (ms: number) => act(() => vi.advanceTimersByTime(ms));
const slotStates = (c: HTMLElement) => Array.from(c.querySelectorAll('[data-slot-state]')).map((e) => e.getAttribute('data-slot-state'));
const boxes = (c: HTMLElement) => Array.from(c.querySelectorAll('[data-value-box]')).map((e) => e.textContent);

function failOnce() {
  pickSign('ventana');
  pickSign('sol');
  pickSign('casa');
  verify();
}

describe('SignOrderingBlock', () => {
  it('shows the pile on signs, the empty numbered slots and no buttons yet', () => {
    const { container } = render(<SignOrderingBlock block={BLOCK} />);
    expect(screen.getByText('Ordena los letreros.')).toBeInTheDocument();
    expect(container.querySelectorAll('[data-pile] [data-sign-layer="frame"]')).toHaveLength(3);
    expect(screen.getByRole('button', { name: 'Posición 1 vacía: Más corto' })).toHaveTextContent('Más corto');
    // No words, but text that keeps say-all in the block.
    expect(screen.getByRole('button', { name: 'Posición 2 vacía' }).textContent).toBe(LINE_OPENER);
    expect(screen.getByRole('button', { name: 'Posición 3 vacía: Más largo' })).toHaveTextContent('Más largo');
    expect(screen.getByText('Pal.')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Verificar orden' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Reiniciar' })).toBeNull();
  });

  it('the listen button plays the sign without picking it', () => {
    const { container } = render(<SignOrderingBlock block={BLOCK} />);
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar ventana' }));
    expect(played()).toEqual(['/a/ventana.mp3']);
    expect(slotStates(container)).toEqual(['empty', 'empty', 'empty']);
  });

  it('picks fill slots from the top with their values; tapping a filled slot sends the sign back', () => {
    const { container } = render(<SignOrderingBlock block={BLOCK} />);
    pickSign('casa');
    pickSign('sol');
    expect(boxes(container)).toEqual(['4', '3', '']);
    expect(screen.getByRole('button', { name: 'Reiniciar' })).toHaveTextContent('Reiniciar');
    fireEvent.click(screen.getByRole('button', { name: 'Quitar "casa" de la posición 1' }));
    expect(slotStates(container)).toEqual(['empty', 'filled', 'empty']);
    pickSign('ventana');
    expect(boxes(container)).toEqual(['7', '3', '']);
  });

  it('a right order locks every slot, praises and offers to try again', () => {
    const { container } = render(<SignOrderingBlock block={BLOCK} />);
    pickSign('sol');
    pickSign('casa');
    pickSign('ventana');
    verify();
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    expect(slotStates(container)).toEqual(['locked', 'locked', 'locked']);
    expect(screen.getByRole('status')).toHaveTextContent(
      '¡Muy bien!¡Ordenaste los letreros correctamente del más corto al más largo!',
    );
    expect(screen.getByRole('button', { name: 'Intentar de nuevo' })).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Verificar orden' })).toBeNull();
  });

  it('from the keys, each pick hands the keyboard on to the pile, then to "Verificar", then to the verdict', () => {
    render(<div data-block-type=""><SignOrderingBlock block={BLOCK} /></div>);
    const pressFocused = (phrase: string) => {
      const sign = screen.getByRole('button', { name: `Seleccionar letrero: ${phrase}` });
      expect(document.activeElement).toBe(sign);
      fireEvent.click(sign);
    };
    screen.getByRole('button', { name: 'Seleccionar letrero: sol' }).focus();
    pressFocused('sol');
    pressFocused('casa');
    // The sign before takes the place of the last one on the pile.
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Seleccionar letrero: ventana' }));
    pressFocused('ventana');
    const check = screen.getByRole('button', { name: 'Verificar orden' });
    expect(document.activeElement).toBe(check);
    fireEvent.click(check);
    expect(document.activeElement).toHaveTextContent('¡Ordenaste los letreros correctamente');
    expect(document.activeElement).not.toBe(screen.getByRole('button', { name: 'Intentar de nuevo' }));
  });

  it('success plays the block success clip instead', () => {
    render(<SignOrderingBlock block={{ ...BLOCK, successMessageAudioSrc: '/a/bien.mp3' }} />);
    pickSign('sol');
    pickSign('casa');
    pickSign('ventana');
    verify();
    expect(played()).toEqual(['/a/bien.mp3']);
  });

  it('a wrong order locks the right slot and hides the pile for 1400 ms; the words stay until the next pick', () => {
    const { container } = render(<SignOrderingBlock block={BLOCK} />);
    failOnce(); // no slot right
    expect(played()).toEqual([VOICE_TRY_AGAIN]);
    expect(screen.getByText('¡Inténtalo de nuevo!')).toBeInTheDocument();
    expect(container.querySelector('[data-pile]')).toBeNull();
    tick(1399);
    expect(container.querySelector('[data-pile]')).toBeNull();
    tick(1);
    expect(container.querySelectorAll('[data-pile] [data-sign-layer="frame"]')).toHaveLength(3);
    tick(10_000);
    expect(screen.getByText('¡Inténtalo de nuevo!')).toBeInTheDocument();
    pickSign('sol');
    expect(screen.queryByText('¡Inténtalo de nuevo!')).toBeNull();
  });

  it('keeps right slots locked after a failed check and fills the gaps in order', () => {
    const { container } = render(<SignOrderingBlock block={BLOCK} />);
    pickSign('sol');
    pickSign('ventana');
    pickSign('casa');
    verify();
    expect(slotStates(container)).toEqual(['locked', 'empty', 'empty']);
    fireEvent.click(container.querySelectorAll('[data-slot-state]')[0]);
    tick(1400);
    pickSign('ventana');
    expect(slotStates(container)).toEqual(['locked', 'filled', 'empty']);
  });

  it('speaks the hint with the second failure only, shows it after the pause, and resets it away', async () => {
    render(<SignOrderingBlock block={HINTED} />);
    failOnce();
    expect(played()).toEqual([VOICE_TRY_AGAIN]);
    tick(1400);
    expect(screen.queryByText('Cuenta las letras.')).toBeNull();
    failOnce();
    await act(async () => {
      FakeAudio.created[1].finish();
      await vi.advanceTimersByTimeAsync(0);
    });
    expect(played()).toEqual([VOICE_TRY_AGAIN, VOICE_TRY_AGAIN, '/a/pista.mp3']);
    expect(screen.queryByText('Cuenta las letras.')).toBeNull();
    tick(1400);
    expect(screen.getByText('Cuenta las letras.')).toBeInTheDocument();
    expect(played()).toHaveLength(3);
    pickSign('sol');
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar' }));
    expect(screen.queryByText('Cuenta las letras.')).toBeNull();
  });

  it('without a hint text never shows a hint nor plays its clip', () => {
    render(<SignOrderingBlock block={{ ...BLOCK, hintAudioSrc: '/a/pista.mp3' }} />);
    failOnce();
    tick(1400);
    failOnce();
    tick(1400);
    expect(played()).toEqual([VOICE_TRY_AGAIN, VOICE_TRY_AGAIN]);
  });

  it('a single sign is right as soon as it is placed and checked', () => {
    render(<SignOrderingBlock block={{ type: 'sign-ordering', items: [{ phrase: 'luz', sortValue: 3 }] }} />);
    expect(screen.getByRole('button', { name: 'Posición 1 vacía: Más corto' })).toHaveTextContent('Más corto');
    pickSign('luz');
    verify();
    expect(screen.getByRole('status')).toBeInTheDocument();
  });
});
