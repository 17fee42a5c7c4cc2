import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { setNarrationPlaying } from '../../shared/audio/audio-manager';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { runFrame } from '../../shared/testing/fake-frames';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { WordFinderBlock } from './word-finder-block';
import { expectLocked, expectUnlocked } from '../shared/test-locked';

beforeEach(() => {
  installBlockAudio({ frames: true });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const FINDER: ContentBlock = {
  type: 'word-finder',
  prompt: 'Busca en la lista.',
  listTitle: 'Lista del súper',
  listItems: ['pan', 'leche', 'plátano'],
  listItemAudioSrc: ['/pan.mp3', '/leche.mp3', '/platano.mp3'],
  clues: [
    { text: 'Se bebe', validAnswers: ['leche'], audioSrc: '/pista-1.mp3' },
    { text: 'Fruta amarilla', validAnswers: ['plátano'] },
  ],
  hint: 'Lee cada pista con calma.',
  hintAudioSrc: '/pista.mp3',
  successMessageAudioSrc: '/fin.mp3',
};
const clue = (text: string) => screen.getByRole('button', { name: new RegExp(`^${text}`) });
const word = (w: string) => screen.getByRole('button', { name: new RegExp(`^(Escuchar|Seleccionar) ${w}$`) });
const played = () => FakeAudio.created.map((a) => a.src);

describe('WordFinderBlock', () => {
  it('without a selected clue a list word speaks; while narration plays it stays silent', () => {
    render(<WordFinderBlock block={FINDER} />);
    expect(word('pan')).toHaveAccessibleName('Escuchar pan');
    fireEvent.click(word('pan'));
    setNarrationPlaying(true);
    fireEvent.click(word('leche'));
    expect(played()).toEqual(['/pan.mp3']);
  });

  it('selecting a clue speaks it, toggles and shows the placeholder; items ask to be selected', () => {
    render(<WordFinderBlock block={FINDER} />);
    fireEvent.click(clue('Se bebe'));
    expect(clue('Se bebe')).toHaveAttribute('aria-pressed', 'true');
    expect(screen.getByText('Toca una palabra de la lista…')).toBeInTheDocument();
    expect(word('pan')).toHaveAccessibleName('Seleccionar pan');
    fireEvent.click(clue('Fruta amarilla'));
    expect(clue('Se bebe')).toHaveAttribute('aria-pressed', 'false');
    fireEvent.click(clue('Fruta amarilla'));
    expect(clue('Fruta amarilla')).toHaveAttribute('aria-pressed', 'false');
    expect(played()).toEqual(['/pista-1.mp3']);
  });

  it('a wrong word shakes for 600 ms with every item locked, and the clue stays selected', () => {
    vi.useFakeTimers();
    render(<WordFinderBlock block={FINDER} />);
    fireEvent.click(clue('Se bebe'));
    fireEvent.click(word('pan'));
    expect(word('pan')).toHaveClass('animate-[shake_0.4s_ease-in-out]');
    expectLocked(word('leche'));
    expectLocked(word('pan'));
    expect(played().at(-1)).toBe(FEEDBACK_TRY_AGAIN);
    act(() => vi.advanceTimersByTime(600));
    expectUnlocked(word('leche'));
    expect(clue('Se bebe')).toHaveAttribute('aria-pressed', 'true');
  });

  it('right words fill the clues, strike through, bring the hint, and the last one completes', () => {
    render(<WordFinderBlock block={FINDER} />);
    fireEvent.click(clue('Se bebe'));
    fireEvent.click(word('leche'));
    expect(played().slice(-2)).toEqual([FEEDBACK_WELL_DONE, '/pista.mp3']);
    expectLocked(clue('Se bebe'));
    expectLocked(word('leche'));
    expect(word('leche')).toHaveClass('line-through');
    expect(screen.getByText('Lee cada pista con calma.')).toBeInTheDocument();
    expect(screen.getByText('1 de 2 pistas respondidas')).toBeInTheDocument();

    fireEvent.click(clue('Fruta amarilla'));
    fireEvent.click(word('plátano'));
    expect(played().at(-1)).toBe('/fin.mp3');
    expect(screen.queryByText('Lee cada pista con calma.')).toBeNull();
    expect(screen.getByText('¡Encontraste todas las palabras!')).toBeInTheDocument();
  });

  it('"Reiniciar" clears answers and selection', () => {
    render(<WordFinderBlock block={FINDER} />);
    fireEvent.click(clue('Se bebe'));
    fireEvent.click(word('leche'));
    fireEvent.click(clue('Fruta amarilla'));
    fireEvent.click(screen.getByRole('button', { name: /Reiniciar/ }));
    expectUnlocked(clue('Se bebe'));
    expect(clue('Fruta amarilla')).toHaveAttribute('aria-pressed', 'false');
    expect(word('leche')).not.toHaveClass('line-through');
    expect(screen.getByText('0 de 2 pistas respondidas')).toBeInTheDocument();
  });

  it('the list heading: cart, title, listen label and 14 binder holes', () => {
    render(<WordFinderBlock block={{ ...FINDER, listAudioSrc: '/lista.mp3' }} />);
    expect(screen.getByRole('button', { name: 'Escuchar Lista del súper' })).toBeInTheDocument();
    expect(screen.getAllByTestId('binder-hole')).toHaveLength(14);
  });

  it('while the list clip speaks item k, that item lights up unless it is used', () => {
    const timed = { ...FINDER, listAudioSrc: '/lista.mp3', listAudioTimestamps: [0, 1, 2].map((s) => ({ start: s, end: s + 0.8 })) };
    render(<WordFinderBlock block={timed} />);
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar Lista del súper' }));
    const list = FakeAudio.created.find((a) => a.src === '/lista.mp3')!;
    list.paused = false;
    list.currentTime = 1.2;
    runFrame();
    expect(word('leche')).toHaveClass('bg-blk-spoken');
    expect(word('pan')).not.toHaveClass('bg-blk-spoken');
  });

  it.each([
    ['absent', undefined, '¡Encontraste todas las palabras!'],
    ['empty', '', '¡Encontraste todas las palabras!'],
    ['given', '¡Lo lograste!', '¡Lo lograste!'],
  ])('no clues: zero of zero, completed, banner at once, no hint (message %s)', (_name, successMessage, shown) => {
    render(<WordFinderBlock block={{ ...FINDER, clues: [], successMessage }} />);
    expect(screen.getByText('¡Completado!')).toBeInTheDocument();
    expect(screen.getByText(shown)).toBeInTheDocument();
    expect(screen.queryByText('Lee cada pista con calma.')).toBeNull();
  });
});
