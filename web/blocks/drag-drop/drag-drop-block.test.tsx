import { act, fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio, flush } from '../../shared/audio/fake-audio';
import { VOICE_TRY_AGAIN } from '../../shared/widgets/audio-paths';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { blockComponentFor } from '../block-renderer';
import type { RegistryEntry } from '../shared/block-types';
import { DragDropBlock } from './drag-drop-block';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio();
  // A fixed draw: ["s", "o", "l"] shuffles to o, l, s every time.
  vi.spyOn(Math, 'random').mockReturnValue(0);
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const SOL: ContentBlock = {
  type: 'drag-drop',
  prompt: 'Ordena las letras',
  items: ['s', 'o', 'l'],
  correctOrder: ['s', 'o', 'l'],
  hint: 'Empieza por la s',
  hintAudioSrc: '/pista.mp3',
};

const clips = () => FakeAudio.created.map((a) => a.src);
const pool = () => screen.queryAllByRole('button', { name: /^Seleccionar / }).map((b) => b.textContent);
const strip = () => screen.queryAllByRole('button', { name: /^Quitar / }).map((b) => b.textContent);
const select = (text: string, which = 0) => fireEvent.click(screen.getAllByRole('button', { name: `Seleccionar ${text}` })[which]);
const place = (...texts: string[]) => texts.forEach((t) => select(t));
const button = (name: string) => screen.queryByRole('button', { name });
const stripBox = () => screen.getAllByRole('button', { name: /^Quitar / })[0].parentElement!;

describe('DragDropBlock', () => {
  it('shows the prompt, the empty strip and the shuffled pool; nothing to check yet', () => {
    render(<DragDropBlock block={SOL} />);
    expect(screen.getByText('Ordena las letras')).toHaveClass('text-sm', 'font-semibold');
    expect(screen.getByText('Toca las letras de abajo para colocarlas aquí')).toBeInTheDocument();
    expect(pool()).toEqual(['o', 'l', 's']);
    expect(screen.getByRole('button', { name: 'Seleccionar o' })).toHaveClass('h-14', 'w-14', 'bg-success-light');
    expect(button('Verificar')).toBeNull();
    expect(button('Reiniciar')).toBeNull();
  });

  it('a tap moves a pool tile to the end of the strip and a strip tile back to the end of the pool', () => {
    render(<DragDropBlock block={SOL} />);
    place('l', 'o');
    expect(strip()).toEqual(['l', 'o']);
    expect(pool()).toEqual(['s']);
    expect(screen.queryByText('Toca las letras de abajo para colocarlas aquí')).toBeNull();
    expect(button('Reiniciar')).toBeInTheDocument();
    expect(button('Verificar')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Quitar l' }));
    expect(strip()).toEqual(['o']);
    expect(pool()).toEqual(['s', 'l']);
  });

  it('"Verificar" comes once every tile is placed; a right order turns green, plays nothing and holds', () => {
    render(<DragDropBlock block={SOL} />);
    place('s', 'o', 'l');
    expect(button('Reiniciar')).toBeNull();
    fireEvent.click(button('Verificar')!);
    expect(screen.getByRole('status')).toHaveTextContent('¡Muy bien! Orden correcto 🎉');
    expect(stripBox()).toHaveClass('border-success', 'bg-success-light');
    expect(screen.getByRole('button', { name: 'Quitar s' })).toHaveClass('border-success', 'text-success-dark');
    expect(clips()).toEqual([]);
    fireEvent.click(screen.getByRole('button', { name: 'Quitar s' }));
    act(() => vi.advanceTimersByTime(5000));
    expect(strip()).toEqual(['s', 'o', 'l']);
    expect(button('Verificar')).toBeNull();
    fireEvent.click(button('Intentar de nuevo')!);
    expect(strip()).toEqual([]);
    expect(pool()).toEqual(['o', 'l', 's']);
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('a wrong order turns red with the try-again prompt, ignores taps, and goes back reshuffled 1200 ms later', () => {
    render(<DragDropBlock block={SOL} />);
    place('o', 'l', 's');
    fireEvent.click(button('Verificar')!);
    expect(screen.getByRole('status')).toHaveTextContent('¡Inténtalo de nuevo!');
    expect(stripBox()).toHaveClass('border-error', 'bg-error-light');
    expect(screen.getByRole('button', { name: 'Quitar o' })).toHaveClass('border-error', 'text-error-dark');
    expect(clips()).toEqual([VOICE_TRY_AGAIN]);
    expect(button('Reiniciar')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Quitar o' }));
    act(() => vi.advanceTimersByTime(1199));
    expect(strip()).toEqual(['o', 'l', 's']);
    act(() => vi.advanceTimersByTime(1));
    expect(strip()).toEqual([]);
    expect(pool()).toEqual(['o', 'l', 's']);
    expect(screen.queryByRole('status')).toBeNull();
    expect(screen.queryByText('Empieza por la s')).toBeNull();
  });

  it('from the second failed check on, the prompt is followed by the hint clip and the hint text stands', async () => {
    render(<DragDropBlock block={SOL} />);
    const fail = () => {
      place('o', 'l', 's');
      fireEvent.click(button('Verificar')!);
    };
    fail();
    act(() => vi.advanceTimersByTime(1200));
    fail();
    expect(clips()).toEqual([VOICE_TRY_AGAIN, VOICE_TRY_AGAIN]);
    // The hint text waits for the return to idle.
    expect(screen.queryByText('Empieza por la s')).toBeNull();
    FakeAudio.created[1].finish();
    await act(flush);
    expect(clips()).toEqual([VOICE_TRY_AGAIN, VOICE_TRY_AGAIN, '/pista.mp3']);
    act(() => vi.advanceTimersByTime(1200));
    expect(screen.getByText('Empieza por la s')).toHaveClass('italic');
    // Said as it appears, not only shown.
    expect(screen.getByRole('status')).toHaveTextContent('Empieza por la s');
    FakeAudio.created[2].finish();
    await act(flush);
    expect(clips()).toHaveLength(3);
    fail();
    FakeAudio.created[3].finish();
    await act(flush);
    expect(clips().slice(3)).toEqual([VOICE_TRY_AGAIN, '/pista.mp3']);
  });

  it.each([
    ['a hint without its clip shows after two misses, with the prompt alone', { hintAudioSrc: undefined }, true],
    ['a hint clip without its text never plays', { hint: undefined }, false],
  ])('%s', async (_name, change, shown) => {
    render(<DragDropBlock block={{ ...SOL, ...change }} />);
    for (let i = 0; i < 2; i++) {
      place('o', 'l', 's');
      fireEvent.click(button('Verificar')!);
      FakeAudio.created.at(-1)!.finish();
      await act(flush);
      act(() => vi.advanceTimersByTime(1200));
    }
    expect(clips()).toEqual([VOICE_TRY_AGAIN, VOICE_TRY_AGAIN]);
    expect(screen.queryByText('Empieza por la s') !== null).toBe(shown);
  });

  it('"Reiniciar" after a miss hides the hint, and the cancelled return to idle never reshuffles the new round', () => {
    render(<DragDropBlock block={{ ...SOL, hintAudioSrc: undefined }} />);
    for (let i = 0; i < 2; i++) {
      place('o', 'l', 's');
      fireEvent.click(button('Verificar')!);
      act(() => vi.advanceTimersByTime(1200));
    }
    expect(screen.getByText('Empieza por la s')).toBeInTheDocument();
    place('o', 'l', 's');
    fireEvent.click(button('Verificar')!);
    fireEvent.click(button('Reiniciar')!);
    expect(strip()).toEqual([]);
    place('s');
    act(() => vi.advanceTimersByTime(2000));
    expect(strip()).toEqual(['s']);
    expect(screen.queryByText('Empieza por la s')).toBeNull();
  });

  it('two tiles with the same text: either may go first, the check compares texts', () => {
    render(<DragDropBlock block={{ type: 'drag-drop', items: ['ca', 'sa', 'ca'], correctOrder: ['ca', 'sa', 'ca'] }} />);
    expect(pool()).toEqual(['sa', 'ca', 'ca']);
    select('ca', 1);
    select('sa');
    select('ca');
    expect(strip()).toEqual(['ca', 'sa', 'ca']);
    fireEvent.click(button('Verificar')!);
    expect(screen.getByRole('status')).toHaveTextContent('Orden correcto');
  });

  it('an expected list of another length keeps failing', () => {
    render(<DragDropBlock block={{ ...SOL, correctOrder: ['s', 'o'] }} />);
    place('s', 'o', 'l');
    fireEvent.click(button('Verificar')!);
    expect(screen.getByRole('status')).toHaveTextContent('¡Inténtalo de nuevo!');
  });

  it('works from the keyboard: each tile is a button, and the focus stays in the list it left', async () => {
    vi.useRealTimers();
    const user = userEvent.setup();
    render(<DragDropBlock block={SOL} />);
    screen.getByRole('button', { name: 'Seleccionar o' }).focus();
    await user.keyboard('{Enter}');
    expect(strip()).toEqual(['o']);
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Seleccionar l' }));
    await user.keyboard(' ');
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Seleccionar s' }));
    await user.keyboard('{Enter}');
    expect(strip()).toEqual(['o', 'l', 's']);
    // The pool is empty: the focus moves to the first action.
    expect(document.activeElement).toBe(button('Verificar'));
  });

  it('a right order checked from the keys leaves the keyboard on its verdict, not on "Intentar de nuevo"', () => {
    render(<div data-block-type=""><DragDropBlock block={SOL} /></div>);
    place('s', 'o', 'l');
    const check = button('Verificar')!;
    check.focus();
    fireEvent.click(check);
    expect(document.activeElement).toHaveTextContent('¡Muy bien! Orden correcto');
    expect(document.activeElement).not.toBe(button('Intentar de nuevo'));
  });

  it('a new list of items empties the strip and shuffles the new tiles into the pool', () => {
    const { rerender } = render(<DragDropBlock block={SOL} />);
    place('s');
    rerender(<DragDropBlock block={{ ...SOL, items: ['m', 'a'], correctOrder: ['m', 'a'] }} />);
    expect(strip()).toEqual([]);
    expect(pool()).toEqual(['a', 'm']);
  });

  it('leaving the page cancels the pending return to idle', () => {
    const { unmount } = render(<DragDropBlock block={SOL} />);
    place('o', 'l', 's');
    fireEvent.click(button('Verificar')!);
    unmount();
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe('the record handed to the registry', () => {
  it('mounts without complaint', () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    render(<DragDropBlock block={{ type: 'drag-drop', prompt: 'Ordena', items: ['o', 's'], correctOrder: ['o', 's'] }} />);
    expect(errors).not.toHaveBeenCalled();
    expect(pool()).toHaveLength(2);
  });
  it('fits the dispatcher\'s table', () => {
    const table: Record<string, RegistryEntry> = { 'drag-drop': DragDropBlock };
    expect(blockComponentFor({ type: 'drag-drop' }, table)).toBe(DragDropBlock);
  });
});
