import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { runFrame } from '../../shared/testing/fake-frames';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import type { ContentBlock } from '../../data/document-types';
import { MessageCardsBlock } from './message-cards-block';

beforeEach(() => {
  installBlockAudio({ frames: true });
});
afterEach(() => vi.unstubAllGlobals());

const timing = (n: number) => Array.from({ length: n }, (_, i) => ({ start: i, end: i + 1 }));
const HIGHLIGHT = 'bg-blk-spoken';
const lit = (container: HTMLElement) => [...container.querySelectorAll(`.${CSS.escape(HIGHLIGHT)}`)].map((e) => e.textContent);

const card = (n: number, extra: Record<string, unknown> = {}) => ({
  date: 'Lima, 3 de mayo',
  recipient: `Querida Ana${n}`,
  body: 'Ven a mi\n fiesta  mañana',
  signature: `Luis${n}`,
  ...extra,
});
const block = (cards: unknown[], extra: Record<string, unknown> = {}) =>
  ({ type: 'message-cards', cards, ...extra }) as unknown as ContentBlock;

function listenAt(label: string, t: number) {
  fireEvent.click(screen.getByRole('button', { name: label }));
  const clip = FakeAudio.created.at(-1)!;
  clip.currentTime = t + 0.5;
  runFrame();
  return clip;
}

describe('MessageCardsBlock', () => {
  it.each([
    [1, 1, 0],
    [2, 2, 0],
    [5, 2, 3],
  ])('%i cards: %i in the first row, %i in the stacked column', (n, first, rest) => {
    const { container } = render(<MessageCardsBlock block={block(Array.from({ length: n }, (_, i) => card(i)))} />);
    expect(container.querySelectorAll('[data-row="first"] article')).toHaveLength(first);
    expect(container.querySelectorAll('[data-row="rest"] article')).toHaveLength(rest);
  });

  it('shows each text word by word with single spaces', () => {
    render(<MessageCardsBlock block={block([card(1)])} />);
    expect(screen.getByText('fiesta').closest('p')!.textContent).toBe('Ven a mi fiesta mañana');
  });

  it('highlights the word the card clip speaks, numbered across the lines', () => {
    const { container } = render(<MessageCardsBlock block={block([card(1, { audioSrc: '/c.mp3', audioTimestamps: timing(20) })])} />);
    const clip = listenAt('Escuchar: Querida Ana1 Ven a mi fiesta mañana', 4);
    expect(lit(container)).toEqual(['Querida']);
    clip.currentTime = 6.5;
    runFrame();
    expect(lit(container)).toEqual(['Ven']);
    clip.currentTime = 11.5;
    runFrame();
    expect(lit(container)).toEqual(['Luis1']);
    clip.currentTime = 12.5;
    runFrame();
    expect(lit(container)).toEqual([]);
    clip.finish();
    runFrame();
    expect(lit(container)).toEqual([]);
  });

  it('fewer timestamps than words leaves the later words dark', () => {
    const { container } = render(<MessageCardsBlock block={block([card(1, { audioSrc: '/c.mp3', audioTimestamps: timing(2) })])} />);
    listenAt('Escuchar: Querida Ana1 Ven a mi fiesta mañana', 1);
    expect(lit(container)).toEqual(['3']);
  });

  it('starting the second card stops the first; only the second highlights', () => {
    const cards = [card(1, { audioSrc: '/a.mp3', audioTimestamps: timing(13) }), card(2, { audioSrc: '/b.mp3', audioTimestamps: timing(13) })];
    const { container } = render(<MessageCardsBlock block={block(cards)} />);
    const first = listenAt('Escuchar: Querida Ana1 Ven a mi fiesta mañana', 0);
    expect(lit(container)).toEqual(['Lima,']);
    listenAt('Escuchar: Querida Ana2 Ven a mi fiesta mañana', 11);
    expect(first.paused).toBe(true);
    expect(lit(container)).toEqual(['Luis2']);
  });

  it('a card without a clip has no listen button', () => {
    render(<MessageCardsBlock block={block([card(1)])} />);
    expect(screen.queryByRole('button')).toBeNull();
  });

  it.each([
    ['with timings: read-along with its listen button', { promptAudioTimestamps: timing(2) }, 1],
    ['without timings: plain text and no button', { promptAudioTimestamps: [] }, 0],
  ])('prompt %s', (_name, extra, buttons) => {
    render(<MessageCardsBlock block={block([], { prompt: 'Lee los mensajes', promptAudioSrc: '/p.mp3', ...extra })} />);
    expect(screen.getByText((_, el) => el?.tagName === 'P' && el.textContent?.startsWith('Lee los mensajes') === true)).toBeTruthy();
    expect(screen.queryAllByRole('button', { name: 'Escuchar instrucción' })).toHaveLength(buttons);
  });

  it('no cards: an empty panel and no prompt line when the prompt is empty', () => {
    const { container } = render(<MessageCardsBlock block={block([], { prompt: '' })} />);
    expect(container.querySelector('[data-panel]')!.children).toHaveLength(0);
    expect(container.querySelector('p')).toBeNull();
  });
});
