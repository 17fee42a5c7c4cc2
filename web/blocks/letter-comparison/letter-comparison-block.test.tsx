import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { LetterComparisonBlock } from './letter-comparison-block';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio();
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const BLOCK: ContentBlock = {
  type: 'letter-comparison',
  prompt: 'Busca la b.',
  reference: 'Mi {{bebé}} duerme.',
  referenceAudioSrc: '/ref.mp3',
  interactive: 'El {{Bebe, va}} al parque.',
  interactiveAudioSrc: '/int.mp3',
  targetLetters: ['b'],
  hint: 'Mira la letra b.',
  hintAudioSrc: '/pista.mp3',
  successMessage: '¡Encontraste todas!',
  successMessageAudioSrc: '/bravo.mp3',
};

const letters = (name: string) => screen.getAllByRole('button', { name: `Letra ${name}` });
const played = () => FakeAudio.created.map((a) => a.src);

describe('LetterComparisonBlock', () => {
  it('makes only the letters of the interactive marked parts tappable', () => {
    render(<LetterComparisonBlock block={BLOCK} />);
    expect(screen.getByText('0 de 2 letras encontradas')).toBeInTheDocument();
    // "Bebe, va": B e b e v a — the comma and space are not buttons; "bebé" of the reference is not either.
    expect(screen.getAllByRole('button', { name: /^Letra / })).toHaveLength(6);
    expect(screen.getAllByRole('button', { name: 'Escuchar frase' })).toHaveLength(2);
    expect(screen.getByText(',')).not.toHaveAttribute('role');
  });

  it('keeps each word of the text on one line, also one split between marked and plain parts', () => {
    render(<LetterComparisonBlock block={{ ...BLOCK, interactive: 'La ca{{sa b}}onita.' }} />);
    const word = (text: string) => screen.getByText((_, el) => el?.className === 'inline-block max-w-full' && el.textContent === text);
    expect(word('casa')).toContainElement(letters('s')[0]);
    expect(word('bonita.')).toContainElement(letters('b')[0]);
    expect(word('La')).toBeInTheDocument();
    expect(screen.getAllByRole('button', { name: /^Letra / }).map((b) => b.textContent).join('')).toBe('sab');
  });

  it('finds capital and small targets; the last plays the own clip and shows the banner', () => {
    render(<LetterComparisonBlock block={BLOCK} />);
    fireEvent.click(letters('B')[0]);
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    expect(letters('B')[0]).toHaveClass('font-bold');
    expect(letters('B')[0]).not.toHaveAttribute('tabindex');
    fireEvent.click(letters('B')[0]);
    expect(played()).toHaveLength(1);
    fireEvent.keyDown(letters('b')[0], { key: 'Enter' });
    expect(played()).toEqual([FEEDBACK_WELL_DONE, '/bravo.mp3']);
    expect(screen.getByText('¡Encontraste todas!')).toBeInTheDocument();
  });

  it('a wrong letter shakes for 400 ms; a second wrong letter takes the look over', () => {
    render(<LetterComparisonBlock block={BLOCK} />);
    fireEvent.click(letters('v')[0]);
    expect(letters('v')[0].className).toContain('shake');
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
    act(() => vi.advanceTimersByTime(200));
    fireEvent.keyDown(letters('a')[0], { key: ' ' });
    expect(letters('v')[0].className).not.toContain('shake');
    act(() => vi.advanceTimersByTime(200));
    expect(letters('a')[0].className).toContain('shake');
    act(() => vi.advanceTimersByTime(200));
    expect(letters('a')[0].className).not.toContain('shake');
  });

  it('two wrong taps bring the hint and its clip once; reset hides it and it comes back with its clip', () => {
    render(<LetterComparisonBlock block={BLOCK} />);
    fireEvent.click(letters('v')[0]);
    fireEvent.click(letters('v')[0]);
    expect(screen.getByText('Mira la letra b.')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Escuchar pista' })).toBeInTheDocument();
    fireEvent.click(letters('v')[0]);
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN, '/pista.mp3', FEEDBACK_TRY_AGAIN]);
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(screen.queryByText('Mira la letra b.')).toBeNull();
    fireEvent.click(letters('a')[0]);
    fireEvent.click(letters('a')[0]);
    expect(played().filter((src) => src === '/pista.mp3')).toHaveLength(2);
  });

  it('the hint goes on completion and does not come back after more wrong taps', () => {
    render(<LetterComparisonBlock block={BLOCK} />);
    fireEvent.click(letters('v')[0]);
    fireEvent.click(letters('v')[0]);
    fireEvent.click(letters('B')[0]);
    fireEvent.click(letters('b')[0]);
    expect(screen.queryByText('Mira la letra b.')).toBeNull();
    fireEvent.click(letters('a')[0]);
    expect(screen.queryByText('Mira la letra b.')).toBeNull();
    expect(played().at(-1)).toBe(FEEDBACK_TRY_AGAIN);
  });

  it.each([
    ['no target in the text is complete at once', { targetLetters: ['z'] }, true],
    ['without successMessage no banner', { targetLetters: ['z'], successMessage: undefined }, false],
  ])('%s', (_name, change, banner) => {
    render(<LetterComparisonBlock block={{ ...BLOCK, ...change }} />);
    expect(screen.getByText('¡Completado!')).toBeInTheDocument();
    expect(screen.queryByText('¡Encontraste todas!') !== null).toBe(banner);
  });
});
