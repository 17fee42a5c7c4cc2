import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { setNarrationPlaying } from '../../shared/audio/audio-manager';
import { asAudio, FakeAudio } from '../../shared/audio/fake-audio';
import { runFrame } from '../../shared/testing/fake-frames';
import { NO_PAGE_AUDIO, PageAudioContext } from '../../shared/audio/page-audio';
import { VOICE_CORRECT_WELL_DONE, VOICE_NAME_IS_EXAMPLE, VOICE_NAME_TOO_SHORT } from '../../shared/widgets/audio-paths';
import { blockComponentFor } from '../block-renderer';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { NameWritingGridBlock } from './name-writing-grid-block';
import { expectLocked, expectUnlocked } from '../shared/test-locked';
import { counterWords } from '../../shared/testing/counter';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio({ frames: true });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  setNarrationPlaying(false);
});

const TIMINGS = Array.from({ length: 9 }, (_, i) => ({ start: i, end: i + 1 }));
const BLOCK: ContentBlock = {
  type: 'name-writing-grid',
  prompt: 'Escribe nombres.',
  entries: [
    { letter: 'A', example: 'Ana', audioSrc: '/a.mp3', audioTimestamps: TIMINGS },
    { letter: 'B', example: 'Beto' },
  ],
  successMessageAudioSrc: '/final.mp3',
};

const clips = () => FakeAudio.created.map((a) => a.src);
const field = (letter: string) => screen.getByRole('textbox', { name: `Escribe un nombre que empiece con ${letter}` }) as HTMLInputElement;
const verify = (letter: string) => screen.queryByRole('button', { name: `Verificar nombre con ${letter}` });
const type = (letter: string, value: string) => fireEvent.change(field(letter), { target: { value } });
const counter = () => counterWords();
const marked = () => [...document.querySelectorAll('.bg-blk-spoken')].map((el) => el.textContent);

describe('NameWritingGridBlock', () => {
  it('shows the counter, the prompt and one card per letter with its instruction and example', () => {
    render(<NameWritingGridBlock block={BLOCK} />);
    expect(counter()).toBe('0 de 2 nombres escritos');
    expect(screen.getByText('Escribe nombres.')).toBeInTheDocument();
    expect(screen.getByText('Escribe un nombre que empiece con B:')).toBeInTheDocument();
    expect(screen.getByText('Ejemplo: Beto')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Escuchar instrucción para la letra A' })).toBeInTheDocument();
    expectLocked(screen.getByRole('button', { name: 'Verificar nombre con A' }));
    expect(field('A')).toHaveAttribute('placeholder', 'Escribe aquí…');
  });

  it('accepts a name with Enter, shows it capitalised and locks the entry', () => {
    render(<NameWritingGridBlock block={BLOCK} />);
    type('A', '  aNDRÉS ');
    fireEvent.keyDown(field('A'), { key: 'Enter' });
    expect(field('A')).toHaveValue('Andrés');
    expectLocked(field('A'));
    expect(verify('A')).toBeNull();
    expect(screen.getByRole('img', { name: 'Respuesta correcta' })).toBeInTheDocument();
    expect(screen.getByText('¡Correcto! Muy bien.')).toBeInTheDocument();
    expect(clips()).toEqual([VOICE_CORRECT_WELL_DONE]);
    expect(counter()).toBe('1 de 2 nombres escritos');
  });

  it('a refusal shows its message and voice prompt; Enter then waits for an edit, "Verificar" tests again', () => {
    render(<NameWritingGridBlock block={BLOCK} />);
    type('A', 'ana');
    fireEvent.click(verify('A')!);
    expect(screen.getByText('"Ana" es el ejemplo. ¡Piensa en otro nombre!')).toBeInTheDocument();
    expect(field('A')).toHaveValue('ana');
    expect(clips()).toEqual([VOICE_NAME_IS_EXAMPLE]);
    fireEvent.keyDown(field('A'), { key: 'Enter' });
    expect(clips()).toHaveLength(1);
    fireEvent.click(verify('A')!);
    expect(clips()).toEqual([VOICE_NAME_IS_EXAMPLE, VOICE_NAME_IS_EXAMPLE]);
    type('A', 'a');
    expect(screen.queryByText(/es el ejemplo/)).toBeNull();
    fireEvent.keyDown(field('A'), { key: 'Enter' });
    expect(clips().at(-1)).toBe(VOICE_NAME_TOO_SHORT);
  });

  it('the last accepted name plays the block clip and shows the banner; "Reiniciar" empties every entry', () => {
    render(<NameWritingGridBlock block={BLOCK} />);
    type('A', 'Alba');
    fireEvent.click(verify('A')!);
    type('B', 'bruno');
    fireEvent.click(verify('B')!);
    expect(clips()).toEqual([VOICE_CORRECT_WELL_DONE, '/final.mp3']);
    expect(screen.getByText('Escribiste un nombre para cada letra. ¡Excelente trabajo!')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(field('A')).toHaveValue('');
    expectUnlocked(field('A'));
    expect(counter()).toBe('0 de 2 nombres escritos');
    expect(screen.queryByText(/Excelente trabajo/)).toBeNull();
  });

  it('an empty entry list is complete at once', () => {
    render(<NameWritingGridBlock block={{ type: 'name-writing-grid', entries: [] }} />);
    expect(counter()).toBe('0 de 0 nombres escritos');
    expect(screen.getByText('Escribiste un nombre para cada letra. ¡Excelente trabajo!')).toBeInTheDocument();
  });

  it('focus plays the entry clip once within 3 s, never during narration, and the card reads along with it', () => {
    render(<NameWritingGridBlock block={BLOCK} />);
    fireEvent.focus(field('B'));
    expect(clips()).toEqual([]);
    setNarrationPlaying(true);
    fireEvent.focus(field('A'));
    expect(clips()).toEqual([]);
    setNarrationPlaying(false);
    fireEvent.focus(field('A'));
    expect(clips()).toEqual(['/a.mp3']);
    const clip = FakeAudio.created[0];
    clip.currentTime = 7.5;
    runFrame();
    expect(marked()).toEqual(['Ejemplo:']);
    clip.currentTime = 5.5;
    runFrame();
    expect(marked()).toEqual(['con']);
    fireEvent.focus(field('A'));
    expect(clips()).toHaveLength(1);
    act(() => vi.advanceTimersByTime(3000));
    fireEvent.focus(field('A'));
    expect(clips()).toHaveLength(2);
  });

  it('without a button or focus clip the entry follows the narration while it plays the entry clip', () => {
    const narration = new FakeAudio('/a.mp3');
    narration.paused = false;
    narration.currentTime = 8.2;
    const page = { ...NO_PAGE_AUDIO, currentSource: '/a.mp3', currentSourceAudio: asAudio(narration) };
    render(
      <PageAudioContext.Provider value={page}>
        <NameWritingGridBlock block={BLOCK} />
      </PageAudioContext.Provider>,
    );
    runFrame();
    expect(marked()).toEqual(['Ana']);
  });

  it('the prompt reads along with its own clip, or with the title clip when it has none', () => {
    const title = new FakeAudio('/titulo.mp3');
    title.paused = false;
    title.currentTime = 1.5;
    const page = { ...NO_PAGE_AUDIO, titleAudio: asAudio(title) };
    const prompt = { prompt: 'Escribe  tres nombres', promptAudioTimestamps: [{ start: 0, end: 1 }, { start: 1, end: 2 }, { start: 2, end: 3 }] };
    const { unmount } = render(
      <PageAudioContext.Provider value={page}>
        <NameWritingGridBlock block={{ type: 'name-writing-grid', entries: [], ...prompt }} />
      </PageAudioContext.Provider>,
    );
    runFrame();
    expect(marked()).toEqual(['tres']);
    unmount();
    render(
      <PageAudioContext.Provider value={page}>
        <NameWritingGridBlock block={{ type: 'name-writing-grid', entries: [], ...prompt, promptAudioSrc: '/p.mp3' }} />
      </PageAudioContext.Provider>,
    );
    runFrame();
    expect(marked()).toEqual([]);
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar instrucción' }));
    FakeAudio.created.at(-1)!.currentTime = 2.5;
    runFrame();
    expect(marked()).toEqual(['nombres']);
  });

  it('is the component the dispatcher picks for its type', () => {
    expect(blockComponentFor(BLOCK, { 'name-writing-grid': NameWritingGridBlock })).toBe(NameWritingGridBlock);
  });
});
