import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { setNarrationPlaying } from '../../shared/audio/audio-manager';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { runFrame } from '../../shared/testing/fake-frames';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { ListWritingBlock } from './list-writing-block';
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
  type: 'list-writing',
  prompt: 'Escribe lo que compra Ana.',
  story: [{ text: 'Ana compra ' }, { text: 'Manzanas, pan\ny piña.', bold: true }, { text: 'Las manzanas son rojas.' }],
  storyAudioSrc: '/cuento.mp3',
  wordAudioSrc: { pan: '/pan.mp3' },
  listTitle: 'Compras',
  lineCount: 3,
  validAnswers: ['manzanas', 'pan', 'piña'],
  hint: 'Busca lo que se come.',
  hintAudioSrc: '/pista.mp3',
};
const line = (n: number) => screen.getByRole('textbox', { name: `Línea ${n} de la lista` }) as HTMLInputElement;
const word = (text: string) => screen.getAllByRole('button', { name: text })[0];
const played = () => FakeAudio.created.map((a) => a.src);
const progress = () => counterWords();
const tick = (ms = 0) => act(() => vi.advanceTimersByTime(ms));

describe('ListWritingBlock', () => {
  it('draws the counter, prompt, story words with a line break, the listen button and the notebook', () => {
    const { container } = render(<ListWritingBlock block={BLOCK} />);
    expect(progress()).toBe('0 de 3 palabras escritas');
    expect(screen.getByText('Escribe lo que compra Ana.')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Escuchar el cuento' })).toBeInTheDocument();
    expect(container.querySelectorAll('[data-break]')).toHaveLength(1);
    expect(word('Manzanas,')).toHaveClass('font-bold');
    expect(screen.getByRole('heading', { name: 'Compras' })).toBeInTheDocument();
    expect([line(1), line(2), line(3)].every((l) => l.value === '')).toBe(true);
  });

  it('tapping a valid word writes it into the first free line and strikes out every occurrence', () => {
    render(<ListWritingBlock block={BLOCK} />);
    fireEvent.click(word('Manzanas,'));
    expect(screen.getByText('Manzanas')).toBeInTheDocument();
    expect(screen.queryByRole('textbox', { name: 'Línea 1 de la lista' })).toBeNull();
    expect(word('Manzanas,')).toHaveAttribute('data-state', 'written');
    expect(word('manzanas')).toHaveAttribute('data-state', 'written');
    expect(played()).toEqual([FEEDBACK_WELL_DONE, '/pista.mp3']);
    expect(screen.getByText('Busca lo que se come.')).toBeInTheDocument();
  });

  it('a typed word is tested 700 ms after the last change and written as typed; the same word again is a miss', () => {
    render(<ListWritingBlock block={{ ...BLOCK, hint: undefined }} />);
    fireEvent.change(line(2), { target: { value: ' Pan! ' } });
    tick(699);
    expect(played()).toEqual([]);
    tick(1);
    expect(screen.getByText('Pan!')).toBeInTheDocument();
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    fireEvent.change(line(1), { target: { value: 'pan' } });
    fireEvent.keyDown(line(1), { key: 'Enter' });
    expect(line(1)).toHaveAttribute('data-wrong', 'true');
    expect(played()).toEqual([FEEDBACK_WELL_DONE, FEEDBACK_TRY_AGAIN]);
    tick(600);
    expect(line(1)).toHaveValue('');
    expect(line(1)).toHaveAttribute('data-wrong', 'false');
  });

  it('a new try typed while the miss is still shown is kept, not wiped with the miss', () => {
    render(<ListWritingBlock block={{ ...BLOCK, hint: undefined }} />);
    fireEvent.change(line(1), { target: { value: 'leche' } });
    fireEvent.keyDown(line(1), { key: 'Enter' });
    expect(line(1)).toHaveAttribute('data-wrong', 'true');
    tick(300);
    fireEvent.change(line(1), { target: { value: 'pa' } });
    tick(300);
    expect(line(1)).toHaveValue('pa');
    expect(line(1)).toHaveAttribute('data-wrong', 'false');
  });

  it('accents do not matter, and punctuation alone never counts as a miss', () => {
    render(<ListWritingBlock block={BLOCK} />);
    fireEvent.change(line(1), { target: { value: '¿?' } });
    fireEvent.blur(line(1));
    tick(700);
    expect(played()).toEqual([]);
    fireEvent.change(line(1), { target: { value: 'pina' } });
    fireEvent.blur(line(1));
    expect(screen.getByText('pina')).toBeInTheDocument();
    tick(700);
    expect(played()).toEqual([FEEDBACK_WELL_DONE, '/pista.mp3']);
  });

  it('a wrong tap on a word with its own clip plays it at once, the try-again clip 600 ms later, and ignores taps until 1000 ms', () => {
    render(<ListWritingBlock block={BLOCK} />);
    fireEvent.change(line(1), { target: { value: 'pan' } });
    fireEvent.keyDown(line(1), { key: 'Enter' });
    FakeAudio.created = [];
    fireEvent.click(word('pan'));
    expect(word('pan')).toHaveAttribute('data-state', 'wrong');
    expect(played()).toEqual(['/pan.mp3']);
    tick(600);
    expect(played()).toEqual(['/pan.mp3', FEEDBACK_TRY_AGAIN]);
    fireEvent.click(word('Manzanas,'));
    expect(screen.queryByText('Manzanas')).toBeNull();
    tick(400);
    expect(word('pan')).toHaveAttribute('data-state', 'written');
    fireEvent.click(word('Manzanas,'));
    expect(screen.getByText('Manzanas')).toBeInTheDocument();
  });

  it('a word tapped during the page narration gets no clip of its own, but its feedback still waits 600 ms', () => {
    render(<ListWritingBlock block={{ ...BLOCK, hint: undefined }} />);
    setNarrationPlaying(true);
    fireEvent.click(word('pan'));
    expect(played()).toEqual([]);
    tick(599);
    expect(played()).toEqual([]);
    tick(1);
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
  });

  it.each([
    ['its own success clip', { successMessageAudioSrc: '/bravo.mp3' }, '/bravo.mp3'],
    ['the praise clip', {}, FEEDBACK_WELL_DONE],
  ])('the completing entry plays %s, shows the banner and hides the hint', (_name, extra, clip) => {
    render(<ListWritingBlock block={{ ...BLOCK, ...extra }} />);
    fireEvent.click(word('Manzanas,'));
    fireEvent.click(word('piña.'));
    fireEvent.change(line(3), { target: { value: 'pan' } });
    fireEvent.keyDown(line(3), { key: 'Enter' });
    expect(played().at(-1)).toBe(clip);
    expect(screen.getByText('¡Escribiste toda la lista correctamente!')).toBeInTheDocument();
    expect(screen.queryByText('Busca lo que se come.')).toBeNull();
    expect(progress()).toBe('3 de 3 palabras escritas');
  });

  it('Reiniciar clears the lines, and the hint clip plays again with the next first word', () => {
    render(<ListWritingBlock block={BLOCK} />);
    fireEvent.click(word('Manzanas,'));
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(line(1)).toHaveValue('');
    expect(progress()).toBe('0 de 3 palabras escritas');
    fireEvent.click(word('Manzanas,'));
    expect(played().filter((src) => src === '/pista.mp3')).toHaveLength(2);
  });

  it('the story follows its own listen button word by word, except on written words', async () => {
    const timings = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9].map((start) => ({ start, end: start + 1 }));
    render(<ListWritingBlock block={{ ...BLOCK, storyAudioTimestamps: timings }} />);
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar el cuento' }));
    await act(async () => {});
    const clip = FakeAudio.created[0];
    expect(clip.src).toBe('/cuento.mp3');
    clip.currentTime = 1.5;
    runFrame();
    expect(word('compra')).toHaveClass('bg-blk-spoken');
    fireEvent.click(word('Manzanas,'));
    clip.currentTime = 2.5;
    runFrame();
    expect(word('Manzanas,')).not.toHaveClass('bg-blk-spoken');
  });

  it('an empty answer list is complete from the start and every entry is a miss', () => {
    render(<ListWritingBlock block={{ type: 'list-writing', story: [{ text: 'sol' }], validAnswers: [] }} />);
    expect(screen.getByText('¡Escribiste toda la lista correctamente!')).toBeInTheDocument();
    fireEvent.click(word('sol'));
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
  });

  it('a record without story or answers draws without failing', () => {
    render(<ListWritingBlock block={{ type: 'list-writing' }} />);
    expect(progress()).toBe('0 de 0 palabras escritas');
    expect(line(1)).toBeInTheDocument();
  });
});
