import { act, fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, onTestFinished, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { setNarrationPlaying } from '../../shared/audio/audio-manager';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';
import { runFrame } from '../../shared/testing/fake-frames';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { CrosswordBlock } from './crossword-block';
import { counterWords } from '../../shared/testing/counter';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio({ frames: true });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

// Key word "SOL": SAL (S fixed at 0), ROSA (O at 1), "L" alone; one row without a picture.
const BLOCK: ContentBlock = {
  type: 'crossword',
  prompt: 'Escribe el nombre de cada dibujo.',
  clues: [
    { word: 'sal', intersectIndex: 0, imageSrc: '/img/sal.png', audioSrc: '/a/sal.mp3', clueText: 'Se pone en la comida.' },
    { word: 'rosa', intersectIndex: 1, imageSrc: '/img/rosa.png', imageAlt: 'Una flor' },
    { word: 'l', intersectIndex: 0 },
    { word: 'té', intersectIndex: 1, clueText: 'Se bebe caliente.' },
  ],
};

const rowCells = (container: HTMLElement, row: number) => [...container.querySelectorAll(`[data-row="${row}"] input`)] as HTMLInputElement[];
const played = () => FakeAudio.created.map((a) => a.src);
const tick = (ms: number) => act(() => vi.advanceTimersByTime(ms));
const progress = () => counterWords();
const type = (field: HTMLInputElement, text: string) => fireEvent.change(field, { target: { value: text } });

describe('CrosswordBlock', () => {
  it('aligns the fixed letters in the key column and labels pictures, cells and clues', () => {
    const { container } = render(<CrosswordBlock block={BLOCK} />);
    const spacers = [0, 1, 2, 3].map((r) => container.querySelectorAll(`[data-row="${r}"] [data-spacer]`).length);
    expect(spacers).toEqual([1, 0, 1, 0]);
    expect(screen.getAllByLabelText(/^Letra fija/).map((c) => c.textContent)).toEqual(['S', 'O', 'L', 'É']);
    expect(rowCells(container, 1).map((c) => c.getAttribute('aria-label'))).toEqual([
      'Letra 1 de la palabra 2',
      'Letra 3 de la palabra 2',
      'Letra 4 de la palabra 2',
    ]);
    expect(rowCells(container, 2)).toHaveLength(0);
    expect(screen.getByRole('button', { name: 'Escuchar sal' })).toBeEnabled();
    expect(screen.getByRole('button', { name: 'Una flor' })).toBeDisabled();
    expect(screen.getByAltText('Una flor')).toBeInTheDocument();
    expect(progress()).toBe('0 de 3 palabras completadas');
    expect(screen.getByText('Pistas:')).toBeInTheDocument();
    expect(screen.getAllByRole('listitem').map((li) => li.textContent)).toEqual(['Se pone en la comida.', 'Se bebe caliente.']);
  });

  it('a right letter shows the word\'s letter, praises and moves onwards in the same update', () => {
    const { container } = render(<CrosswordBlock block={BLOCK} />);
    const [a, l] = rowCells(container, 0);
    type(a, 'á');
    expect(a).toHaveValue('A');
    expect(a).toHaveAttribute('data-status', 'correct');
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    expect(document.activeElement).toBe(l);
    type(l, 'l');
    expect(document.activeElement).toBe(rowCells(container, 1)[0]);
    expect(progress()).toBe('1 de 3 palabras completadas');
  });

  it('keys typed in one quick run each land in the cell after the last right one', async () => {
    vi.useRealTimers();
    const user = userEvent.setup();
    const { container } = render(<CrosswordBlock block={BLOCK} />);
    act(() => rowCells(container, 0)[0].focus());
    await user.keyboard('alrsat');
    expect([0, 1, 3].flatMap((row) => rowCells(container, row).map((c) => c.value)).join('')).toBe('ALRSAT');
    expect(progress()).toBe('3 de 3 palabras completadas');
  });

  it('a wrong letter shakes, tries again and is emptied after 500 ms; a right one typed meanwhile stays', () => {
    const { container } = render(<CrosswordBlock block={BLOCK} />);
    const [r, s] = rowCells(container, 1);
    type(r, 'x');
    expect(r).toHaveValue('X');
    expect(r).toHaveClass('animate-[shake_0.4s_ease-in-out]');
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
    tick(500);
    expect(r).toHaveValue('');
    expect(r).toHaveAttribute('data-status', 'idle');
    type(s, 'z');
    type(s, 'zs');
    tick(500);
    expect(s).toHaveValue('S');
    expect(s).toHaveAttribute('data-status', 'correct');
  });

  it('a wrong letter\'s words, drawn under the audio bar, are scrolled into sight; words already in sight stay put', () => {
    // The page's scrolling area shows 0-600 px, and keeps its last 112 px for the audio bar over it.
    const area = document.createElement('div');
    area.style.overflowY = 'auto';
    area.style.scrollPaddingBottom = '112px';
    Object.defineProperty(area, 'clientHeight', { value: 600 });
    Object.defineProperty(area, 'clientWidth', { value: 800 });
    area.getBoundingClientRect = () => DOMRect.fromRect({ x: 0, y: 0, width: 800, height: 600 });
    document.body.append(area);
    const { container } = render(<CrosswordBlock block={BLOCK} />, { container: area });
    const scrolled = vi.fn();
    const kept = Element.prototype.scrollIntoView;
    Element.prototype.scrollIntoView = scrolled;
    onTestFinished(() => {
      Element.prototype.scrollIntoView = kept;
      area.remove();
    });
    const [r, s] = rowCells(container, 1);
    const place = (top: number) => () => DOMRect.fromRect({ x: 100, y: top, width: 400, height: 50 });
    r.getBoundingClientRect = place(300);
    act(() => r.focus());
    type(r, 'x');
    const line = container.querySelector<HTMLElement>('[data-verdict="wrong"]')!;
    line.getBoundingClientRect = place(520);
    runFrame();
    expect(scrolled.mock.contexts).toEqual([line]);
    expect(scrolled).toHaveBeenCalledWith({ block: 'nearest', inline: 'nearest' });
    // In sight, nothing moves.
    scrolled.mockClear();
    type(s, 'x');
    container.querySelector<HTMLElement>('[data-verdict="wrong"]')!.getBoundingClientRect = place(400);
    runFrame();
    expect(scrolled).not.toHaveBeenCalled();
  });

  it('Backspace clears a wrong cell at once and leaves a correct one', () => {
    const { container } = render(<CrosswordBlock block={BLOCK} />);
    const [a, l] = rowCells(container, 0);
    type(a, 'a');
    type(l, 'x');
    fireEvent.keyDown(l, { key: 'Backspace' });
    expect(l).toHaveValue('');
    expect(l).toHaveAttribute('data-status', 'idle');
    fireEvent.keyDown(a, { key: 'Backspace' });
    expect(a).toHaveValue('A');
    expect(played()).toEqual([FEEDBACK_WELL_DONE, FEEDBACK_TRY_AGAIN]);
  });

  it.each([
    ['with its own clip', { successMessageAudioSrc: '/a/fin.mp3', successMessage: 'Lo lograste.' }, '/a/fin.mp3', 'Lo lograste.'],
    ['without one', {}, FEEDBACK_WELL_DONE, '¡Resolviste el crucigrama!'],
  ])('the letter that finishes the crossword %s', (_name, extra, clip, message) => {
    const { container } = render(<CrosswordBlock block={{ ...BLOCK, ...extra }} />);
    ['a', 'l'].forEach((t, i) => type(rowCells(container, 0)[i], t));
    ['r', 's', 'a'].forEach((t, i) => type(rowCells(container, 1)[i], t));
    expect(screen.queryByRole('status')).toBeNull();
    type(rowCells(container, 3)[0], 't');
    expect(played().slice(-1)).toEqual([clip]);
    expect(played().slice(0, -1).every((c) => c === FEEDBACK_WELL_DONE)).toBe(true);
    expect(screen.getByRole('status')).toHaveTextContent(message);
  });

  it('a picture plays its word only while the page narration is idle', () => {
    render(<CrosswordBlock block={BLOCK} />);
    setNarrationPlaying(true);
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar sal' }));
    expect(played()).toEqual([]);
    setNarrationPlaying(false);
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar sal' }));
    expect(played()).toEqual(['/a/sal.mp3']);
  });

  it('"Reiniciar" empties every cell and focuses the first input cell at once', () => {
    const { container } = render(<CrosswordBlock block={BLOCK} />);
    type(rowCells(container, 0)[0], 'a');
    type(rowCells(container, 1)[0], 'x');
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(container.querySelectorAll('input[data-status="idle"]')).toHaveLength(6);
    expect([...container.querySelectorAll('input')].every((i) => i.value === '')).toBe(true);
    expect(document.activeElement).toBe(rowCells(container, 0)[0]);
  });

  it('only one-letter clues: 0 of 0, no clue box, the banner at once; malformed records do not fail', () => {
    render(<CrosswordBlock block={{ type: 'crossword', clues: [{ word: 'a', intersectIndex: 0 }] }} />);
    expect(progress()).toBe('0 de 0 palabras completadas');
    expect(screen.queryByText('Pistas:')).toBeNull();
    expect(screen.getByRole('status')).toBeInTheDocument();
    render(<CrosswordBlock block={{ type: 'crossword', clues: [{ word: 7 }, null] }} />);
    render(<CrosswordBlock block={{ type: 'crossword' }} />);
  });
});
