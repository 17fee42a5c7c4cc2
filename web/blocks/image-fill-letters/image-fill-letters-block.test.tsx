import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { setNarrationPlaying } from '../../shared/audio/audio-manager';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { ImageFillLettersBlock } from './image-fill-letters-block';
import { expectLocked } from '../shared/test-locked';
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
  type: 'image-fill-letters',
  prompt: 'Completa las palabras.',
  items: [
    { template: 'p_l_ta', answers: ['e', 'o'], imageSrc: '/pelota.png', imageAlt: 'pelota', audioSrc: '/pelota.mp3' },
    { template: '_ano', answers: ['M'], imageSrc: '/mano.png' },
  ],
};
const fields = () => screen.getAllByRole('textbox') as HTMLInputElement[];
const typeInto = (i: number, value: string) => fireEvent.change(fields()[i], { target: { value } });
const played = () => FakeAudio.created.map((a) => a.src);
const progress = () => counterWords();
const tick = (ms = 0) => act(() => vi.advanceTimersByTime(ms));

describe('ImageFillLettersBlock', () => {
  it('draws the counter, the prompt, one field per gap named by its place in the word, and the picture buttons', () => {
    render(<ImageFillLettersBlock block={BLOCK} />);
    expect(progress()).toBe('0 de 3 letras completadas');
    expect(screen.getByText('Completa las palabras.')).toBeInTheDocument();
    expect(fields().map((f) => f.getAttribute('aria-label'))).toEqual(['Letra 2 de p_l_ta', 'Letra 4 de p_l_ta', 'Letra 1 de _ano']);
    expect(fields()[0]).toHaveAttribute('maxlength', '1');
    expect(screen.getByRole('button', { name: 'Escuchar pelota' })).toBeEnabled();
    expect(screen.getByRole('button', { name: '' })).toBeDisabled();
    expect(screen.getByRole('img', { name: 'pelota' })).toHaveAttribute('src', '/pelota.png');
  });

  it('a right letter locks in lower case, praises, and moves the focus on next turn, across words', () => {
    render(<ImageFillLettersBlock block={BLOCK} />);
    fields()[0].focus();
    typeInto(0, 'E');
    expect(fields()[0]).toHaveValue('e');
    expectLocked(fields()[0]);
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    expect(document.activeElement).not.toBe(fields()[1]);
    tick(0);
    expect(document.activeElement).toBe(fields()[1]);
    typeInto(1, 'o');
    tick(0);
    expect(document.activeElement).toBe(fields()[2]);
    expect(progress()).toBe('2 de 3 letras completadas');
    expect(document.querySelectorAll('[data-badge]')).toHaveLength(1);
  });

  it('a right letter when all later gaps are done leaves the focus where it is', () => {
    render(<ImageFillLettersBlock block={BLOCK} />);
    typeInto(2, 'm');
    tick(0);
    fields()[0].focus();
    typeInto(1, 'o');
    tick(0);
    expect(document.activeElement).toBe(fields()[0]);
  });

  it('a wrong letter shakes, tries again and is wiped after 500 ms; a second wrong letter is wiped by the first timer', () => {
    render(<ImageFillLettersBlock block={BLOCK} />);
    typeInto(0, 'a');
    expect(fields()[0]).toHaveValue('a');
    expect(fields()[0]).toHaveAttribute('data-status', 'incorrect');
    expect(fields()[0].className).toContain('shake');
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
    tick(300);
    typeInto(0, 'i');
    tick(200);
    expect(fields()[0]).toHaveValue('');
    expect(fields()[0]).toHaveAttribute('data-status', 'idle');
  });

  it('a wrong letter leaves the try-again words under its own word after the wipe, until the next letter', () => {
    render(<ImageFillLettersBlock block={BLOCK} />);
    const line = () => document.querySelector('[data-verdict="wrong"]');
    const wordOf = (el: Element | null) => el?.parentElement?.querySelector('[data-word-card]');
    typeInto(2, 'x');
    expect(line()).toHaveTextContent('¡Intenta de nuevo!');
    expect(wordOf(line())).toBe(fields()[2].closest('[data-word-card]'));
    tick(1000);
    expect(fields()[2]).toHaveValue('');
    expect(line()).toHaveTextContent('¡Intenta de nuevo!');
    // Another wrong letter, in the first word: the words move there.
    typeInto(0, 'x');
    expect(wordOf(line())).toBe(fields()[0].closest('[data-word-card]'));
    expect(document.querySelectorAll('[data-verdict="wrong"]')).toHaveLength(1);
    typeInto(0, 'e');
    expect(line()).toBeNull();
    typeInto(1, 'x');
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(line()).toBeNull();
  });

  it('a letter made right before the timer ends stays right; a cleared field plays nothing', () => {
    render(<ImageFillLettersBlock block={BLOCK} />);
    typeInto(0, 'a');
    typeInto(0, 'e');
    tick(500);
    expect(fields()[0]).toHaveValue('e');
    typeInto(1, 'x');
    typeInto(1, '');
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE, FEEDBACK_TRY_AGAIN]);
  });

  it.each([
    ['its own success clip', { successMessageAudioSrc: '/bravo.mp3', successMessage: '¡Lo lograste!' }, '/bravo.mp3', '¡Lo lograste!'],
    ['the praise clip', {}, FEEDBACK_WELL_DONE, '¡Completaste todas las palabras!'],
  ])('the completing letter plays %s and the banner shows', (_name, extra, clip, message) => {
    render(<ImageFillLettersBlock block={{ ...BLOCK, ...extra }} />);
    typeInto(0, 'e');
    typeInto(1, 'o');
    expect(screen.queryByText(message)).toBeNull();
    typeInto(2, 'M');
    expect(played()).toEqual([FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, clip]);
    expect(screen.getByText(message)).toBeInTheDocument();
    expect(screen.getByText('¡Muy bien!')).toBeInTheDocument();
  });

  it('Reiniciar empties every gap, hides the banner and focuses the first gap after 100 ms', () => {
    render(<ImageFillLettersBlock block={{ ...BLOCK, items: [(BLOCK.items as unknown[])[1]] }} />);
    typeInto(0, 'm');
    expect(screen.getByText('¡Completaste todas las palabras!')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(fields()[0]).toHaveValue('');
    expect(fields()[0]).toBeEnabled();
    expect(screen.queryByText('¡Completaste todas las palabras!')).toBeNull();
    tick(99);
    expect(document.activeElement).not.toBe(fields()[0]);
    tick(1);
    expect(document.activeElement).toBe(fields()[0]);
  });

  it('a picture plays its word, but not while the page narrates', () => {
    render(<ImageFillLettersBlock block={BLOCK} />);
    setNarrationPlaying(true);
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar pelota' }));
    expect(played()).toEqual([]);
    setNarrationPlaying(false);
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar pelota' }));
    expect(played()).toEqual(['/pelota.mp3']);
  });

  it('a word without gaps is complete from the start, and an empty list is done at once', () => {
    const { unmount } = render(
      <ImageFillLettersBlock block={{ type: 'image-fill-letters', items: [{ template: 'sol', answers: [], imageSrc: '/sol.png' }, { template: '_a', answers: ['c'], imageSrc: '/c.png' }] }} />,
    );
    expect(document.querySelector('[data-word-card]')).toHaveAttribute('data-complete', 'true');
    expect(document.querySelectorAll('[data-badge]')).toHaveLength(1);
    expect(progress()).toBe('0 de 1 letras completadas');
    unmount();
    render(<ImageFillLettersBlock block={{ type: 'image-fill-letters', items: [] }} />);
    expect(progress()).toBe('0 de 0 letras completadas');
    expect(screen.getByText('¡Completaste todas las palabras!')).toBeInTheDocument();
  });

  it('an answer without a mark is counted but has no field, so the block never completes', () => {
    render(<ImageFillLettersBlock block={{ type: 'image-fill-letters', items: [{ template: '_a', answers: ['c', 'x'], imageSrc: '/c.png' }] }} />);
    typeInto(0, 'c');
    expect(fields()).toHaveLength(1);
    expect(progress()).toBe('1 de 2 letras completadas');
    expect(screen.queryByText('¡Completaste todas las palabras!')).toBeNull();
  });

  it('a record without items draws the empty exercise without failing', () => {
    render(<ImageFillLettersBlock block={{ type: 'image-fill-letters' }} />);
    expect(progress()).toBe('0 de 0 letras completadas');
  });
});
