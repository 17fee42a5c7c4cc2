import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { setNarrationPlaying } from '../../shared/audio/audio-manager';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { installBlockAudio } from '../shared/test-audio';

const settings = vi.hoisted(() => ({ autoAudio: false, audioSpeed: 0.75 }));
vi.mock('../../data/accessibility-store', async () => {
  const { create } = await import('zustand');
  return { fasciculosAccessibilityStore: create(() => settings) };
});
import { AlphabetGridBlock } from './alphabet-grid-block';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio();
  settings.autoAudio = false;
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const BLOCK: ContentBlock = {
  type: 'alphabet-grid',
  letters: [
    { display: 'A', audioSrc: '/a.mp3', word: 'abeja', wordSrc: '/abeja.mp3', imageSrc: '/abeja.png' },
    { display: 'B', audioSrc: '/b.mp3', word: 'barco' },
    { display: 'Ch', isDigraph: true, audioSrc: '/ch.mp3', word: 'chocolate' },
    { display: 'C', wordSrc: '/casa.mp3', word: 'casa' },
  ],
  digraphsAudioSrc: '/digrafos.mp3',
};
const card = (name: string) => screen.getByRole('button', { name });
const srcs = () => FakeAudio.created.map((a) => a.src);
const playing = () => FakeAudio.created.filter((a) => !a.paused).map((a) => a.src);
const highlighted = () => Array.from(document.querySelectorAll('[data-highlighted]')).map((c) => c.getAttribute('aria-label'));
const settle = () => act(async () => { await vi.advanceTimersByTimeAsync(0); });

describe('AlphabetGridBlock', () => {
  it('draws the letters, then the digraphs under their speaking label', () => {
    render(<AlphabetGridBlock block={BLOCK} />);
    const names = screen.getAllByRole('button').map((b) => b.getAttribute('aria-label'));
    expect(names).toEqual([
      'Reproducir todo el abecedario', 'A – abeja', 'B – barco', 'C – casa', 'Escuchar: Dígrafos tradicionales', 'Ch – chocolate',
    ]);
    expect(within(card('A – abeja')).getByRole('img', { name: 'abeja' })).toHaveAttribute('src', '/abeja.png');
    const badge = (name: string) => card(name).querySelector('span[aria-hidden="true"]');
    expect(badge('A – abeja')).toHaveClass('opacity-70');
    expect(badge('B – barco')).toBeNull();
  });

  it('without digraphs there is no digraph section; a card without a word is "Letra …"', () => {
    render(<AlphabetGridBlock block={{ type: 'alphabet-grid', letters: [{ display: 'Ñ' }] }} />);
    expect(screen.queryByText('Dígrafos tradicionales')).toBeNull();
    expect(card('Letra Ñ')).toHaveTextContent('Ñ');
  });

  it('sweeping across the cards speaks each in turn at the reading speed, each stopping the one before', async () => {
    render(<AlphabetGridBlock block={BLOCK} />);
    fireEvent.mouseEnter(card('A – abeja'));
    await settle();
    expect(FakeAudio.created[0].playbackRate).toBe(0.75);
    fireEvent.mouseEnter(card('C – casa'));
    await settle();
    expect(srcs()).toEqual(['/a.mp3', '/casa.mp3']);
    expect(playing()).toEqual(['/casa.mp3']);
    expect(highlighted()).toEqual([]);
  });

  it('a tapped card plays its letter, then its word', async () => {
    render(<AlphabetGridBlock block={BLOCK} />);
    fireEvent.click(card('A – abeja'));
    await settle();
    FakeAudio.created[0].finish();
    await settle();
    expect(srcs()).toEqual(['/a.mp3', '/abeja.mp3']);
    // A text button, whose words say-all says, that the keyboard reaches and presses as a <button>.
    expect(card('B – barco')).toHaveAttribute('tabindex', '0');
    fireEvent.keyDown(card('B – barco'), { key: 'Enter' });
    await settle();
    expect(srcs().at(-1)).toBe('/b.mp3');
  });

  it('while the page narration plays, cards stay silent but play-all still starts', async () => {
    setNarrationPlaying(true);
    render(<AlphabetGridBlock block={BLOCK} />);
    fireEvent.mouseEnter(card('A – abeja'));
    fireEvent.click(card('B – barco'));
    await settle();
    expect(FakeAudio.created).toHaveLength(0);
    fireEvent.click(card('Reproducir todo el abecedario'));
    await settle();
    expect(srcs()).toEqual(['/a.mp3']);
  });

  it('play-all walks the list order, digraph included, then comes back to rest', async () => {
    render(<AlphabetGridBlock block={BLOCK} />);
    fireEvent.click(card('Reproducir todo el abecedario'));
    await settle();
    expect(card('Detener reproducción automática')).toHaveTextContent('Detener');
    const order: (string | null)[] = [];
    for (let step = 0; step < 12 && screen.queryByRole('button', { name: 'Detener reproducción automática' }); step++) {
      order.push(highlighted()[0] ?? null);
      const current = FakeAudio.created.find((a) => !a.paused);
      if (current) current.finish();
      else await act(async () => { await vi.advanceTimersByTimeAsync(300); });
      await settle();
    }
    expect([...new Set(order)]).toEqual(['A – abeja', 'B – barco', 'Ch – chocolate', 'C – casa']);
    expect(srcs()).toEqual(['/a.mp3', '/abeja.mp3', '/b.mp3', '/ch.mp3', '/casa.mp3']);
    expect(FakeAudio.created.every((a) => a.playbackRate === 0.75)).toBe(true);
    expect(highlighted()).toEqual([]);
    expect(card('Reproducir todo el abecedario')).toHaveTextContent('Reproducir todo');
  });

  it('touching a card during play-all ends it and plays that card', async () => {
    render(<AlphabetGridBlock block={BLOCK} />);
    fireEvent.click(card('Reproducir todo el abecedario'));
    await settle();
    expect(highlighted()).toEqual(['A – abeja']);
    fireEvent.mouseEnter(card('B – barco'));
    await settle();
    expect(highlighted()).toEqual([]);
    expect(card('Reproducir todo el abecedario')).toBeInTheDocument();
    expect(playing()).toEqual(['/b.mp3']);
    await act(async () => { await vi.advanceTimersByTimeAsync(5000); });
    expect(highlighted()).toEqual([]);
  });

  it('"Detener" stops play-all and its clip', async () => {
    render(<AlphabetGridBlock block={BLOCK} />);
    fireEvent.click(card('Reproducir todo el abecedario'));
    await settle();
    fireEvent.click(card('Detener reproducción automática'));
    await settle();
    expect(playing()).toEqual([]);
    expect(highlighted()).toEqual([]);
  });

  it('with automatic audio off nothing plays by itself', async () => {
    render(<AlphabetGridBlock block={BLOCK} />);
    await act(async () => { await vi.advanceTimersByTimeAsync(20000); });
    expect(FakeAudio.created).toHaveLength(0);
  });

  it('with automatic audio on and no narration, play-all starts between 6.0 and 6.2 s', async () => {
    settings.autoAudio = true;
    render(<AlphabetGridBlock block={BLOCK} />);
    await act(async () => { await vi.advanceTimersByTimeAsync(5999); });
    expect(FakeAudio.created).toHaveLength(0);
    await act(async () => { await vi.advanceTimersByTimeAsync(201); });
    expect(srcs()).toEqual(['/a.mp3']);
    expect(highlighted()).toEqual(['A – abeja']);
  });

  it('unmounting stops play-all\'s clip and a pending automatic start', async () => {
    settings.autoAudio = true;
    const first = render(<AlphabetGridBlock block={BLOCK} />);
    fireEvent.click(card('Reproducir todo el abecedario'));
    await settle();
    first.unmount();
    expect(playing()).toEqual([]);
    render(<AlphabetGridBlock block={BLOCK} />).unmount();
    await act(async () => { await vi.advanceTimersByTimeAsync(20000); });
    expect(FakeAudio.created).toHaveLength(1);
  });
});
