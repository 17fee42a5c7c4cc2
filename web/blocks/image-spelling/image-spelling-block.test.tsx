import { act, fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { blockComponentFor } from '../block-renderer';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { ImageSpellingBlock } from './image-spelling-block';
import { installBlockAudio } from '../shared/test-audio';
import { expectLocked } from '../shared/test-locked';
import { counterWords } from '../../shared/testing/counter';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio();
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const BLOCK: ContentBlock = {
  type: 'image-spelling',
  prompt: 'Escribe el nombre de cada dibujo.',
  items: [
    { word: 'Ñu', imageSrc: '/nu.png', audioSrc: '/nu.mp3' },
    { word: 'oso p', imageSrc: '/oso.png' },
    { word: 'té' },
  ],
};

// Rows are known by their word here; on screen only by their number (a word of its own stands first).
const WORDS = ['Ñu', 'oso p', 'té'];
const box = (word: string, n: number) =>
  screen.getByRole('textbox', { name: `Letra ${n} de ${Array.from(word).length}, palabra ${WORDS.indexOf(word) + 1 || 1}` }) as HTMLInputElement;
const type = (word: string, n: number, text: string) => fireEvent.change(box(word, n), { target: { value: text } });
const typeWord = (word: string, text: string) => Array.from(text).forEach((c, i) => type(word, i + 1, c));
const clips = () => FakeAudio.created.map((a) => a.src);
const counter = () => counterWords();
const later = (ms: number) => act(() => vi.advanceTimersByTime(ms));

describe('ImageSpellingBlock', () => {
  it('shows a picture and one box per character of each word', () => {
    render(<ImageSpellingBlock block={BLOCK} />);
    expect(counter()).toBe('0 de 3 palabras completadas');
    expect(screen.getByText('Escribe el nombre de cada dibujo.')).toBeInTheDocument();
    expect(screen.getAllByRole('textbox', { name: /palabra 2$/ })).toHaveLength(5);
    expect(document.querySelector('img[src="/nu.png"]')).toHaveClass('object-contain');
    expect(screen.getByRole('button', { name: 'Ampliar imagen 3' })).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar la palabra 1' }));
    expect(clips()).toEqual(['/nu.mp3']);
    // Nothing the child can hear or read gives the words away.
    const said = [...document.querySelectorAll('[aria-label], img')].map((e) => e.getAttribute('aria-label') ?? e.getAttribute('alt')).join(' ');
    for (const word of ['Ñu', 'oso', 'té']) expect(said).not.toContain(word);
  });

  it('accepts n for ñ and small for capital letters, then shows the word as written and moves on at once', () => {
    render(<ImageSpellingBlock block={BLOCK} />);
    type('Ñu', 1, 'n');
    expect(box('Ñu', 2)).toHaveFocus();
    type('Ñu', 2, 'xu');
    expect(box('Ñu', 1).value).toBe('Ñ');
    expect(box('Ñu', 2).value).toBe('u');
    expectLocked(box('Ñu', 1));
    expect(clips()).toEqual([FEEDBACK_WELL_DONE]);
    expect(counter()).toBe('1 de 3 palabras completadas');
    // In the same update: a quick next key lands in the next word.
    expect(box('oso p', 1)).toHaveFocus();
  });

  it('a word of two words needs its space typed', () => {
    render(<ImageSpellingBlock block={BLOCK} />);
    typeWord('oso p', 'osoxp');
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN]);
    later(500);
    typeWord('oso p', 'oso p');
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE]);
  });

  it('a wrong row turns red, loses it at the next key, and is emptied 500 ms after the check', () => {
    render(<ImageSpellingBlock block={BLOCK} />);
    typeWord('té', 'ta');
    expect(box('té', 1)).toHaveAttribute('data-status', 'incorrect');
    expect(box('té', 1)).toHaveClass('animate-[shake_0.3s_ease-in-out]');
    type('té', 2, '');
    expect(box('té', 1)).toHaveAttribute('data-status', 'idle');
    expect(box('té', 1)).not.toHaveFocus();
    type('té', 1, 'x');
    later(500);
    expect([box('té', 1).value, box('té', 2).value]).toEqual(['', '']);
    expect(box('té', 1)).toHaveFocus();
  });

  it('filling out of order judges at the last empty box; solving the bottom row leaves the focus', () => {
    render(<ImageSpellingBlock block={BLOCK} />);
    type('té', 2, 'e');
    box('té', 2).focus();
    type('té', 1, 'T');
    expect(box('té', 1).value).toBe('t');
    expect(box('té', 2).value).toBe('é');
    later(1000);
    expect(box('té', 2)).toHaveFocus();
  });

  it('the last row plays the block\'s success clip and shows the banner', () => {
    render(<ImageSpellingBlock block={{ ...BLOCK, items: [{ word: 'sol' }], successMessageAudioSrc: '/bravo.mp3', successMessage: 'Bien hecho' }} />);
    typeWord('sol', 'sol');
    expect(clips()).toEqual(['/bravo.mp3']);
    expect(screen.getByText('Bien hecho')).toBeInTheDocument();
  });

  it('reset empties every row, cancels a pending wrong row and focuses the first box at once, solved or not', () => {
    render(<ImageSpellingBlock block={BLOCK} />);
    typeWord('Ñu', 'nu');
    typeWord('té', 'to');
    fireEvent.click(screen.getByRole('button', { name: /reiniciar/i }));
    expect(box('Ñu', 1).value).toBe('');
    expect(box('Ñu', 1)).toHaveFocus();
    expect(box('té', 1)).toHaveAttribute('data-status', 'idle');
    type('té', 1, 't');
    later(1000);
    expect(box('té', 1).value).toBe('t');
  });

  it('a double click or the keyboard enlarges the picture, a single click does not; any click on it closes', async () => {
    vi.useRealTimers();
    const user = userEvent.setup();
    render(<ImageSpellingBlock block={{ ...BLOCK, imageFit: 'cover' }} />);
    const picture = screen.getByRole('button', { name: 'Ampliar imagen 1' });
    expect(picture.querySelector('img')).toHaveClass('object-cover');
    const closer = () => screen.queryByRole('button', { name: 'Cerrar imagen ampliada' });
    await user.click(picture);
    expect(closer()).toBeNull();
    await user.dblClick(picture);
    expect(screen.getByRole('dialog', { name: 'Imagen 1' })).toBeInTheDocument();
    expect(document.body.style.overflow).toBe('hidden');
    expect(closer()).toHaveFocus();
    await user.click(closer()!);
    expect(closer()).toBeNull();
    expect(document.body.style.overflow).toBe('');
    await user.dblClick(picture);
    await user.click(document.querySelector<HTMLElement>('[data-picture-zoom]')!);
    expect(closer()).toBeNull();
    for (const key of ['{Enter}', ' ']) {
      picture.focus();
      await user.keyboard(key);
      expect(screen.getByRole('dialog', { name: 'Imagen 1' })).toBeInTheDocument();
      await user.keyboard('{Escape}');
      expect(closer()).toBeNull();
      expect(picture).toHaveFocus();
    }
  });

  it('an empty list is complete at once', () => {
    render(<ImageSpellingBlock block={{ type: 'image-spelling', items: [] }} />);
    expect(counter()).toBe('0 de 0 palabras completadas');
    expect(screen.getByText('¡Completado!')).toBeInTheDocument();
    expect(screen.getByText('¡Escribiste correctamente todas las palabras!')).toBeInTheDocument();
  });

  it('renders through the block dispatcher', () => {
    const Block = blockComponentFor(BLOCK, { 'image-spelling': ImageSpellingBlock })!;
    render(<Block block={BLOCK} />);
    expect(box('Ñu', 1)).toBeInTheDocument();
  });
});
