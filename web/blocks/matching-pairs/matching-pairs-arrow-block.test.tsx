import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { useEffect } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { shuffle } from '../../shared/widgets/shuffle';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import type { MatchArrowProps } from './arrow-layer';
import { MatchingPairsArrowBlock } from './matching-pairs-arrow-block';
import { installBlockAudio } from '../shared/test-audio';
import { expectLocked, expectUnlocked } from '../shared/test-locked';
import { counterWords } from '../../shared/testing/counter';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
vi.mock('../../shared/widgets/shuffle', () => ({ shuffle: vi.fn() }));

// Each arrow as a plain element; `mounts` counts how often an arrow starts drawing.
const mounts = vi.hoisted(() => ({ count: 0 }));
vi.mock('./arrow-layer', () => ({
  ArrowLayer: ({ children }: { children: React.ReactNode }) => <div data-arrow-layer>{children}</div>,
  MatchArrow: (props: MatchArrowProps) => {
    useEffect(() => {
      mounts.count++;
    }, []);
    return <span data-arrow={`${props.startId}>${props.endId}`} data-color={props.color} data-anchors={`${props.startAnchor}-${props.endAnchor}`} />;
  },
}));

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio();
  mounts.count = 0;
  vi.mocked(shuffle).mockImplementation((items) => items.slice().reverse());
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const BLOCK: ContentBlock = {
  type: 'matching-pairs',
  variant: 'arrow',
  pairs: [
    { left: 'sol', right: 'Sol', leftImageSrc: '/sol.png', rightImageSrc: '/otro.png', leftAudioSrc: '/sol.mp3' },
    { left: 'luna', right: 'Luna', rightImageSrc: '/luna.png' },
    { left: 'mar', right: 'Mar' },
  ],
  hint: 'Mira bien',
  successMessageAudioSrc: '/bravo.mp3',
};

const clips = () => FakeAudio.created.map((a) => a.src);
const word = (w: string) => screen.getByRole('button', { name: `Seleccionar palabra ${w}` });
/** An arrow end's id without the block's own prefix. */
const short = (id: string) => id.replace(/^.*(from|to)-/, '$1-');
const arrows = () =>
  Array.from(document.querySelectorAll('[data-arrow]')).map((a) => `${a.getAttribute('data-arrow')!.split('>').map(short).join('>')} ${a.getAttribute('data-color')}`);
const counter = () => counterWords();
const tap = (el: HTMLElement) => fireEvent.click(el);
const later = (ms: number) => act(() => vi.advanceTimersByTime(ms));

describe('MatchingPairsArrowBlock', () => {
  it('shows the pictures in authored order, each its own or its partner\'s, above the shuffled words', () => {
    render(<MatchingPairsArrowBlock block={BLOCK} />);
    expect(counter()).toBe('0 de 3 parejas encontradas');
    const sol = screen.getByRole('button', { name: 'Seleccionar imagen de sol' });
    expect(short(sol.id)).toBe('from-0');
    expect(screen.getByRole('img', { name: 'sol' })).toHaveAttribute('src', '/sol.png');
    expect(screen.getByRole('img', { name: 'luna' })).toHaveAttribute('src', '/luna.png');
    // Without any picture the card shows its text.
    expect(screen.getByRole('button', { name: 'Seleccionar mar' })).toHaveTextContent('mar');
    expect(short(word('Mar').id)).toBe('to-0');
    expect(short(word('Sol').id)).toBe('to-2');
    expectLocked(word('Sol'));
  });

  it('two blocks on one page keep their ids apart, and each arrow joins its own block\'s cards', () => {
    render(
      <>
        <section aria-label="uno">
          <MatchingPairsArrowBlock block={BLOCK} />
        </section>
        <section aria-label="dos">
          <MatchingPairsArrowBlock block={BLOCK} />
        </section>
      </>,
    );
    const ids = [...document.querySelectorAll('[id]')].map((e) => e.id);
    expect(new Set(ids).size).toBe(ids.length);
    const second = within(screen.getByRole('region', { name: 'dos' }));
    tap(second.getByRole('button', { name: 'Seleccionar imagen de luna' }));
    tap(second.getByRole('button', { name: 'Seleccionar palabra Luna' }));
    const [from, to] = document.querySelector('[data-arrow]')!.getAttribute('data-arrow')!.split('>');
    expect(document.getElementById(from)).toBe(second.getByRole('button', { name: 'imagen de luna, unida con la palabra Luna' }));
    expect(document.getElementById(to)).toBe(second.getByRole('button', { name: 'palabra Luna, unida con la imagen de luna' }));
  });

  it('renders nothing without pairs', () => {
    const { container } = render(<MatchingPairsArrowBlock block={{ type: 'matching-pairs', variant: 'arrow', pairs: [] }} />);
    expect(container).toBeEmptyDOMElement();
  });

  it('selecting toggles and plays the picture\'s clip; its listen button does not select', () => {
    render(<MatchingPairsArrowBlock block={BLOCK} />);
    tap(screen.getByRole('button', { name: 'Escuchar sol' }));
    expect(screen.getByRole('button', { name: 'Seleccionar imagen de sol' })).toHaveAttribute('aria-pressed', 'false');
    tap(screen.getByRole('button', { name: 'Seleccionar imagen de sol' }));
    expect(screen.getByRole('button', { name: 'Seleccionar imagen de sol' })).toHaveAttribute('aria-pressed', 'true');
    expect(clips()).toEqual(['/sol.mp3', '/sol.mp3']);
    tap(screen.getByRole('button', { name: 'Seleccionar imagen de sol' }));
    expect(screen.getByRole('button', { name: 'Seleccionar imagen de sol' })).toHaveAttribute('aria-pressed', 'false');
  });

  it('a right word keeps a coloured arrow from the bottom of the picture to the top of the word', () => {
    render(<MatchingPairsArrowBlock block={BLOCK} />);
    tap(screen.getByRole('button', { name: 'Seleccionar imagen de luna' }));
    tap(word('Luna'));
    expect(arrows()).toEqual(['from-1>to-1 var(--color-blk-indigo-500)']);
    expect(document.querySelector('[data-arrow]')).toHaveAttribute('data-anchors', 'bottom-top');
    expect(clips()).toEqual([FEEDBACK_WELL_DONE]);
    // Joined, each says with what; the pair is said, not only drawn green.
    const joinedWord = screen.getByRole('button', { name: 'palabra Luna, unida con la imagen de luna' });
    expect(joinedWord).toHaveClass('border-success');
    expectLocked(joinedWord);
    expectLocked(screen.getByRole('button', { name: 'imagen de luna, unida con la palabra Luna' }));
    expect(screen.getByText('¡Muy bien! «luna» va con «Luna».')).toHaveAttribute('data-verdict', 'right');
    expect(counter()).toBe('1 de 3 parejas encontradas');
  });

  it('a wrong word draws a red arrow that goes after 600 ms with the mark and the selection; right arrows stay undrawn anew', () => {
    render(<MatchingPairsArrowBlock block={BLOCK} />);
    tap(screen.getByRole('button', { name: 'Seleccionar mar' }));
    tap(word('Mar'));
    tap(screen.getByRole('button', { name: 'Seleccionar imagen de luna' }));
    tap(word('Sol'));
    expect(arrows()).toEqual(['from-2>to-0 var(--color-blk-indigo-500)', 'from-1>to-2 var(--color-blk-wrong)']);
    expect(clips()).toEqual([FEEDBACK_WELL_DONE, FEEDBACK_TRY_AGAIN]);
    expect(word('Sol')).toHaveClass('border-error', 'animate-[shake_0.4s_ease-in-out]');
    // No tap is taken while the wrong word is marked.
    expectLocked(screen.getByRole('button', { name: 'Seleccionar imagen de sol' }));
    expectLocked(word('Luna'));
    later(599);
    expect(arrows()).toHaveLength(2);
    later(1);
    expect(arrows()).toEqual(['from-2>to-0 var(--color-blk-indigo-500)']);
    expect(word('Sol')).not.toHaveClass('border-error');
    expect(screen.getByRole('button', { name: 'Seleccionar imagen de luna' })).toHaveAttribute('aria-pressed', 'false');
    expect(mounts.count).toBe(2);
  });

  it('the hint comes on the second miss', () => {
    render(<MatchingPairsArrowBlock block={BLOCK} />);
    for (let n = 0; n < 2; n++) {
      expect(screen.queryByText('Mira bien')).toBeNull();
      tap(screen.getByRole('button', { name: 'Seleccionar mar' }));
      tap(word('Sol'));
      later(600);
    }
    expect(screen.getByText('Mira bien')).toBeInTheDocument();
  });

  it('the last pair is praised even with a success clip, shows the default message; the third arrow is cyan, the seventh indigo', () => {
    const pairs = 'abcdefg'.split('').map((l) => ({ left: l, right: l.toUpperCase() }));
    render(<MatchingPairsArrowBlock block={{ type: 'matching-pairs', variant: 'arrow', pairs, successMessageAudioSrc: '/bravo.mp3' }} />);
    for (const p of pairs) {
      tap(screen.getByRole('button', { name: `Seleccionar ${p.left}` }));
      tap(word(p.right));
    }
    const colours = arrows().map((a) => a.split(' ')[1]);
    expect(colours[2]).toBe('var(--color-blk-cyan-500)');
    expect(colours[6]).toBe('var(--color-blk-indigo-500)');
    expect(clips()).toEqual(pairs.map(() => FEEDBACK_WELL_DONE));
    expect(screen.getByRole('status')).toHaveTextContent('¡Uniste correctamente cada imagen con su palabra!');
  });

  it('a reset clears arrows, matches and a pending wrong mark, and reshuffles the words', () => {
    render(<MatchingPairsArrowBlock block={BLOCK} />);
    tap(screen.getByRole('button', { name: 'Seleccionar mar' }));
    tap(word('Mar'));
    tap(screen.getByRole('button', { name: 'Seleccionar imagen de luna' }));
    tap(word('Sol'));
    vi.mocked(shuffle).mockImplementation((items) => items.slice());
    tap(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(arrows()).toEqual([]);
    expect(counter()).toBe('0 de 3 parejas encontradas');
    expect(short(word('Sol').id)).toBe('to-0');
    expect(word('Sol')).not.toHaveClass('border-error');
    expectUnlocked(screen.getByRole('button', { name: 'Seleccionar mar' }));
    later(600);
    expect(arrows()).toEqual([]);
  });
});
