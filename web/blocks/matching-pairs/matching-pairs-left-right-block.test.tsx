import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { useEffect } from 'react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { setNarrationPlaying } from '../../shared/audio/audio-manager';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { shuffle } from '../../shared/widgets/shuffle';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import type { MatchArrowProps } from './arrow-layer';
import { MatchingPairsLeftRightBlock } from './matching-pairs-left-right-block';
import { installBlockAudio } from '../shared/test-audio';
import { expectLocked, expectUnlocked } from '../shared/test-locked';
import { counterWords } from '../../shared/testing/counter';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
vi.mock('../../shared/widgets/shuffle', () => ({ shuffle: vi.fn() }));

const mounts = vi.hoisted(() => ({ count: 0 }));
vi.mock('./arrow-layer', () => ({
  ArrowLayer: ({ children }: { children: React.ReactNode }) => <div data-arrow-layer>{children}</div>,
  MatchArrow: (props: MatchArrowProps) => {
    useEffect(() => {
      mounts.count++;
    }, []);
    return (
      <span
        data-arrow={`${props.startId}>${props.endId}`}
        data-color={props.color}
        data-anchors={`${props.startAnchor}-${props.endAnchor}`}
        data-gutter={props.gutter ?? 'none'}
      />
    );
  },
}));

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio();
  setNarrationPlaying(false);
  mounts.count = 0;
  vi.mocked(shuffle).mockImplementation((items) => items.slice().reverse());
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  document.body.style.overflow = '';
});

// Words in order: panadería, frutería, carnicería; shown reversed.
const BLOCK: ContentBlock = {
  type: 'matching-pairs',
  variant: 'left-right',
  pairs: [
    { left: 'pan', right: 'panadería', leftImageSrc: '/pan.png', leftAudioSrc: '/pan.mp3', rightAudioSrc: '/panaderia.mp3' },
    { left: 'barra', right: 'panadería' },
    { left: 'manzana', right: 'frutería', rightAudioSrc: '/fruteria.mp3' },
    { left: 'filete', right: 'carnicería' },
  ],
  hint: 'Piensa dónde se vende',
  successMessageAudioSrc: '/bravo.mp3',
};

const clips = () => FakeAudio.created.map((a) => a.src);
const lastClip = () => FakeAudio.created[FakeAudio.created.length - 1];
const item = (name: string) => screen.getByRole('button', { name: `Seleccionar ${name}` });
/** An arrow end's id without the block's own prefix. */
const short = (id: string) => id.replace(/^.*(from|to)-/, '$1-');
const arrows = () =>
  Array.from(document.querySelectorAll('[data-arrow]')).map((a) => `${a.getAttribute('data-arrow')!.split('>').map(short).join('>')} ${a.getAttribute('data-color')}`);
const counter = () => counterWords();
const tap = (el: HTMLElement) => fireEvent.click(el);
const later = (ms: number) => act(() => vi.advanceTimersByTime(ms));

describe('MatchingPairsLeftRightBlock', () => {
  it('stacks the items in authored order and each distinct word once, shuffled', () => {
    render(<MatchingPairsLeftRightBlock block={BLOCK} />);
    expect(counter()).toBe('0 de 4 parejas encontradas');
    expect(short(item('pan').id)).toBe('from-0');
    expect(item('pan').tagName).toBe('DIV');
    // A text item is a text button, whose words say-all says (a <button> it said as "link").
    expect(item('barra').tagName).toBe('SPAN');
    expect(item('barra')).toHaveAttribute('tabindex', '0');
    expect(short(item('carnicería').id)).toBe('to-0');
    expect(short(item('panadería').id)).toBe('to-2');
    expectLocked(item('panadería'));
    expect(screen.getByRole('button', { name: 'Escuchar panadería' })).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Escuchar carnicería' })).toBeNull();
    // Size md has no enlarge button.
    expect(screen.queryByRole('button', { name: /Ampliar imagen/ })).toBeNull();
  });

  // The block's letters are 16 px here: side by side needs 22 of them (352 px).
  it.each([
    [600, 'right-left', 'none'],
    [300, 'right-right', '8'],
  ])('in a column %i px wide an arrow joins its ends as %s, with a gutter of %s', (width, anchors, gutter) => {
    vi.spyOn(HTMLElement.prototype, 'clientWidth', 'get').mockReturnValue(width);
    try {
      render(<MatchingPairsLeftRightBlock block={BLOCK} />);
      tap(item('barra'));
      tap(item('panadería'));
      const arrow = document.querySelector('[data-arrow]');
      expect(arrow).toHaveAttribute('data-anchors', anchors);
      expect(arrow).toHaveAttribute('data-gutter', gutter);
    } finally {
      vi.restoreAllMocks();
    }
  });

  it('renders nothing without pairs', () => {
    const { container } = render(<MatchingPairsLeftRightBlock block={{ type: 'matching-pairs', variant: 'left-right', pairs: [] }} />);
    expect(container).toBeEmptyDOMElement();
  });

  it('a word shared by two items gets one arrow per found item and is complete only after both', () => {
    render(<MatchingPairsLeftRightBlock block={BLOCK} />);
    tap(item('barra'));
    tap(item('panadería'));
    expect(arrows()).toEqual(['from-1>to-2 var(--color-blk-indigo-500)']);
    expect(document.querySelector('[data-arrow]')).toHaveAttribute('data-anchors', 'right-left');
    expect(item('panadería')).not.toHaveClass('border-success');
    tap(item('pan'));
    expectUnlocked(item('panadería'));
    tap(item('panadería'));
    expect(arrows()).toEqual(['from-1>to-2 var(--color-blk-indigo-500)', 'from-0>to-2 var(--color-blk-warning)']);
    expectLocked(item('panadería'));
    expect(item('panadería')).toHaveClass('border-success');
    expect(counter()).toBe('2 de 4 parejas encontradas');
  });

  it('without a word clip the feedback is immediate and a wrong attempt clears after 1500 ms', () => {
    render(<MatchingPairsLeftRightBlock block={BLOCK} />);
    tap(item('barra'));
    tap(item('carnicería'));
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN]);
    expect(item('carnicería')).toHaveClass('border-error');
    expect(arrows()).toEqual(['from-1>to-0 var(--color-blk-wrong)']);
    // Locked while marked.
    tap(item('filete'));
    expect(item('filete')).toHaveAttribute('aria-pressed', 'false');
    later(1499);
    expect(item('carnicería')).toHaveClass('border-error');
    later(1);
    expect(item('carnicería')).not.toHaveClass('border-error');
    expect(item('barra')).toHaveAttribute('aria-pressed', 'false');
    expect(arrows()).toEqual([]);
  });

  it('with a word clip of 1 s the feedback follows it and a wrong attempt clears 1.2 s later', () => {
    render(<MatchingPairsLeftRightBlock block={BLOCK} />);
    tap(item('filete'));
    tap(item('frutería'));
    expect(clips()).toEqual(['/fruteria.mp3']);
    later(1000);
    act(() => lastClip().finish());
    expect(clips()).toEqual(['/fruteria.mp3', FEEDBACK_TRY_AGAIN]);
    later(1199);
    expect(item('frutería')).toHaveClass('border-error');
    later(1);
    expect(item('frutería')).not.toHaveClass('border-error');
  });

  it('a word clip still playing at 4.5 s loses the feedback and the wrong attempt clears then', () => {
    render(<MatchingPairsLeftRightBlock block={BLOCK} />);
    tap(item('filete'));
    tap(item('frutería'));
    later(4499);
    expect(item('frutería')).toHaveClass('border-error');
    later(1);
    expect(item('frutería')).not.toHaveClass('border-error');
    act(() => FakeAudio.created[0].finish());
    later(5000);
    expect(clips()).toEqual(['/fruteria.mp3']);
  });

  it('selecting the next item with a clip stops the word clip and drops the praise', () => {
    render(<MatchingPairsLeftRightBlock block={BLOCK} />);
    tap(item('manzana'));
    tap(item('frutería'));
    expect(item('pan')).toHaveAttribute('tabindex', '0');
    tap(item('pan'));
    expect(FakeAudio.created[0].paused).toBe(true);
    later(5000);
    expect(clips()).toEqual(['/fruteria.mp3', '/pan.mp3']);
  });

  it('while the narration plays no item or word clip sounds, and the feedback comes at once', () => {
    setNarrationPlaying(true);
    render(<MatchingPairsLeftRightBlock block={BLOCK} />);
    tap(item('pan'));
    tap(item('panadería'));
    expect(clips()).toEqual([FEEDBACK_WELL_DONE]);
  });

  it('a reset during a pending wrong attempt leaves no mark, clip or clear behind', () => {
    render(<MatchingPairsLeftRightBlock block={BLOCK} />);
    tap(item('filete'));
    tap(item('frutería'));
    tap(screen.getByRole('button', { name: /reiniciar/i }));
    expect(item('frutería')).not.toHaveClass('border-error');
    expect(arrows()).toEqual([]);
    act(() => FakeAudio.created[0].finish());
    later(5000);
    expect(clips()).toEqual(['/fruteria.mp3']);
    expect(counter()).toBe('0 de 4 parejas encontradas');
  });

  it('finding every pair shows the default message and the hint after two misses', () => {
    render(<MatchingPairsLeftRightBlock block={{ ...BLOCK, pairs: [{ left: 'a', right: 'x' }, { left: 'b', right: 'y' }] }} />);
    for (let k = 0; k < 2; k++) {
      tap(item('a'));
      tap(item('y'));
      later(1500);
    }
    expect(screen.getByText('Piensa dónde se vende')).toBeInTheDocument();
    tap(item('a'));
    tap(item('x'));
    tap(item('b'));
    tap(item('y'));
    expect(screen.getByText('¡Uniste correctamente los productos con sus comercios!')).toBeInTheDocument();
    expect(clips().slice(-1)).toEqual([FEEDBACK_WELL_DONE]);
  });
});

describe('left-right pictures', () => {
  const pictures = (extra: Partial<ContentBlock>): ContentBlock => ({ ...BLOCK, ...extra });

  it('hideLeftText shows the pictures alone, extra large, with enlarge buttons, whatever largeImages says', () => {
    render(<MatchingPairsLeftRightBlock block={pictures({ hideLeftText: true, largeImages: true })} />);
    const card = item('pan');
    expect(within(card).getByRole('img', { name: 'pan' })).toHaveAttribute('sizes', '(max-width: 640px) 70vw, 288px');
    expect(card).not.toHaveTextContent('pan');
    expect(within(card).getByRole('button', { name: 'Ampliar imagen: pan' })).toBeInTheDocument();
  });

  it('largeImages shows the picture large with its text and an enlarge button', () => {
    render(<MatchingPairsLeftRightBlock block={pictures({ largeImages: true })} />);
    expect(within(item('pan')).getByRole('img', { name: 'pan' })).toHaveAttribute('sizes', '(max-width: 640px) 128px, 160px');
    expect(item('pan')).toHaveTextContent('pan');
  });

  it.each(['Enter', ' '])('the key %j selects a picture card, and does nothing on a disabled one', (key) => {
    render(<MatchingPairsLeftRightBlock block={BLOCK} />);
    fireEvent.keyDown(item('pan'), { key });
    expect(item('pan')).toHaveAttribute('aria-pressed', 'true');
    tap(item('panadería'));
    const joined = screen.getByRole('button', { name: 'imagen de pan, unida con la palabra panadería' });
    expect(joined).toHaveAttribute('aria-disabled', 'true');
    expect(joined).toHaveAttribute('tabindex', '-1');
    fireEvent.keyDown(joined, { key });
    expect(joined).toHaveAttribute('aria-pressed', 'false');
  });

  it('the enlarge button opens the view without selecting; Escape anywhere closes it and scrolling returns', () => {
    document.body.style.overflow = 'auto';
    render(<MatchingPairsLeftRightBlock block={pictures({ largeImages: true })} />);
    const zoom = screen.getByRole('button', { name: 'Ampliar imagen: pan' });
    fireEvent.keyDown(zoom, { key: 'Enter' });
    const dialog = screen.getByRole('dialog', { name: 'pan' });
    expect(item('pan')).toHaveAttribute('aria-pressed', 'false');
    expect(document.body.style.overflow).toBe('hidden');
    expect(dialog).toHaveTextContent('pan');
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(document.body.style.overflow).toBe('auto');
  });

  it('the view closes on its backdrop and close button, not on the picture', () => {
    render(<MatchingPairsLeftRightBlock block={pictures({ largeImages: true })} />);
    tap(screen.getByRole('button', { name: 'Ampliar imagen: pan' }));
    expect(item('pan')).toHaveAttribute('aria-pressed', 'false');
    tap(within(screen.getByRole('dialog')).getByRole('img'));
    expect(screen.getByRole('dialog')).toBeInTheDocument();
    tap(screen.getByRole('button', { name: 'Cerrar imagen' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    tap(screen.getByRole('button', { name: 'Ampliar imagen: pan' }));
    tap(screen.getByRole('dialog'));
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it.each([['{Enter}'], [' ']])('%s on "Cerrar imagen" closes the view, gives focus back and leaves the card unselected', async (key) => {
    // The keyboard's own default actions need real time.
    vi.useRealTimers();
    const user = userEvent.setup();
    render(<MatchingPairsLeftRightBlock block={pictures({ largeImages: true })} />);
    const zoom = screen.getByRole('button', { name: 'Ampliar imagen: pan' });
    zoom.focus();
    await user.keyboard('{Enter}');
    expect(screen.getByRole('dialog', { name: 'pan' })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Cerrar imagen' })).toHaveFocus();
    await user.keyboard(key);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(item('pan')).toHaveAttribute('aria-pressed', 'false');
    expect(zoom).toHaveFocus();
  });

  it('a listen corner button plays its clip without selecting the card', () => {
    render(<MatchingPairsLeftRightBlock block={BLOCK} />);
    tap(screen.getByRole('button', { name: 'Escuchar pan' }));
    expect(clips()).toEqual(['/pan.mp3']);
    expect(item('pan')).toHaveAttribute('aria-pressed', 'false');
  });
});
