import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { asAudio, FakeAudio } from '../../shared/audio/fake-audio';
import { runFrame } from '../../shared/testing/fake-frames';
import { NO_PAGE_AUDIO, PageAudioContext } from '../../shared/audio/page-audio';
import { FEEDBACK_TRY_AGAIN } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { blockComponentFor } from '../block-renderer';
import type { RegistryEntry } from '../shared/block-types';
import { AlphabetFillGridBlock } from './alphabet-fill-grid-block';
import { counterWords } from '../../shared/testing/counter';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio({ frames: true });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const BLOCK: ContentBlock = {
  type: 'alphabet-fill-grid',
  prompt: 'Escribe cada letra',
  promptAudioSrc: '/instruccion.mp3',
  digraphsAudioSrc: '/digrafos.mp3',
  letters: [
    { display: 'A', expected: 'a', audioSrc: '/a.mp3' },
    { display: 'B', expected: 'b', audioSrc: '/b.mp3' },
    { display: 'Ch', expected: 'ch', isDigraph: true, audioSrc: '/ch.mp3' },
  ],
  successMessageAudioSrc: '/bravo.mp3',
};

const field = () => screen.getByLabelText('Campo de escritura para la letra seleccionada');
const card = (display: string) => screen.getByRole('button', { name: new RegExp(`^Letra ${display}(:|,|$)`) });
const clips = () => FakeAudio.created.map((a) => a.src);
const open = (display: string) => {
  fireEvent.click(card(display));
  act(() => vi.advanceTimersByTime(0));
};
const key = (k: string, shiftKey = false) => fireEvent.keyDown(field(), { key: k, shiftKey });
const wait = (ms: number) => act(() => vi.advanceTimersByTime(ms));
const counter = () => counterWords();

describe('AlphabetFillGridBlock', () => {
  it('shows the hidden field, the header, the prompt with its button, and both grids', () => {
    render(<AlphabetFillGridBlock block={BLOCK} />);
    const input = field();
    expect(input).toHaveAttribute('readonly');
    expect(input).toHaveAttribute('tabindex', '-1');
    expect(input).toHaveClass('sr-only');
    expect(counter()).toBe('0 de 3 letras completadas');
    expect(screen.getByText('Escribe cada letra')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Escuchar instrucción' })).toBeInTheDocument();
    expect(screen.getByText('Dígrafos tradicionales')).toBeInTheDocument();
    expect(card('A')).toHaveTextContent('A –');
    expect(card('A')).not.toHaveAttribute('aria-pressed');
    expect(card('A')).toHaveClass('bg-white', 'border-blk-border');
    expect(card('Ch')).toHaveClass('bg-blk-amber-50', 'border-blk-amber-600');
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('a click selects the card, which shows a cursor, and the field takes the focus on the next turn', () => {
    render(<AlphabetFillGridBlock block={BLOCK} />);
    fireEvent.click(card('B'));
    expect(card('B')).toHaveAccessibleName('Letra B, seleccionada');
    expect(card('B')).toHaveAttribute('aria-pressed', 'true');
    expect(card('B')).toHaveTextContent('B ▍');
    expect(field()).not.toHaveFocus();
    wait(0);
    expect(field()).toHaveFocus();
  });

  it('a right letter fills the card with its clip; 700 ms later the next open card is selected', () => {
    render(<AlphabetFillGridBlock block={BLOCK} />);
    open('A');
    key('A', true);
    expect(card('A')).toHaveAccessibleName('Letra A: a, completada correctamente');
    expect(card('A')).toHaveClass('bg-success-light', 'border-success', 'cursor-default');
    expect(clips()).toEqual(['/a.mp3']);
    expect(counter()).toBe('1 de 3 letras completadas');
    wait(699);
    expect(card('B')).toHaveAccessibleName('Letra B');
    wait(1);
    expect(card('B')).toHaveAccessibleName('Letra B, seleccionada');
    // A correct card no longer answers a click.
    fireEvent.click(card('A'));
    expect(card('B')).toHaveAccessibleName('Letra B, seleccionada');
  });

  it('a wrong entry turns red with the try-again clip, ignores keys, and opens again 500 ms later', () => {
    render(<AlphabetFillGridBlock block={BLOCK} />);
    open('Ch');
    key('x');
    expect(card('Ch')).toHaveTextContent('Ch x');
    key('h');
    expect(card('Ch')).toHaveClass('bg-error-light', 'border-error', 'animate-[shake_0.4s_ease-in-out]');
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN]);
    key('c');
    field().blur();
    wait(499);
    expect(card('Ch')).toHaveTextContent('Ch –');
    wait(1);
    expect(card('Ch')).toHaveAccessibleName('Letra Ch, seleccionada');
    expect(card('Ch')).toHaveTextContent('Ch ▍');
    expect(field()).toHaveFocus();
  });

  it('text left on a card stays on show until the card is selected again, which empties it', () => {
    render(<AlphabetFillGridBlock block={BLOCK} />);
    open('Ch');
    key('c');
    open('A');
    expect(card('Ch')).toHaveAccessibleName('Letra Ch: c');
    expect(card('Ch')).toHaveTextContent('Ch c');
    open('Ch');
    expect(card('Ch')).toHaveTextContent('Ch ▍');
  });

  it('completing the last letter plays the block\'s clip, shows the banner and leaves none selected 700 ms later', () => {
    render(<AlphabetFillGridBlock block={BLOCK} />);
    open('A');
    key('a');
    wait(700);
    key('b');
    wait(700);
    expect(card('Ch')).toHaveAccessibleName('Letra Ch, seleccionada');
    key('c');
    key('h');
    expect(clips()).toEqual(['/a.mp3', '/b.mp3', '/bravo.mp3']);
    expect(screen.getByText('¡Completado!')).toBeInTheDocument();
    expect(screen.getByRole('status')).toHaveTextContent('Completaste todas las letras del abecedario. ¡Excelente trabajo!');
    wait(700);
    key('x');
    expect(clips()).toHaveLength(3);
  });

  it('a change within the 700 ms starts the wait again, and selecting another card cancels it', () => {
    render(<AlphabetFillGridBlock block={BLOCK} />);
    open('A');
    key('a');
    wait(400);
    open('Ch');
    wait(1000);
    expect(card('Ch')).toHaveAccessibleName('Letra Ch, seleccionada');
    expect(card('B')).toHaveAccessibleName('Letra B');
  });

  it('Escape leaves no card selected, and typing does nothing until a card is clicked', () => {
    render(<AlphabetFillGridBlock block={BLOCK} />);
    open('Ch');
    key('c');
    key('Escape');
    expect(card('Ch')).toHaveAccessibleName('Letra Ch');
    expect(card('Ch')).toHaveTextContent('Ch –');
    key('a');
    expect(screen.queryByRole('button', { pressed: true })).toBeNull();
    expect(clips()).toEqual([]);
  });

  it('Tab and Shift+Tab move the selection, wrapping', () => {
    render(<AlphabetFillGridBlock block={BLOCK} />);
    open('Ch');
    key('Tab');
    expect(card('A')).toHaveAccessibleName('Letra A, seleccionada');
    key('Tab', true);
    expect(card('Ch')).toHaveAccessibleName('Letra Ch, seleccionada');
  });

  it('"Reiniciar" empties every card and selects none', () => {
    render(<AlphabetFillGridBlock block={BLOCK} />);
    open('A');
    key('a');
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(counter()).toBe('0 de 3 letras completadas');
    expect(card('A')).toHaveAccessibleName('Letra A');
    wait(1000);
    expect(screen.queryByRole('button', { pressed: true })).toBeNull();
  });

  describe('the prompt highlight', () => {
    const timestamps = [{ start: 0, end: 1 }, { start: 1, end: 2 }, { start: 2, end: 3 }];
    const narrated = (instructionTimestamps: typeof timestamps | undefined) => {
      const clip = new FakeAudio('/pagina.mp3');
      const view = render(
        <PageAudioContext.Provider value={{ ...NO_PAGE_AUDIO, instructionAudio: asAudio(clip) }}>
          <AlphabetFillGridBlock block={{ ...BLOCK, prompt: 'Escribe  cada\nletra' }} instructionTimestamps={instructionTimestamps} />
        </PageAudioContext.Provider>,
      );
      return { clip, view };
    };
    const lit = () => Array.from(document.querySelectorAll('.bg-blk-spoken')).map((e) => e.textContent);

    it('follows the page narration of the instruction, word by word', async () => {
      const { clip } = narrated(timestamps);
      expect(screen.getByText('cada').parentElement!.parentElement).toHaveTextContent('Escribe cada letra');
      await clip.play();
      clip.currentTime = 1.5;
      runFrame();
      expect(lit()).toEqual(['cada']);
      clip.finish();
      runFrame();
      expect(lit()).toEqual([]);
    });

    it('without timings the prompt is plain text', async () => {
      const { clip } = narrated(undefined);
      await clip.play();
      clip.currentTime = 1.5;
      runFrame();
      expect(lit()).toEqual([]);
      expect(screen.getByText('Escribe cada letra')).toBeInTheDocument();
    });
  });
});

describe('the record handed to the registry', () => {
  it('mounts without complaint', () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    render(<AlphabetFillGridBlock block={{ type: 'alphabet-fill-grid', letters: [{ display: 'A', expected: 'a' }, { display: 'Ch', expected: 'ch', isDigraph: true }] }} />);
    expect(errors).not.toHaveBeenCalled();
    errors.mockRestore();
    expect(screen.getAllByRole('button', { name: /^Letra / })).toHaveLength(2);
  });
  it('fits the dispatcher\'s table', () => {
    const table: Record<string, RegistryEntry> = { 'alphabet-fill-grid': AlphabetFillGridBlock };
    expect(blockComponentFor({ type: 'alphabet-fill-grid' }, table)).toBe(AlphabetFillGridBlock);
  });
});
