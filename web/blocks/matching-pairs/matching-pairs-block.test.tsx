import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { runFrame } from '../../shared/testing/fake-frames';
import { shuffle } from '../../shared/widgets/shuffle';
import { ContentScale } from '../shared/content-scale';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { StatusRegion } from '../../shared/widgets/status-region';
import { MatchingPairsBlock } from './matching-pairs-block';
import { installBlockAudio } from '../shared/test-audio';
import { expectLocked, expectUnlocked } from '../shared/test-locked';
import { counterWords } from '../../shared/testing/counter';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
vi.mock('../../shared/widgets/shuffle', () => ({ shuffle: vi.fn() }));

// The right order the block gets: reversed unless a test says otherwise.
const reversed = <T,>(items: readonly T[]) => items.slice().reverse();

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio({ frames: true });
  vi.mocked(shuffle).mockImplementation(reversed);
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const BLOCK: ContentBlock = {
  type: 'matching-pairs',
  prompt: 'Une cada animal con su dibujo',
  pairs: [
    { left: 'gato', right: 'Gato', leftAudioSrc: '/gato.mp3', rightImageSrc: '/gato.png' },
    { left: 'perro', right: 'Perro' },
    { left: 'pez', right: 'Pez' },
  ],
  hint: 'Escucha cada nombre',
  hintAudioSrc: '/pista.mp3',
};

const clips = () => FakeAudio.created.map((a) => a.src);
/** A "Yo soy" card, joined or not. */
const left = (name: string) => screen.getByRole('button', { name: new RegExp(`^Yo soy ${name}(,|$)`) });
const picture = (name: string) => screen.getByRole('button', { name: `Seleccionar ${name}` });
/** The words under the picture cards, in their columns, joined or not. */
const pictureLabels = () =>
  screen
    .getAllByRole('button')
    .filter((b) => !/^(Yo soy|Escuchar|Reiniciar)/.test(b.getAttribute('aria-label') ?? b.textContent!))
    .map((b) => b.lastElementChild!.textContent);
const region = () => document.querySelector('[data-status-region]')!.textContent;
const counter = () => counterWords();
const later = (ms: number) => act(() => vi.advanceTimersByTime(ms));
const tap = (el: HTMLElement) => fireEvent.click(el);

describe('MatchingPairsBlock', () => {
  it('shows "Yo soy" cards in authored order above the shuffled pictures', () => {
    render(<MatchingPairsBlock block={BLOCK} />);
    expect(counter()).toBe('0 de 3 parejas encontradas');
    expect(screen.getByText('Une cada animal con su dibujo')).toBeInTheDocument();
    expect(screen.getAllByRole('button', { name: /^Yo soy / }).map((b) => b.textContent)).toEqual([
      'Yo soy gato', 'Yo soy perro', 'Yo soy pez',
    ]);
    expect(pictureLabels()).toEqual(['Pez', 'Perro', 'Gato']);
    expect(screen.getByRole('img', { name: 'Gato' })).toHaveAttribute('src', '/gato.png');
    // Without a picture, the first character stands in.
    expect(picture('Pez').textContent).toBe('PPez');
  });

  it.each([[[]], [undefined]])('renders nothing for pairs %j', (pairs) => {
    const { container } = render(<MatchingPairsBlock block={{ type: 'matching-pairs', pairs }} />);
    expect(container).toBeEmptyDOMElement();
  });

  it('a picture cannot be picked before a left card is selected; selecting toggles and plays the clip', () => {
    render(<MatchingPairsBlock block={BLOCK} />);
    expectLocked(picture('Gato'));
    tap(left('gato'));
    expect(left('gato')).toHaveAttribute('aria-pressed', 'true');
    expect(clips()).toEqual(['/gato.mp3']);
    expectUnlocked(picture('Gato'));
    tap(left('perro'));
    expect(left('gato')).toHaveAttribute('aria-pressed', 'false');
    expect(left('perro')).toHaveAttribute('aria-pressed', 'true');
    tap(left('perro'));
    expect(left('perro')).toHaveAttribute('aria-pressed', 'false');
    expectLocked(picture('Gato'));
    // Text buttons, whose words say-all says, that the keyboard reaches and presses as <button>s.
    expect(left('pez')).toHaveAttribute('tabindex', '0');
    fireEvent.keyDown(left('pez'), { key: ' ' });
    fireEvent.keyUp(left('pez'), { key: ' ' });
    expect(left('pez')).toHaveAttribute('aria-pressed', 'true');
  });

  it('the corner listen button plays the clip and leaves the selection alone', () => {
    render(<MatchingPairsBlock block={BLOCK} />);
    tap(left('perro'));
    tap(screen.getByRole('button', { name: 'Escuchar Yo soy gato' }));
    expect(clips()).toEqual(['/gato.mp3']);
    expect(left('perro')).toHaveAttribute('aria-pressed', 'true');
  });

  it('a right pick in its own column is recorded at once, without a flight, in violet, and said in words', () => {
    render(<StatusRegion><MatchingPairsBlock block={BLOCK} /></StatusRegion>);
    tap(left('perro'));
    const pick = picture('Perro');
    act(() => pick.focus());
    tap(pick);
    expect(document.querySelector('[data-flying-card]')).toBeNull();
    expect(clips()).toEqual([FEEDBACK_WELL_DONE]);
    expect(counter()).toBe('1 de 3 parejas encontradas');
    // Joined, each card says what it is and what it is joined with; the pair is told in words, not only in colour.
    const joinedLeft = screen.getByRole('button', { name: 'Yo soy perro, unido con Perro' });
    const joinedPicture = screen.getByRole('button', { name: 'Perro, unido con Yo soy perro' });
    expect(joinedLeft).toHaveClass('border-blk-violet-600');
    expect(joinedPicture).toHaveClass('border-blk-violet-600');
    expectLocked(joinedPicture);
    expect(document.querySelector('[data-verdict="right"]')).toHaveTextContent('¡Muy bien! «perro» va con «Perro».');
    expect(region()).toBe('¡Muy bien! «perro» va con «Perro».');
    // The locked card hands the focus on to the first "Yo soy" card still open.
    expect(document.activeElement).toBe(left('gato'));
    // A miss takes the right pair's words away for its own.
    tap(left('gato'));
    tap(picture('Pez'));
    expect(document.querySelector('[data-verdict="right"]')).toBeNull();
    expect(region()).toBe('¡Intenta de nuevo!');
  });

  it('a picture joined to its card names itself a picture; the last pair leaves its words to the banner, which takes the focus', () => {
    render(<StatusRegion><MatchingPairsBlock block={{ ...BLOCK, pairs: [{ left: 'gato', right: 'Gato', rightImageSrc: '/gato.png' }] }} /></StatusRegion>);
    tap(left('gato'));
    const pick = picture('Gato');
    act(() => pick.focus());
    tap(pick);
    expect(screen.getByRole('button', { name: 'imagen de Gato, unida con Yo soy gato' })).toBe(pick);
    expect(screen.getByRole('button', { name: 'Yo soy gato, unido con la imagen de Gato' })).toBeInTheDocument();
    expect(document.querySelector('[data-verdict="right"]')).toBeNull();
    expect(region()).toBe('¡Muy bien! ¡Encontraste todas las parejas!');
    expect(document.activeElement).toHaveTextContent('¡Encontraste todas las parejas!');
  });

  it.each([1, 1.5, 2])('in a page zoomed %sx, the cards fly between the cells in the block\'s own pixels', (scale) => {
    // On screen the cards' area stands at (100, 200); the picture cells are
    // 120 content pixels high, 300 apart, 80 down, drawn at the zoom's scale,
    // and 280 wide and more (a long word widens its column in a narrow page).
    vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockImplementation(function (this: HTMLElement) {
      const grid = this.parentElement?.style.gridTemplateColumns ? this.parentElement : null;
      const column = grid && this.querySelector('[aria-label^="Seleccionar "]') ? [...grid.children].indexOf(this) - 6 : -1;
      if (column >= 0) return new DOMRect(100 + scale * (10 + 300 * column), 200 + scale * 80, scale * (280 + 10 * column), scale * 120);
      return new DOMRect(100, 200, scale * 900, scale * 400);
    });
    render(
      <ContentScale.Provider value={scale}>
        <MatchingPairsBlock block={BLOCK} />
      </ContentScale.Provider>,
    );
    tap(left('gato'));
    tap(picture('Gato'));
    const [gato, pez] = [...document.querySelectorAll<HTMLElement>('[data-flying-card]')];
    // Each card sets off from its own cell, at its size.
    expect([gato.style.left, gato.style.top, gato.style.width, gato.style.height]).toEqual(['610px', '80px', '300px', '120px']);
    expect([pez.style.left, pez.style.top, pez.style.width, pez.style.height]).toEqual(['10px', '80px', '280px', '120px']);
    runFrame();
    runFrame();
    expect(gato.style.transform).toBe('translate(-600px, 0px)');
    expect(pez.style.transform).toBe('translate(600px, 0px)');
  });

  it('a right pick elsewhere flies both cards, then exchanges them and praises on landing', () => {
    render(<MatchingPairsBlock block={BLOCK} />);
    tap(left('gato'));
    tap(picture('Gato'));
    const flying = document.querySelectorAll<HTMLElement>('[data-flying-card]');
    expect(flying).toHaveLength(2);
    expect(flying[0]).toHaveClass('border-blk-violet-600');
    expect(flying[1]).toHaveClass('border-blk-border');
    expect(flying[0].style.transform).toBe('');
    runFrame();
    runFrame();
    expect(flying[0].style.transform).toMatch(/^translate\(/);
    // Busy: nothing can be selected during the flight.
    expectLocked(left('perro'));
    expect(clips()).toEqual(['/gato.mp3']);
    later(619);
    expect(counter()).toBe('0 de 3 parejas encontradas');
    later(1);
    expect(document.querySelector('[data-flying-card]')).toBeNull();
    expect(pictureLabels()).toEqual(['Gato', 'Perro', 'Pez']);
    expect(clips()).toEqual(['/gato.mp3', FEEDBACK_WELL_DONE]);
    expect(counter()).toBe('1 de 3 parejas encontradas');
    expect(screen.getByRole('button', { name: 'imagen de Gato, unida con Yo soy gato' })).toHaveClass('border-blk-violet-600');
    expect(screen.getByText('¡Muy bien! «gato» va con «Gato».')).toBeInTheDocument();
  });

  it('a wrong pick shakes the card with the try-again clip, then clears mark and selection after 600 ms', () => {
    render(<MatchingPairsBlock block={BLOCK} />);
    tap(left('gato'));
    tap(picture('Pez'));
    expect(clips()).toEqual(['/gato.mp3', FEEDBACK_TRY_AGAIN]);
    expect(picture('Pez')).toHaveClass('border-error', 'animate-[shake_0.4s_ease-in-out]');
    expectLocked(picture('Gato'));
    later(599);
    expect(left('gato')).toHaveAttribute('aria-pressed', 'true');
    later(1);
    expect(picture('Pez')).not.toHaveClass('border-error');
    expect(left('gato')).toHaveAttribute('aria-pressed', 'false');
  });

  it('the hint comes up on the second miss with its clip once, and again after a reset', () => {
    render(<MatchingPairsBlock block={BLOCK} />);
    const miss = () => {
      tap(left('perro'));
      tap(picture('Pez'));
      later(600);
    };
    miss();
    expect(screen.queryByText('Escucha cada nombre')).toBeNull();
    miss();
    expect(screen.getByText('Escucha cada nombre')).toBeInTheDocument();
    miss();
    expect(clips().filter((c) => c === '/pista.mp3')).toHaveLength(1);
    tap(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(screen.queryByText('Escucha cada nombre')).toBeNull();
    miss();
    miss();
    expect(clips().filter((c) => c === '/pista.mp3')).toHaveLength(2);
  });

  it('without hint text, two misses show and play nothing', () => {
    render(<MatchingPairsBlock block={{ ...BLOCK, hint: undefined }} />);
    for (let i = 0; i < 2; i++) {
      tap(left('perro'));
      tap(picture('Pez'));
      later(600);
    }
    expect(clips()).not.toContain('/pista.mp3');
  });

  it('the last pair plays the block\'s success clip and shows the default message; the seventh colour wraps', () => {
    const pairs = 'abcdefg'.split('').map((l) => ({ left: l, right: l.toUpperCase() }));
    vi.mocked(shuffle).mockImplementation((items) => items.slice());
    render(<MatchingPairsBlock block={{ type: 'matching-pairs', pairs, successMessageAudioSrc: '/bravo.mp3' }} />);
    for (const { left: l, right: r } of pairs) {
      tap(left(l));
      tap(picture(r));
    }
    expect(left('g')).toHaveClass('border-blk-violet-600');
    expect(clips().at(-1)).toBe('/bravo.mp3');
    expect(clips().slice(0, -1).every((c) => c === FEEDBACK_WELL_DONE)).toBe(true);
    expect(screen.getByRole('status')).toHaveTextContent('¡Encontraste todas las parejas!');
  });

  it('one pair: one column, completed by the single right pick without a flight', () => {
    render(<MatchingPairsBlock block={{ type: 'matching-pairs', pairs: [{ left: 'sol', right: 'Sol' }], successMessage: '¡Bien!' }} />);
    tap(left('sol'));
    tap(picture('Sol'));
    expect(document.querySelector('[data-flying-card]')).toBeNull();
    expect(clips()).toEqual([FEEDBACK_WELL_DONE]);
    expect(screen.getByRole('status')).toHaveTextContent('¡Bien!');
  });

  it('a reset during a flight ends it: nothing recorded, no clip, a fresh order', () => {
    render(<MatchingPairsBlock block={BLOCK} />);
    tap(left('gato'));
    tap(picture('Gato'));
    vi.mocked(shuffle).mockImplementation((items) => items.slice());
    tap(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    later(1000);
    expect(document.querySelector('[data-flying-card]')).toBeNull();
    expect(clips()).toEqual(['/gato.mp3']);
    expect(counter()).toBe('0 de 3 parejas encontradas');
    expect(pictureLabels()).toEqual(['Gato', 'Perro', 'Pez']);
    expect(left('gato')).toHaveAttribute('aria-pressed', 'false');
  });

  it('shuffles afresh when the pairs change', () => {
    const { rerender } = render(<MatchingPairsBlock block={BLOCK} />);
    vi.mocked(shuffle).mockImplementation((items) => items.slice());
    rerender(<MatchingPairsBlock block={{ ...BLOCK, pairs: [...(BLOCK.pairs as object[])] }} />);
    expect(pictureLabels()).toEqual(['Gato', 'Perro', 'Pez']);
  });
});
