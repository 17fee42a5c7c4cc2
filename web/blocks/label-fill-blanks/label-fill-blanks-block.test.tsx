import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { setNarrationPlaying } from '../../shared/audio/audio-manager';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { runFrame } from '../../shared/testing/fake-frames';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
// Each arrow as a plain element, its line drawn in at once.
vi.mock('react-xarrows', async () => {
  const { useEffect } = await import('react');
  return {
    default: function Arrow(props: {
      start: { joins: string };
      end: { joins: string };
      color: string;
      dashness: unknown;
      arrowBodyProps?: { onAnimationEnd?: () => void };
    }) {
      const drawn = props.arrowBodyProps?.onAnimationEnd;
      useEffect(() => drawn?.(), [drawn]);
      return <span data-arrow={`${props.start.joins}>${props.end.joins}`} data-color={props.color} data-dashed={String(!!props.dashness)} />;
    },
    Xwrapper: ({ children }: { children: React.ReactNode }) => <>{children}</>,
  };
});
import { LabelFillBlanksBlock } from './label-fill-blanks-block';
import { expectLocked, expectUnlocked } from '../shared/test-locked';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio({ frames: true });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const LETTERS: ContentBlock = {
  type: 'label-fill-blanks',
  prompt: 'Completa las partes.',
  items: [
    { template: 'f_ch_', answer: 'fecha', audioSrc: '/a/fecha.mp3', subtitle: 'cuándo' },
    { template: 's_ludo', answer: 'saludo' },
  ],
  imageSrc: '/carta.png',
  hintAudioSrc: '/a/pista.mp3',
  successMessageAudioSrc: '/a/bravo.mp3',
};
const MATCH: ContentBlock = {
  ...LETTERS,
  matchTargets: [
    { answer: 'fecha', top: 0, left: 0, width: 50, height: 20 },
    { answer: 'saludo', top: 30, left: 0, width: 50, height: 20 },
  ],
  matchPhasePromptAudioSrc: '/a/une.mp3',
};

const gaps = () => screen.getAllByRole('textbox') as HTMLInputElement[];
const typeAll = (letters: string[]) => letters.forEach((ch, k) => fireEvent.change(gaps()[k], { target: { value: ch } }));
const verify = () => fireEvent.click(screen.getByRole('button', { name: 'Verificar respuestas' }));
const played = () => FakeAudio.created.map((a) => a.src);
const tick = (ms: number) => act(() => vi.advanceTimersByTime(ms));
/** An arrow end's id without the block's own prefix. */
const short = (id: string) => id.replace(/^.*(lfb-)/, '$1');
const arrows = (container: HTMLElement) =>
  Array.from(container.querySelectorAll('[data-arrow]')).map(
    (a) => `${a.getAttribute('data-arrow')!.split('>').map(short).join('>')} ${a.getAttribute('data-color')} ${a.getAttribute('data-dashed')}`,
  );
const zone = (container: HTMLElement, answer: string) => container.querySelector(`[data-zone="${answer}"]`) as HTMLElement;

describe('LabelFillBlanksBlock, letters', () => {
  it('two blocks on one page give their cards and zones ids of their own', () => {
    render(
      <>
        <LabelFillBlanksBlock block={MATCH} />
        <LabelFillBlanksBlock block={MATCH} />
      </>,
    );
    const ids = [...document.querySelectorAll('[id]')].map((e) => e.id);
    expect(ids.filter((id) => /lfb-(card|target)-/.test(id)).length).toBeGreaterThan(2);
    expect(new Set(ids).size).toBe(ids.length);
  });

  it('draws one field per gap and keeps "Verificar" locked until every gap holds a letter', () => {
    render(<LabelFillBlanksBlock block={LETTERS} />);
    expect(screen.getByText('Completa las partes.')).toBeInTheDocument();
    expect(gaps().map((g) => g.getAttribute('aria-label'))).toEqual(['Letra 2 de f_ch_', 'Letra 5 de f_ch_', 'Letra 2 de s_ludo']);
    expect(screen.getByText('cuándo')).toBeInTheDocument();
    // Each gap draws its focus ring inside itself, clear of the letters beside it.
    expect(gaps().every((g) => g.classList.contains('focus-inside'))).toBe(true);
    typeAll(['e', 'a']);
    expectLocked(screen.getByRole('button', { name: 'Verificar respuestas' }));
    typeAll(['e', 'a', 'a']);
    expectUnlocked(screen.getByRole('button', { name: 'Verificar respuestas' }));
  });

  it('keeps the last character typed and moves the focus forward on the next frame, across labels', () => {
    render(<LabelFillBlanksBlock block={LETTERS} />);
    fireEvent.change(gaps()[0], { target: { value: 'xe' } });
    expect(gaps()[0]).toHaveValue('e');
    runFrame();
    expect(document.activeElement).toBe(gaps()[1]);
    fireEvent.change(gaps()[1], { target: { value: 'a' } });
    runFrame();
    expect(document.activeElement).toBe(gaps()[2]);
  });

  it('skips locked gaps when moving the focus on, down to the next open gap of a later label', () => {
    render(
      <LabelFillBlanksBlock
        block={{ type: 'label-fill-blanks', items: [{ template: 'f_ch_', answer: 'fecha' }, { template: 'c_sa', answer: 'casa' }, { template: 'p_n_', answer: 'pana' }] }}
      />,
    );
    typeAll(['e', 'o', 'a', 'a', 'x']);
    verify();
    fireEvent.change(gaps()[0], { target: { value: 'E' } });
    runFrame();
    expect(document.activeElement).toBe(gaps()[3]);
  });

  it('a failed check marks wrong gaps, plays try-again then the hint, and keeps the wrong letters marked until each is changed', () => {
    render(<LabelFillBlanksBlock block={LETTERS} />);
    typeAll(['E', 'o', 'á']);
    verify();
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN, '/a/pista.mp3']);
    const hint = 'Revisa las letras marcadas en rojo e inténtalo de nuevo.';
    expect(screen.getByRole('alert')).toHaveTextContent(hint);
    expect(gaps()[1]).toHaveAttribute('data-status', 'wrong');
    expectLocked(gaps()[1]);
    expect(gaps()[1].className).toContain('shake');
    expect(gaps()[0]).toHaveAttribute('data-status', 'idle');
    expectUnlocked(gaps()[0]);
    tick(600);
    // Red, with an ✕, invalid and described by the hint's words: what the hint says is there to see.
    expect(gaps().map((g) => g.value)).toEqual(['E', 'o', 'á']);
    expect(gaps().map((g) => g.getAttribute('aria-invalid'))).toEqual([null, 'true', 'true']);
    expect(gaps()[1]).toHaveAccessibleDescription(hint);
    expect(gaps()[1]).toHaveClass('text-error-dark');
    expect(document.querySelectorAll('[data-mark="wrong"]')).toHaveLength(2);
    expectUnlocked(gaps()[1]);
    runFrame();
    expect(document.activeElement).toBe(gaps()[1]);
    tick(60_000);
    expect(screen.getByRole('alert')).toHaveTextContent(hint);
    fireEvent.change(gaps()[1], { target: { value: 'u' } });
    expect(gaps().map((g) => g.getAttribute('aria-invalid'))).toEqual([null, null, 'true']);
    expect(gaps()[1]).toHaveAttribute('data-status', 'idle');
    expect(screen.getByRole('alert')).toHaveTextContent(hint);
    fireEvent.change(gaps()[2], { target: { value: 'u' } });
    expect(document.querySelectorAll('[data-mark="wrong"]')).toHaveLength(0);
    expect(screen.queryByRole('alert')).toBeNull();
    verify();
    expect(played().filter((s) => s === '/a/pista.mp3')).toHaveLength(2);
  });

  it('a letter left unchanged is judged again by the next check; a reset takes every mark away', () => {
    render(<LabelFillBlanksBlock block={LETTERS} />);
    typeAll(['e', 'o', 'x']);
    verify();
    tick(600);
    fireEvent.change(gaps()[1], { target: { value: 'a' } });
    verify();
    expect(gaps().map((g) => g.getAttribute('data-status'))).toEqual(['solved', 'solved', 'wrong']);
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(gaps().map((g) => g.getAttribute('aria-invalid'))).toEqual([null, null, null]);
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('a second failed check while the hint shows plays its clip no second time', () => {
    render(<LabelFillBlanksBlock block={LETTERS} />);
    typeAll(['e', 'o', 'a']);
    verify();
    tick(600);
    typeAll(['e', 'o', 'a']);
    verify();
    expect(played().filter((s) => s === '/a/pista.mp3')).toHaveLength(1);
  });

  it('without zones the last right check plays the success clip and shows the banner, even right after a failure', () => {
    render(<LabelFillBlanksBlock block={LETTERS} />);
    typeAll(['e', 'o', 'a']);
    verify();
    tick(600);
    fireEvent.change(gaps()[1], { target: { value: 'a' } });
    verify();
    expect(played().at(-1)).toBe('/a/bravo.mp3');
    expect(screen.queryByRole('button', { name: 'Verificar respuestas' })).toBeNull();
    tick(5000);
    expect(screen.getByText('¡Correcto! Completaste todas las palabras.')).toBeInTheDocument();
    gaps().forEach(expectLocked);
  });

  it('plays a label clip on pointer entry unless the page narrates', () => {
    render(<LabelFillBlanksBlock block={LETTERS} />);
    const card = screen.getByText('cuándo').parentElement!;
    setNarrationPlaying(true);
    fireEvent.pointerEnter(card);
    expect(played()).toEqual([]);
    setNarrationPlaying(false);
    fireEvent.pointerEnter(card);
    expect(played()).toEqual(['/a/fecha.mp3']);
  });
});

describe('LabelFillBlanksBlock, match', () => {
  const toMatch = () => {
    const view = render(<LabelFillBlanksBlock block={MATCH} />);
    typeAll(['e', 'a', 'a']);
    verify();
    return view;
  };

  it('the banner of the joining step takes the focus of the "Verificar" the last right check removes', () => {
    render(
      <div data-block-type="label-fill-blanks">
        <LabelFillBlanksBlock block={MATCH} />
      </div>,
    );
    typeAll(['e', 'a', 'a']);
    screen.getByRole('button', { name: 'Verificar respuestas' }).focus();
    verify();
    expect(document.activeElement).toBe(screen.getByText('¡Muy bien! Ahora une las partes con la carta.'));
  });

  it('enters the match phase with its banner and clip, no letters banner, fields locked and filled', () => {
    toMatch();
    expect(played()).toEqual([FEEDBACK_WELL_DONE, '/a/une.mp3']);
    expect(screen.getByRole('status')).toHaveTextContent('¡Muy bien! Ahora une las partes con la carta.');
    expect(screen.getByRole('button', { name: 'Elegir fecha' })).toBeInTheDocument();
    expect(gaps().map((g) => g.value)).toEqual(['e', 'a', 'a']);
    gaps().forEach(expectLocked);
    // Done with: Tab passes them by on its way to the labels.
    gaps().forEach((g) => expect(g.tabIndex).toBe(-1));
  });

  it('zones are named places the keyboard reaches, taking taps only while a label is selected; a wrong tap shakes and shows a dashed red arrow for 700 ms', () => {
    const { container } = toMatch();
    // Before a label is chosen: focusable, named by their place on the picture, locked.
    expect(zone(container, 'saludo')).toHaveAttribute('role', 'button');
    expect(zone(container, 'saludo')).toHaveAttribute('tabindex', '0');
    expect(zone(container, 'saludo')).toHaveAttribute('aria-label', 'Lugar 2 en la imagen, en el medio a la izquierda');
    expect(zone(container, 'saludo')).toHaveAttribute('aria-disabled', 'true');
    fireEvent.click(zone(container, 'saludo'));
    expect(arrows(container)).toEqual([]);
    expect(screen.getByRole('button', { name: 'Elegir fecha' })).toHaveAttribute('aria-pressed', 'false');
    fireEvent.click(screen.getByRole('button', { name: 'Elegir fecha' }));
    expect(screen.getByRole('button', { name: 'fecha, elegida: ahora toca su lugar en la imagen' })).toHaveAttribute('aria-pressed', 'true');
    expect(zone(container, 'saludo')).toHaveAttribute('aria-label', 'Lugar 2 en la imagen, en el medio a la izquierda');
    expect(screen.getByText('Elegiste «fecha»: ahora toca su lugar en la imagen.')).toBeInTheDocument();
    expect(zone(container, 'saludo')).not.toHaveAttribute('aria-disabled');
    fireEvent.click(zone(container, 'saludo'));
    expect(played().at(-1)).toBe(FEEDBACK_TRY_AGAIN);
    // Seen and said, not only drawn in red.
    expect(screen.getByText('Ese no es el lugar de «fecha». Prueba en otro lugar.')).toHaveAttribute('data-verdict', 'wrong');
    expect(arrows(container)).toEqual(['lfb-card-0>lfb-target-saludo var(--color-blk-red-600) true']);
    expect(container.querySelector('[id$="lfb-card-0"]')).toHaveClass('animate-[shake_0.4s_ease-in-out]');
    // A right tap while the wrong arrow stands takes the next colour.
    fireEvent.click(zone(container, 'fecha'));
    expect(arrows(container)).toEqual(['lfb-card-0>lfb-target-saludo var(--color-blk-red-600) true', 'lfb-card-0>lfb-target-fecha var(--color-blk-green-600) false']);
    expect(screen.getByText('¡Muy bien! «fecha» ya está en su lugar.')).toHaveAttribute('data-verdict', 'right');
    tick(700);
    expect(arrows(container)).toEqual(['lfb-card-0>lfb-target-fecha var(--color-blk-green-600) false']);
    expect(screen.getByRole('button', { name: 'Elegir saludo' })).toBeInTheDocument();
    expect(screen.getByLabelText('fecha, ya está en su lugar')).not.toHaveAttribute('role');
  });

  it('the last right tap ends with the success clip and banner; reset returns to the letters and replays the match prompt', () => {
    const { container } = toMatch();
    // All from the keyboard: a label, then its place on the letter; the joined zone hands the keyboard to the next label.
    fireEvent.keyDown(screen.getByRole('button', { name: 'Elegir fecha' }), { key: 'Enter' });
    zone(container, 'fecha').focus();
    fireEvent.keyDown(zone(container, 'fecha'), { key: 'Enter' });
    runFrame();
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Elegir saludo' }));
    fireEvent.keyDown(screen.getByRole('button', { name: 'Elegir saludo' }), { key: ' ' });
    fireEvent.keyDown(zone(container, 'saludo'), { key: ' ' });
    expect(played().slice(-2)).toEqual([FEEDBACK_WELL_DONE, '/a/bravo.mp3']);
    expect(screen.getByText('¡Excelente! Completaste todas las partes del mensaje corto.')).toBeInTheDocument();
    expect(screen.queryByText('¡Muy bien! Ahora une las partes con la carta.')).toBeNull();
    expect(arrows(container)).toEqual(['lfb-card-0>lfb-target-fecha var(--color-blk-accent) false', 'lfb-card-1>lfb-target-saludo var(--color-blk-green-600) false']);

    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(gaps().map((g) => g.value)).toEqual(['', '', '']);
    expect(arrows(container)).toEqual([]);
    expectLocked(screen.getByRole('button', { name: 'Verificar respuestas' }));
    typeAll(['e', 'a', 'a']);
    verify();
    expect(played().at(-1)).toBe('/a/une.mp3');
  });
});
