import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { playAudio, setNarrationPlaying } from '../../shared/audio/audio-manager';
import { asAudio, FakeAudio } from '../../shared/audio/fake-audio';
import { runFrame } from '../../shared/testing/fake-frames';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { IntruderListsBlock } from './intruder-lists-block';
import { expectLocked, expectUnlocked } from '../shared/test-locked';
import { counterWords } from '../../shared/testing/counter';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio({ frames: true });
});
afterEach(() => {
  setNarrationPlaying(false);
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const BLOCK: ContentBlock = {
  type: 'intruder-lists',
  prompt: 'Encuentra el intruso.',
  lists: [
    { title: 'Frutas', items: ['pera', 'mesa', 'uva'], intruderIndex: 1, itemAudioSrc: ['/a/pera.mp3', '/a/mesa.mp3'] },
    { title: 'Animales', items: ['gato', 'perro', 'silla'], intruderIndex: 2 },
  ],
  hint: 'Uno no es como los demás.',
  hintAudioSrc: '/a/pista.mp3',
};

const played = () => FakeAudio.created.map((a) => a.src);
const item = (name: string) => screen.getByRole('button', { name: `Seleccionar ${name}` });
const tap = (name: string) => fireEvent.click(item(name));
const progress = () => counterWords();
const tick = (ms: number) => act(() => vi.advanceTimersByTime(ms));
const finish = (src: string) => act(() => FakeAudio.created.find((a) => a.src === src)!.finish());

describe('IntruderListsBlock', () => {
  it('shows each list on a notebook page under its red title', () => {
    const { container } = render(<IntruderListsBlock block={BLOCK} />);
    expect(progress()).toBe('0 de 2 listas completadas');
    expect(screen.getByRole('heading', { name: 'Frutas' })).toHaveClass('font-black', 'text-error-dark');
    const fruits = screen.getByRole('list', { name: 'Lista Frutas' });
    expect(within(fruits).getAllByRole('button').map((b) => b.textContent)).toEqual(['pera', 'mesa', 'uva']);
    expect(container.querySelectorAll('[data-hole]')).toHaveLength(16);
  });

  it('a right tap without a clip praises at once, strikes the intruder and closes only its list', () => {
    render(<IntruderListsBlock block={BLOCK} />);
    tap('silla');
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    expect(item('silla')).toHaveClass('text-error-dark', 'line-through');
    expect(item('gato')).toHaveClass('text-blk-text-muted');
    expectLocked(item('gato'));
    expectLocked(item('silla'));
    expectUnlocked(item('pera'));
    expect(progress()).toBe('1 de 2 listas completadas');
  });

  it('a wrong tap without a clip shakes, tries again and blocks every list for 1.5 s', () => {
    render(<IntruderListsBlock block={BLOCK} />);
    tap('gato');
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
    expect(item('gato')).toHaveClass('bg-error-light', 'text-error-dark', 'animate-[shake_0.4s_ease-in-out]');
    expectLocked(item('pera'));
    expectLocked(item('gato'));
    tick(1499);
    expectLocked(item('pera'));
    tick(1);
    expectUnlocked(item('pera'));
    expect(item('gato')).not.toHaveClass('bg-error-light');
  });

  it('with an item clip the feedback waits for it, and the wrong mark clears 1.2 s after it ends', () => {
    render(<IntruderListsBlock block={BLOCK} />);
    tap('pera');
    expect(played()).toEqual(['/a/pera.mp3']);
    tick(1000);
    finish('/a/pera.mp3');
    expect(played()).toEqual(['/a/pera.mp3', FEEDBACK_TRY_AGAIN]);
    tick(1199);
    expect(item('pera')).toHaveClass('bg-error-light');
    tick(1);
    expect(item('pera')).not.toHaveClass('bg-error-light');
    tick(5000);
    expect(played()).toHaveLength(2);
  });

  it('an item clip still playing at 4 s drops its feedback; the mark clears at 5 s', () => {
    render(<IntruderListsBlock block={BLOCK} />);
    tap('pera');
    tick(4000);
    expect(played()).toEqual(['/a/pera.mp3']);
    tick(999);
    expect(item('pera')).toHaveClass('bg-error-light');
    tick(1);
    expect(item('pera')).not.toHaveClass('bg-error-light');
    finish('/a/pera.mp3');
    expect(played()).toEqual(['/a/pera.mp3']);
  });

  it('an item clip stopped by another clip lets the feedback play at 4 s', () => {
    render(<IntruderListsBlock block={{ ...BLOCK, successMessageAudioSrc: '/a/fin.mp3' }} />);
    tap('silla');
    tap('mesa');
    expect(played()).toEqual([FEEDBACK_WELL_DONE, '/a/mesa.mp3']);
    act(() => void playAudio('/a/otro.mp3'));
    tick(3999);
    expect(played()).toHaveLength(3);
    tick(1);
    expect(played().at(-1)).toBe('/a/fin.mp3');
    expect(screen.getByRole('status')).toHaveTextContent('¡Encontraste todos los intrusos!');
  });

  it('while the narration plays no item clip starts and the feedback is immediate', () => {
    setNarrationPlaying(true);
    render(<IntruderListsBlock block={BLOCK} />);
    tap('pera');
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
    tick(1500);
    expectUnlocked(item('pera'));
  });

  it('the second wrong tap over all lists shows the hint and plays its clip once; reset hides it', () => {
    render(<IntruderListsBlock block={BLOCK} />);
    tap('gato');
    tick(1500);
    expect(screen.queryByText('Uno no es como los demás.')).toBeNull();
    tap('uva');
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN, '/a/pista.mp3']);
    expect(screen.getByText('Uno no es como los demás.')).toBeInTheDocument();
    tick(1500);
    tap('gato');
    expect(played().filter((s) => s === '/a/pista.mp3')).toHaveLength(1);
    tick(1500);
    tap('silla');
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(screen.queryByText('Uno no es como los demás.')).toBeNull();
    expect(progress()).toBe('0 de 2 listas completadas');
    expectUnlocked(item('silla'));
  });

  it('a reset clears the wrong mark, and the old tap\'s timer leaves a newer mark alone', () => {
    render(<IntruderListsBlock block={BLOCK} />);
    tap('gato');
    tick(1000);
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expectUnlocked(item('pera'));
    tap('uva');
    tick(500);
    expect(item('uva')).toHaveClass('bg-error-light');
    tick(1000);
    expect(item('uva')).not.toHaveClass('bg-error-light');
  });

  it('an intruder index outside the items makes every tap in that list wrong', () => {
    render(<IntruderListsBlock block={{ type: 'intruder-lists', lists: [{ title: 'Cosas', items: ['a', 'b'], intruderIndex: 5 }] }} />);
    tap('a');
    tick(1500);
    tap('b');
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN]);
    expect(progress()).toBe('0 de 1 listas completadas');
  });

  it('the card button reads the list and lights title and item words at their positions', () => {
    render(
      <IntruderListsBlock
        block={{
          type: 'intruder-lists',
          lists: [{ title: 'Mis frutas', items: ['pera', 'uva'], intruderIndex: 0, fullAudioSrc: '/a/todo.mp3', fullAudioTimestamps: [0, 1, 2, 3].map((s) => ({ start: s, end: s + 1 })) }],
        }}
      />,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar lista de Mis frutas' }));
    asAudio(FakeAudio.created[0]).currentTime = 1.5;
    runFrame();
    expect(screen.getByText('frutas')).toHaveClass('bg-blk-spoken');
    asAudio(FakeAudio.created[0]).currentTime = 3.5;
    runFrame();
    expect(screen.getByText('uva')).toHaveClass('bg-blk-spoken');
    expect(screen.getByText('frutas')).not.toHaveClass('bg-blk-spoken');
  });

  it('a block without lists renders nothing', () => {
    const { container } = render(<IntruderListsBlock block={{ type: 'intruder-lists' }} />);
    expect(container).toBeEmptyDOMElement();
  });
});
