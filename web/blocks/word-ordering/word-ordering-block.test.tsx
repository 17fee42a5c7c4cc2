import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { setNarrationPlaying } from '../../shared/audio/audio-manager';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { VOICE_CHECK_LETTER_COUNT, VOICE_CHECK_ORDER } from '../../shared/widgets/audio-paths';
import { BOOKLET_FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

// The pool keeps the given order, so tests know where each tile is.
vi.mock('../../shared/widgets/shuffle', () => ({ shuffle: <T,>(items: readonly T[]) => items.slice() }));
import { expectLocked, expectUnlocked } from '../shared/test-locked';
import { COUNT_NOTE, WordOrderingBlock } from './word-ordering-block';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio();
  vi.stubGlobal('fetch', vi.fn(async () => new Response('{}')));
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const block = (fields: Partial<ContentBlock> = {}): ContentBlock => ({
  type: 'word-ordering',
  correctOrder: ['Ana', 'Beto', 'Carla'],
  words: ['Carla', 'Ana', 'Beto', 'Dani'],
  ...fields,
});
const tile = (word: string) => screen.getByRole('button', { name: `Seleccionar ${word}` });
const verify = () => screen.getByRole('button', { name: 'Verificar orden' });
const count = (word: string) => screen.getByRole('textbox', { name: `Número de letras de ${word}` });
const clips = () => FakeAudio.created.map((a) => a.src);
const place = (...words: string[]) => words.forEach((w) => fireEvent.click(tile(w)));

describe('WordOrderingBlock', () => {
  it('fills positions in order, removes on press, and unlocks the check only when full', () => {
    render(<WordOrderingBlock block={block({ showLetterCount: false })} />);
    expect(screen.getByRole('button', { name: 'Completa todas las posiciones para verificar' })).toHaveAttribute(
      'title',
      'Coloca todos los nombres en las posiciones',
    );
    expectLocked(screen.getByRole('button', { name: 'Completa todas las posiciones para verificar' }));
    place('Ana', 'Beto');
    expect(screen.getByRole('button', { name: 'Quitar Beto de la posición 2' })).toBeEnabled();
    expect(screen.getByRole('button', { name: 'Posición 3 vacía' })).toBeDisabled();
    fireEvent.click(screen.getByRole('button', { name: 'Quitar Ana de la posición 1' }));
    expect(screen.getByRole('button', { name: 'Posición 1 vacía' })).toBeInTheDocument();
    place('Carla', 'Dani');
    expect(screen.getByRole('button', { name: 'Quitar Carla de la posición 1' })).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Seleccionar Ana' })).toBeInTheDocument();
    expectUnlocked(verify());
    // Full: another tile changes nothing.
    fireEvent.click(tile('Ana'));
    expect(screen.getByRole('button', { name: 'Quitar Dani de la posición 3' })).toBeInTheDocument();
  });

  it('a wrong order locks the right words, shows the message and hint, and sends the wrong ones back after 450 ms', () => {
    render(<WordOrderingBlock block={block({ showLetterCount: false, hint: 'Piensa en el abecedario.' })} />);
    place('Ana', 'Carla', 'Beto');
    fireEvent.click(verify());
    expect(screen.getByRole('button', { name: 'Ana en posición 1 (correcto)' })).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Quitar Carla de la posición 2' }).className).toContain('shake');
    expect(screen.getByText('¡Revisa el orden!')).toBeInTheDocument();
    expect(screen.getByText('Piensa en el abecedario.')).toBeInTheDocument();
    expect(clips().at(-1)).toContain(VOICE_CHECK_ORDER);
    expect(screen.getByText('1 de 3 posiciones correctas')).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(449));
    expect(screen.getByRole('button', { name: 'Quitar Carla de la posición 2' })).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(1));
    expect(screen.getByRole('button', { name: 'Posición 2 vacía' })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Posición 3 vacía' })).toBeInTheDocument();
    expect(tile('Carla')).toBeInTheDocument();
  });

  it('the keyboard stays on the check, locked, as a wrong order sends its words back; the message is said', () => {
    render(<WordOrderingBlock block={block({ showLetterCount: false })} />);
    place('Ana', 'Carla', 'Beto');
    verify().focus();
    fireEvent.click(verify());
    expect(screen.getByText('¡Revisa el orden!')).toHaveAttribute('role', 'status');
    const button = document.activeElement as HTMLElement;
    act(() => vi.advanceTimersByTime(450));
    expect(document.activeElement).toBe(button);
    expect(button).toHaveAccessibleName('Completa todas las posiciones para verificar');
    expectLocked(button);
  });

  it('a wrong count alone shows the count message, plays its prompt and keeps the word placed', () => {
    render(<WordOrderingBlock block={block({ correctOrder: ['Ana', 'Beto'], words: ['Ana', 'Beto'] })} />);
    place('Ana', 'Beto');
    fireEvent.change(count('Ana'), { target: { value: '3' } });
    fireEvent.change(count('Beto'), { target: { value: 'x5' } });
    expect(count('Beto')).toHaveValue('5');
    fireEvent.click(verify());
    expect(screen.getByText('¡Revisa el conteo de letras!')).toBeInTheDocument();
    expect(clips().at(-1)).toContain(VOICE_CHECK_LETTER_COUNT);
    expect(count('Beto').className).toContain('shake');
    act(() => vi.advanceTimersByTime(450));
    expect(screen.getByRole('button', { name: 'Quitar Beto de la posición 2' })).toBeInTheDocument();
    expect(count('Ana')).toHaveValue('3');
    expect(count('Ana')).toBeDisabled();
    fireEvent.change(count('Beto'), { target: { value: '04' } });
    expect(screen.queryByText('¡Revisa el conteo de letras!')).toBeNull();
    fireEvent.click(verify());
    expect(screen.getByRole('status')).toHaveTextContent('¡Ordenaste los nombres correctamente!');
    expect(clips().at(-1)).toContain(BOOKLET_FEEDBACK_WELL_DONE);
    expect(screen.queryByRole('button', { name: /Verificar/ })).toBeNull();
  });

  it('order and count errors together show only the order message and play only its prompt, then the hint clip', async () => {
    render(<WordOrderingBlock block={block({ correctOrder: ['Ana', 'Beto'], words: ['Beto', 'Ana', 'Dani'], hintAudioSrc: '/pista.mp3' })} />);
    place('Ana', 'Dani');
    fireEvent.change(count('Ana'), { target: { value: '9' } });
    fireEvent.click(verify());
    expect(screen.getByText('¡Revisa el orden!')).toBeInTheDocument();
    expect(screen.queryByText('¡Revisa el conteo de letras!')).toBeNull();
    expect(count('Ana').className).toContain('shake');
    expect(clips()).toEqual([expect.stringContaining(VOICE_CHECK_ORDER)]);
    await act(async () => {
      FakeAudio.created[0].dispatchEvent(new Event('ended'));
      await vi.advanceTimersByTimeAsync(0);
    });
    expect(clips().at(-1)).toContain('/pista.mp3');
  });

  it('the diagonal layout has no numbers nor count fields, and counts play no part', () => {
    render(<WordOrderingBlock block={block({ layout: 'diagonal', showLetterCount: true, correctOrder: ['Ana'], words: ['Ana', 'Beto'] })} />);
    expect(screen.getByRole('button', { name: 'Posición 1 vacía' })).toHaveTextContent('···');
    expect(screen.queryByRole('textbox')).toBeNull();
    place('Ana');
    fireEvent.click(verify());
    expect(screen.getByRole('status')).toBeInTheDocument();
  });

  it('two equal words give two tiles', () => {
    render(<WordOrderingBlock block={block({ correctOrder: ['Ana', 'Ana'], words: ['Ana', 'Ana'] })} />);
    expect(screen.getAllByRole('button', { name: 'Seleccionar Ana' })).toHaveLength(2);
    fireEvent.click(screen.getAllByRole('button', { name: 'Seleccionar Ana' })[0]);
    expect(screen.getAllByRole('button', { name: 'Seleccionar Ana' })).toHaveLength(1);
  });

  it('reset empties every position and clears the messages', () => {
    render(<WordOrderingBlock block={block({ showLetterCount: false })} />);
    place('Beto', 'Ana', 'Carla');
    fireEvent.click(verify());
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(screen.queryByText('¡Revisa el orden!')).toBeNull();
    expect(screen.getAllByRole('button', { name: /^Posición \d vacía$/ })).toHaveLength(3);
    expect(screen.getByText('0 de 3 posiciones correctas')).toBeInTheDocument();
  });

  it('the pending clean-up survives a reset and empties what stands in the wrong positions by then', () => {
    render(<WordOrderingBlock block={block({ showLetterCount: false })} />);
    place('Ana', 'Carla', 'Beto');
    fireEvent.click(verify());
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    place('Ana', 'Beto');
    act(() => vi.advanceTimersByTime(450));
    expect(screen.getByRole('button', { name: 'Quitar Ana de la posición 1' })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Posición 2 vacía' })).toBeInTheDocument();
    expect(tile('Beto')).toBeInTheDocument();
  });

  it('a tile speaks its clip when the pointer enters it, unless the narration plays', () => {
    render(<WordOrderingBlock block={block({ wordAudio: { Ana: '/ana.mp3' } })} />);
    fireEvent.mouseEnter(tile('Beto'));
    fireEvent.click(tile('Beto'));
    expect(clips()).toEqual([]);
    setNarrationPlaying(true);
    fireEvent.mouseEnter(tile('Ana'));
    expect(clips()).toEqual([]);
    setNarrationPlaying(false);
    fireEvent.mouseEnter(tile('Ana'));
    expect(clips()).toEqual([expect.stringContaining('/ana.mp3')]);
  });

  it('with the alphabet reference, same initials share a colour and the mascot button shows', () => {
    render(<WordOrderingBlock block={block({ showAlphabetReference: true, words: ['Ana', 'Beto', 'Alba', 'Carla'] })} />);
    const initial = (word: string) => within(tile(word)).getByText(word.charAt(0));
    expect(initial('Ana').className).toBe(initial('Alba').className);
    expect(initial('Ana').className).toContain('text-error-dark');
    expect(initial('Beto').className).toContain('text-blue-700');
    expect(screen.getByRole('button', { name: 'Ver abecedario de referencia' })).toBeInTheDocument();
  });

  it('shows the prompt with its listen button', () => {
    render(<WordOrderingBlock block={block({ prompt: 'Ordena  los nombres', promptAudioSrc: '/p.mp3' })} />);
    expect(screen.getByText('Ordena')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Escuchar instrucción' })).toBeInTheDocument();
  });

  it.each([
    ['letter counts asked', {}, () => count('Ana')],
    ['no letter counts', { showLetterCount: false }, () => verify()],
  ] as const)('the last word placed from the keyboard hands the focus on to what is left to do (%s), never to "Reiniciar"', (_what, fields, next) => {
    render(<WordOrderingBlock block={block({ words: ['Carla', 'Ana', 'Beto'], ...fields })} />);
    // Text buttons, whose words say-all says, pressed as <button>s are: Enter on its press, Space on its release.
    for (const [word, key] of [['Ana', 'Enter'], ['Beto', ' '], ['Carla', 'Enter']]) {
      const pressed = tile(word);
      expect(pressed).toHaveAttribute('tabindex', '0');
      pressed.focus();
      fireEvent.keyDown(pressed, { key });
      fireEvent.keyUp(pressed, { key });
    }
    expect(screen.queryByRole('button', { name: /^Seleccionar/ })).toBeNull();
    expect(document.activeElement).toBe(next());
  });

  it('tells what the letter boxes ask where they show, and draws no tile in the right answer\'s green', () => {
    const { unmount } = render(<WordOrderingBlock block={block()} />);
    expect(screen.getByText(COUNT_NOTE)).toBeInTheDocument();
    for (const word of ['Ana', 'Beto', 'Carla', 'Dani']) expect(tile(word).className).not.toMatch(/success/);
    unmount();
    for (const fields of [{ showLetterCount: false }, { layout: 'diagonal' }]) {
      const { unmount: again } = render(<WordOrderingBlock block={block(fields)} />);
      expect(screen.queryByText(COUNT_NOTE)).toBeNull();
      again();
    }
  });
});
