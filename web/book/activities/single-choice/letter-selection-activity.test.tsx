// The letter-selection activity, and with it the answer cycle that the three
// single-choice types share.
import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { BookActivity } from '../../../data/document-types';
import { FakeAudio, flush, installFakeAudio } from '../../../shared/audio/fake-audio';
import type { BookActivityComponentProps } from '../framework/types';
import { LetterSelectionActivity } from './letter-selection-activity';
import { liveRegion } from '../../../shared/testing/live-region';

const letterActivity = (id: number, extra: Partial<BookActivity> = {}, content: Record<string, unknown> = {}) =>
  ({
    id,
    type: 'letter_selection',
    title: `Letras ${id}`,
    content: {
      instructions: 'Toca la letra.',
      targetWord: 'pato',
      characterImage: 'pato.png',
      letters: ['p', 'm', 's'],
      correctAnswer: 'p',
      ...content,
    },
    audioSegments: [],
    interactiveAudios: { targetWord: 'word.mp3', letters: { p: 'p.mp3', m: 'm.mp3' } },
    interactiveVideos: {
      instructions: 'instr.webm',
      feedback: { correct: 'right.webm', incorrect: 'wrong.webm' },
      targetWord: 'word.webm',
      letters: { p: 'p.webm', m: 'm.webm' },
    },
    feedbackAudios: { correct: 'bien.mp3', incorrect: 'mal.mp3' },
    ...extra,
  }) as BookActivity;

function props(activity: BookActivity, extra: Partial<BookActivityComponentProps> = {}): BookActivityComponentProps {
  return {
    activity,
    currentPage: 0,
    totalPages: 3,
    activitiesIndexPage: -1,
    onChangePage: vi.fn(),
    activityNarrationOn: true,
    ...extra,
  };
}

const letter = (name: string) => screen.getAllByRole('button', { name });
const sources = () => FakeAudio.created.map((audio) => audio.src);
const videoSrc = () => document.querySelector('video')?.getAttribute('src') ?? null;

let videoPlays: string[];
beforeEach(() => {
  vi.useFakeTimers();
  installFakeAudio();
  videoPlays = [];
  vi.spyOn(HTMLMediaElement.prototype, 'play').mockImplementation(function (this: HTMLMediaElement) {
    videoPlays.push(this.getAttribute('src') ?? '');
    return Promise.resolve();
  });
  vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe('LetterSelectionActivity', () => {
  it('shows the word, the picture and one button per letter in order', () => {
    render(<LetterSelectionActivity {...props(letterActivity(1))} />);
    expect(screen.getByTestId('word-card')).toHaveTextContent('pato');
    expect(screen.getByRole('img', { name: 'Dibujo de pato' })).toHaveAttribute('src', 'pato.png');
    const buttons = ['p', 'm', 's'].map((name) => letter(name)[0]);
    expect(buttons.map((b) => b.textContent)).toEqual(['p', 'm', 's']);
    expect(buttons[0].style.backgroundColor).toBe('var(--color-book-blue-fill)');
    expect(buttons[0].style.color).toBe('var(--color-book-blue-ink)');
  });

  it('leaves the picture out when the record has none', () => {
    render(<LetterSelectionActivity {...props(letterActivity(1, {}, { characterImage: undefined }))} />);
    expect(screen.queryByRole('img', { name: /^Dibujo/ })).toBeNull();
  });

  it('answers on the first click only, reporting once with the letter', () => {
    const onComplete = vi.fn();
    render(<LetterSelectionActivity {...props(letterActivity(1), { onComplete })} />);
    fireEvent.click(letter('p')[0]);
    expect(liveRegion()).toHaveTextContent('¡Muy bien!');
    fireEvent.click(letter('m')[0]);
    expect(onComplete).toHaveBeenCalledTimes(1);
    expect(onComplete).toHaveBeenCalledWith(true, 'p');
    expect(letter('m')[0]).toBeDisabled();
    expect(letter('p')[0].style).toMatchObject({ backgroundColor: 'var(--color-book-green-700)', borderColor: 'var(--color-book-green-800)', color: 'var(--color-book-on-deep)' });
  });

  it('turns a wrong letter red and keeps the right one grey', () => {
    const onComplete = vi.fn();
    render(<LetterSelectionActivity {...props(letterActivity(1), { onComplete })} />);
    fireEvent.click(letter('s')[0]);
    expect(liveRegion()).toHaveTextContent('¡Intenta de nuevo!');
    expect(onComplete).toHaveBeenCalledWith(false, 's');
    expect(letter('s')[0].style).toMatchObject({ backgroundColor: 'var(--color-book-red-600)', borderColor: 'var(--color-book-red-700)', color: 'var(--color-book-on-deep)' });
    for (const name of ['p', 'm']) {
      expect(letter(name)[0].style.backgroundColor).toBe('var(--color-book-surface-dim)');
      expect(letter(name)[0].style.color).toBe('var(--color-book-ink-soft)');
    }
  });

  it('lights two equal letters together', () => {
    render(<LetterSelectionActivity {...props(letterActivity(1, {}, { letters: ['a', 'p', 'a'], correctAnswer: 'p' }))} />);
    fireEvent.click(letter('a')[1]);
    expect(letter('a').map((b) => b.dataset.look)).toEqual(['wrong', 'wrong']);
    expect(letter('p')[0].dataset.look).toBe('dimmed');
  });

  it('compares letters exactly and makes every answer wrong when none matches', () => {
    render(<LetterSelectionActivity {...props(letterActivity(1, {}, { letters: ['P', 'á'], correctAnswer: 'p' }))} />);
    fireEvent.click(letter('P')[0]);
    expect(liveRegion()).toHaveTextContent('¡Intenta de nuevo!');
    fireEvent.click(screen.getByRole('button', { name: 'Reintentar' }));
    fireEvent.click(letter('á')[0]);
    expect(liveRegion()).toHaveTextContent('¡Intenta de nuevo!');
  });

  it('plays the verdict sound 300 ms after the answer, and a retry does not cancel it', async () => {
    render(<LetterSelectionActivity {...props(letterActivity(1))} />);
    act(() => vi.advanceTimersByTime(400)); // the frame's spoken title
    FakeAudio.created = [];
    fireEvent.click(letter('m')[0]);
    fireEvent.click(screen.getByRole('button', { name: 'Reintentar' }));
    expect(liveRegion()).toBeEmptyDOMElement();
    expect(letter('m')[0]).toBeEnabled();
    act(() => vi.advanceTimersByTime(299));
    expect(sources()).toEqual([]);
    act(() => vi.advanceTimersByTime(1));
    await flush();
    expect(sources()).toEqual(['mal.mp3']);
  });

  it('answers again after "Reintentar" and reports each answer', () => {
    const onComplete = vi.fn();
    render(<LetterSelectionActivity {...props(letterActivity(1), { onComplete })} />);
    fireEvent.click(letter('s')[0]);
    fireEvent.click(screen.getByRole('button', { name: 'Reintentar' }));
    expect(letter('s')[0].dataset.look).toBe('open');
    fireEvent.click(letter('p')[0]);
    expect(onComplete.mock.calls).toEqual([
      [false, 's'],
      [true, 'p'],
    ]);
  });

  it('with narration off plays no pointer clip but still the verdict sound', async () => {
    render(<LetterSelectionActivity {...props(letterActivity(1), { activityNarrationOn: false })} />);
    fireEvent.mouseEnter(screen.getByTestId('word-card'));
    fireEvent.mouseEnter(letter('p')[0]);
    act(() => vi.advanceTimersByTime(400));
    expect(sources()).toEqual([]);
    fireEvent.click(letter('p')[0]);
    act(() => vi.advanceTimersByTime(300));
    await flush();
    expect(sources()).toEqual(['bien.mp3']);
  });

  it('plays the clips of the word, the picture and each letter on one player', async () => {
    render(<LetterSelectionActivity {...props(letterActivity(1))} />);
    fireEvent.mouseEnter(screen.getByTestId('word-card'));
    fireEvent.mouseEnter(screen.getByRole('img', { name: 'Dibujo de pato' }));
    fireEvent.mouseEnter(letter('m')[0]);
    fireEvent.mouseEnter(letter('s')[0]); // no clip
    await flush();
    expect(FakeAudio.created).toHaveLength(1);
    expect(FakeAudio.created[0].playCalls).toBe(3);
    expect(FakeAudio.created[0].src).toBe('m.mp3');
  });

  it('shows no sign clip while sign language is off, and the letter clip once it is on', async () => {
    render(<LetterSelectionActivity {...props(letterActivity(1))} />);
    fireEvent.mouseEnter(letter('p')[0]);
    fireEvent.click(letter('p')[0]);
    act(() => vi.advanceTimersByTime(300));
    expect(videoSrc()).toBeNull();
    expect(videoPlays).toEqual([]);

    fireEvent.click(screen.getByRole('button', { name: 'Reintentar' }));
    fireEvent.click(screen.getByRole('button', { name: 'Activar LSE' }));
    expect(videoSrc()).toBe('instr.webm');
    fireEvent.mouseEnter(letter('m')[0]);
    expect(videoSrc()).toBe('m.webm');
    fireEvent.mouseEnter(screen.getByTestId('word-card'));
    expect(videoSrc()).toBe('word.webm');
    expect(videoPlays).toEqual(['instr.webm', 'm.webm', 'word.webm']);
  });

  it('plays the verdict sign clip 300 ms after an answer while sign language is on', () => {
    render(<LetterSelectionActivity {...props(letterActivity(1))} />);
    fireEvent.click(screen.getByRole('button', { name: 'Activar LSE' }));
    fireEvent.click(letter('m')[0]);
    expect(videoSrc()).toBe('instr.webm');
    act(() => vi.advanceTimersByTime(300));
    expect(videoSrc()).toBe('wrong.webm');
  });

  it('clears the verdict and the choice when the next activity of the same type comes', () => {
    const onComplete = vi.fn();
    const { rerender } = render(<LetterSelectionActivity {...props(letterActivity(1), { onComplete })} />);
    fireEvent.click(letter('p')[0]);
    rerender(
      <LetterSelectionActivity
        {...props(letterActivity(2, {}, { targetWord: 'sapo', correctAnswer: 's' }), { onComplete, currentPage: 1 })}
      />,
    );
    expect(liveRegion()).toBeEmptyDOMElement();
    expect(screen.getByTestId('word-card')).toHaveTextContent('sapo');
    expect(letter('p')[0]).toBeEnabled();
    expect(letter('p')[0].dataset.look).toBe('open');
    fireEvent.click(letter('s')[0]);
    expect(onComplete).toHaveBeenLastCalledWith(true, 's');
  });

  it('"Salir" asks for the index position the screen gives', () => {
    const onChangePage = vi.fn();
    render(<LetterSelectionActivity {...props(letterActivity(1), { onChangePage, currentPage: 1 })} />);
    fireEvent.click(screen.getByRole('button', { name: 'Salir' }));
    expect(onChangePage).toHaveBeenCalledWith(-1);
  });

  it('shows a record without letters with no buttons and says so on the console', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    render(<LetterSelectionActivity {...props(letterActivity(7, {}, { letters: undefined }))} />);
    expect(screen.queryByRole('button', { name: 'p' })).toBeNull();
    expect(warn).toHaveBeenCalledWith('[activities] activity 7 has no "letters" list');
  });
});
