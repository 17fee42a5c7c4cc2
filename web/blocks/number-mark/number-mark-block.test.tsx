import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { setNarrationPlaying } from '../../shared/audio/audio-manager';
import { asAudio, FakeAudio } from '../../shared/audio/fake-audio';
import { runFrame } from '../../shared/testing/fake-frames';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { NumberMarkBlock } from './number-mark-block';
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
  type: 'number-mark',
  prompt: 'Marca los números.',
  items: ['3 manzanas', '12, huevos', '2 litros de leche'],
  itemAudioSrc: ['/a/l0.mp3', '/a/l1.mp3'],
  hint: 'Los números son cifras.',
  hintAudioSrc: '/a/pista.mp3',
};

const played = () => FakeAudio.created.map((a) => a.src);
const progress = () => counterWords();
const tap = (name: string) => fireEvent.click(screen.getByRole('button', { name }));
const tick = (ms: number) => act(() => vi.advanceTimersByTime(ms));

describe('NumberMarkBlock', () => {
  it('draws the list on a notebook page, one button per token, and counts only pure digits', () => {
    const { container } = render(<NumberMarkBlock block={BLOCK} />);
    expect(progress()).toBe('0 de 2 números marcados');
    expect(screen.getByText('Marca los números.')).toBeInTheDocument();
    const rows = screen.getAllByRole('listitem');
    expect(rows.map((r) => Array.from(r.querySelectorAll('button')).map((b) => b.textContent))).toEqual([
      ['3', 'manzanas'],
      ['12,', 'huevos'],
      ['2', 'litros', 'de', 'leche'],
    ]);
    expect(screen.getByRole('list', { name: 'Lista de compras' })).toBeInTheDocument();
    expect(container.querySelectorAll('[data-hole]')).toHaveLength(8);
    expect(screen.queryByRole('button', { name: 'Escuchar la lista' })).toBeNull();
  });

  it('marks a number with praise, shows the hint and plays its clip; a second tap unmarks silently and hides it', () => {
    render(<NumberMarkBlock block={BLOCK} />);
    tap('3');
    const mark = screen.getByRole('button', { name: 'Número 3 marcado' });
    expect(mark).toHaveAttribute('aria-pressed', 'true');
    expect(mark).toHaveClass('rounded-full', 'bg-primary', 'text-white');
    expect(progress()).toBe('1 de 2 números marcados');
    expect(screen.getByText('Los números son cifras.')).toBeInTheDocument();
    expect(played()).toEqual([FEEDBACK_WELL_DONE, '/a/pista.mp3']);
    tap('Número 3 marcado');
    expect(screen.getByRole('button', { name: '3' })).not.toHaveAttribute('aria-pressed');
    expect(screen.queryByText('Los números son cifras.')).toBeNull();
    expect(played()).toHaveLength(2);
    tap('2');
    expect(played()).toEqual([FEEDBACK_WELL_DONE, '/a/pista.mp3', FEEDBACK_WELL_DONE, '/a/pista.mp3']);
  });

  it.each([
    ['its own clip', { successMessageAudioSrc: '/a/fin.mp3' }, '/a/fin.mp3'],
    ['the praise', {}, FEEDBACK_WELL_DONE],
  ])('the last number plays %s and shows the banner until a number is unmarked', (_name, extra, clip) => {
    render(<NumberMarkBlock block={{ ...BLOCK, hint: undefined, ...extra }} />);
    tap('3');
    tap('2');
    expect(played()).toEqual([FEEDBACK_WELL_DONE, clip]);
    expect(screen.getByRole('status')).toHaveTextContent('¡Encontraste todos los números!');
    tap('Número 2 marcado');
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('a wrong tap flashes red, tries again and reads its line 250 ms later', () => {
    render(<NumberMarkBlock block={BLOCK} />);
    tap('12,');
    expect(screen.getByRole('button', { name: '12,' })).toHaveClass('bg-error-light', 'text-error-dark', 'animate-[shake_0.4s_ease-in-out]');
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
    tick(249);
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
    tick(1);
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN, '/a/l1.mp3']);
    tick(350);
    expect(screen.getByRole('button', { name: '12,' })).not.toHaveClass('bg-error-light');
    expect(progress()).toBe('0 de 2 números marcados');
  });

  it.each([
    ['a line without a clip', 'leche', false],
    ['a tap while the page narration plays', 'manzanas', true],
  ])('%s plays only the try-again clip', (_name, word, narrating) => {
    setNarrationPlaying(narrating);
    render(<NumberMarkBlock block={BLOCK} />);
    tap(word);
    tick(1000);
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
  });

  it('a second wrong tap moves the flash, which lasts 600 ms from that tap', () => {
    render(<NumberMarkBlock block={{ ...BLOCK, itemAudioSrc: undefined }} />);
    tap('manzanas');
    tick(400);
    tap('leche');
    expect(screen.getByRole('button', { name: 'manzanas' })).not.toHaveClass('bg-error-light');
    tick(200);
    expect(screen.getByRole('button', { name: 'leche' })).toHaveClass('bg-error-light');
    tick(400);
    expect(screen.getByRole('button', { name: 'leche' })).not.toHaveClass('bg-error-light');
  });

  it('the same word tapped twice stays red for 600 ms from the second tap', () => {
    render(<NumberMarkBlock block={{ ...BLOCK, itemAudioSrc: undefined }} />);
    tap('manzanas');
    tick(400);
    tap('manzanas');
    tick(300);
    expect(screen.getByRole('button', { name: 'manzanas' })).toHaveClass('bg-error-light');
    tick(300);
    expect(screen.getByRole('button', { name: 'manzanas' })).not.toHaveClass('bg-error-light');
  });

  it('"Reiniciar" clears the marks and the flash', () => {
    render(<NumberMarkBlock block={BLOCK} />);
    tap('3');
    tap('huevos');
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(progress()).toBe('0 de 2 números marcados');
    expect(screen.getByRole('button', { name: 'huevos' })).not.toHaveClass('bg-error-light');
    expect(screen.queryByText('Los números son cifras.')).toBeNull();
  });

  it('a list without numbers is complete at once and every tap is wrong', () => {
    render(<NumberMarkBlock block={{ type: 'number-mark', items: ['pan', 'leche'] }} />);
    expect(progress()).toBe('0 de 0 números marcados');
    expect(screen.getByRole('status')).toBeInTheDocument();
    tap('pan');
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
  });

  it('the list button lights the token being read', () => {
    render(
      <NumberMarkBlock
        block={{ ...BLOCK, listAudioSrc: '/a/lista.mp3', listAudioTimestamps: [0, 1, 2, 3, 4, 5, 6, 7].map((s) => ({ start: s, end: s + 1 })) }}
      />,
    );
    tap('Escuchar la lista');
    expect(played()).toEqual(['/a/lista.mp3']);
    asAudio(FakeAudio.created[0]).currentTime = 2.5;
    runFrame();
    expect(screen.getByRole('button', { name: '12,' })).toHaveClass('bg-blk-spoken', 'text-blk-on-spoken');
  });

  it('a block without items renders nothing', () => {
    const { container } = render(<NumberMarkBlock block={{ type: 'number-mark' }} />);
    expect(container).toBeEmptyDOMElement();
  });
});
