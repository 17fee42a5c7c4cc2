import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { setNarrationPlaying } from '../../shared/audio/audio-manager';
import { asAudio, FakeAudio } from '../../shared/audio/fake-audio';
import { runFrame } from '../../shared/testing/fake-frames';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { CategoryAddItemBlock } from './category-add-item-block';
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
  type: 'category-add-item',
  prompt: 'Agrega un elemento a cada lista.',
  lists: [
    {
      title: 'Frutas ricas',
      items: ['pera', 'uva'],
      itemAudioSrc: ['/a/pera.mp3'],
      fullAudioSrc: '/a/frutas.mp3',
      fullAudioTimestamps: [0, 1, 2, 3].map((s) => ({ start: s, end: s + 1 })),
      validAnswers: ['plátano', 'manzana'],
    },
    { title: 'Juguetes', items: ['pelota'], validAnswers: ['muñeca'] },
  ],
};

const field = (title: string) => screen.getByRole('textbox', { name: `Agregar elemento a ${title}` });
const write = (title: string, text: string) => fireEvent.change(field(title), { target: { value: text } });
const enter = (title: string) => fireEvent.keyDown(field(title), { key: 'Enter' });
const played = () => FakeAudio.created.map((a) => a.src);
const tick = (ms: number) => act(() => vi.advanceTimersByTime(ms));
const progress = () => counterWords();

describe('CategoryAddItemBlock', () => {
  it('draws pinned cards with their titles, items and inputs', () => {
    render(<CategoryAddItemBlock block={BLOCK} />);
    expect(progress()).toBe('0 de 2 listas completadas');
    expect(screen.getByText('Agrega un elemento a cada lista.')).toHaveClass('font-semibold');
    expect(screen.getAllByAltText('pin').map((p) => p.getAttribute('src'))).toEqual(['/images/pin.png', '/images/pin.png']);
    expect(screen.getByRole('button', { name: 'Escuchar pera' })).toBeEnabled();
    expect(screen.getByRole('button', { name: 'uva' })).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Escuchar lista de Frutas ricas' })).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Escuchar lista de Juguetes' })).toBeNull();
    expect(field('Juguetes')).toHaveAttribute('placeholder', 'Escribe aquí…');
  });

  it('a right entry on Enter confirms the card with a check; the last one shows the banner', () => {
    const { container } = render(<CategoryAddItemBlock block={BLOCK} />);
    write('Frutas ricas', 'Platano');
    enter('Frutas ricas');
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    expect(screen.queryByRole('textbox', { name: 'Agregar elemento a Frutas ricas' })).toBeNull();
    expect(screen.getByText('Platano')).toHaveClass('font-bold');
    expect(container.querySelectorAll('[data-badge="check"]')).toHaveLength(1);
    expect(progress()).toBe('1 de 2 listas completadas');
    expect(screen.queryByRole('status')).toBeNull();
    write('Juguetes', 'muñeca');
    fireEvent.blur(field('Juguetes'));
    expect(played()).toEqual([FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE]);
    expect(screen.getByRole('status')).toHaveTextContent('¡Agregaste un elemento a cada lista!');
  });

  it('the completing confirmation plays the block\'s own clip', () => {
    render(<CategoryAddItemBlock block={{ ...BLOCK, successMessageAudioSrc: '/a/fin.mp3', successMessage: 'Listas llenas.' }} />);
    write('Juguetes', 'muñeca');
    enter('Juguetes');
    write('Frutas ricas', 'manzana');
    enter('Frutas ricas');
    expect(played()).toEqual([FEEDBACK_WELL_DONE, '/a/fin.mp3']);
    expect(screen.getByRole('status')).toHaveTextContent('Listas llenas.');
  });

  it('a wrong entry shakes and is emptied 600 ms after each test, even when retyped', () => {
    render(<CategoryAddItemBlock block={BLOCK} />);
    write('Juguetes', 'pelota');
    enter('Juguetes');
    expect(field('Juguetes')).toHaveClass('animate-[shake_0.4s_ease-in-out]');
    tick(300);
    enter('Juguetes');
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN]);
    tick(300);
    expect(field('Juguetes')).toHaveValue('');
    expect(field('Juguetes')).not.toHaveClass('animate-[shake_0.4s_ease-in-out]');
    write('Juguetes', 'mu');
    tick(300);
    expect(field('Juguetes')).toHaveValue('');
  });

  it('typing lifts the wrong look at once; leaving an empty input is no miss', () => {
    render(<CategoryAddItemBlock block={BLOCK} />);
    fireEvent.blur(field('Juguetes'));
    expect(played()).toEqual([]);
    write('Juguetes', 'x');
    enter('Juguetes');
    write('Juguetes', 'xy');
    expect(field('Juguetes')).not.toHaveClass('animate-[shake_0.4s_ease-in-out]');
  });

  it('an item clip plays only while the page narration is idle', () => {
    render(<CategoryAddItemBlock block={BLOCK} />);
    setNarrationPlaying(true);
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar pera' }));
    expect(played()).toEqual([]);
    setNarrationPlaying(false);
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar pera' }));
    expect(played()).toEqual(['/a/pera.mp3']);
  });

  it('the list clip lights the title words, then the items', () => {
    render(<CategoryAddItemBlock block={BLOCK} />);
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar lista de Frutas ricas' }));
    asAudio(FakeAudio.created[0]).currentTime = 1.5;
    runFrame();
    expect(screen.getByText('ricas')).toHaveClass('bg-blk-spoken');
    asAudio(FakeAudio.created[0]).currentTime = 3.5;
    runFrame();
    expect(screen.getByText('uva')).toHaveClass('bg-blk-spoken');
  });

  it('"Reiniciar" empties and reopens every card', () => {
    render(<CategoryAddItemBlock block={BLOCK} />);
    write('Juguetes', 'muñeca');
    enter('Juguetes');
    write('Frutas ricas', 'algo');
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(field('Juguetes')).toHaveValue('');
    expect(field('Frutas ricas')).toHaveValue('');
    expect(progress()).toBe('0 de 2 listas completadas');
  });

  it('no lists: 0 of 0 and the banner at once; a malformed record does not fail', () => {
    render(<CategoryAddItemBlock block={{ type: 'category-add-item', lists: [] }} />);
    expect(progress()).toBe('0 de 0 listas completadas');
    expect(screen.getByRole('status')).toBeInTheDocument();
    render(<CategoryAddItemBlock block={{ type: 'category-add-item', lists: [{ items: 3 }, 'x'] }} />);
  });
});
