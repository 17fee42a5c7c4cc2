import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { shuffle } from '../../shared/widgets/shuffle';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import type { MatchArrowProps } from '../matching-pairs/arrow-layer';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
vi.mock('../../shared/widgets/shuffle', () => ({ shuffle: vi.fn() }));
vi.mock('../matching-pairs/arrow-layer', () => ({
  ArrowLayer: ({ children }: { children: React.ReactNode }) => <div>{children}</div>,
  MatchArrow: (props: MatchArrowProps) => (
    <span data-arrow={`${props.startId}:${props.startAnchor}>${props.endId}:${props.endAnchor}`} data-color={props.color} />
  ),
}));
const spoken = vi.hoisted(() => [] as string[]);
vi.mock('../../shared/announce/announce', () => ({ announce: (text: string) => spoken.push(text) }));
import { StatusRegion } from '../../shared/widgets/status-region';
import { NewsQuestionMatchBlock } from './news-question-match-block';
import { expectLocked, expectUnlocked } from '../shared/test-locked';

beforeEach(() => {
  spoken.length = 0;
  vi.useFakeTimers();
  installBlockAudio({ frames: true });
  vi.mocked(shuffle).mockImplementation((items) => items.slice().reverse());
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const BLOCK: ContentBlock = {
  type: 'news-question-match',
  prompt: 'Une cada pregunta con su respuesta.',
  newspaper: { date: 'Lunes', headline: 'Feria del libro', paragraphs: [{ text: 'Abrió la feria.' }] },
  questions: [
    { question: '¿Qué pasó?', zoneId: 'q' },
    { question: '¿Cuándo?', zoneId: 'c' },
  ],
  zones: [
    { id: 'q', text: 'Abrió la feria' },
    { id: 'c', text: 'El lunes' },
    { id: 'x', text: 'En la playa' },
  ],
  hint: 'Lee la noticia otra vez.',
  hintAudioSrc: '/pista.mp3',
  successMessageAudioSrc: '/bravo.mp3',
};

const question = (name: string) => screen.getByRole('button', { name });
const answer = (text: string) => screen.getByRole('button', { name: `Seleccionar ${text}` });
/** An arrow end's id without the block's own prefix. */
const short = (id: string) => id.replace(/^.*(from|to)-/, '$1-');
const arrows = (container: HTMLElement) =>
  Array.from(container.querySelectorAll('[data-arrow]')).map((a) => `${a.getAttribute('data-arrow')!.split('>').map(short).join('>')} ${a.getAttribute('data-color')}`);
const played = () => FakeAudio.created.map((a) => a.src);

describe('NewsQuestionMatchBlock', () => {
  it('draws the counter, the compact page, questions in order and answers shuffled', () => {
    const { container } = render(<NewsQuestionMatchBlock block={BLOCK} />);
    expect(screen.getByText('0 de 2 parejas encontradas')).toBeInTheDocument();
    expect(screen.getByText('Feria')).toBeInTheDocument();
    expect(screen.queryByRole('article')).toBeNull();
    expect(container.querySelector('[id$="from-0"]')).toHaveAccessibleName('¿Qué pasó?');
    expect(container.querySelector('[id$="to-0"]')).toHaveAccessibleName('Seleccionar En la playa');
    expectLocked(answer('El lunes'));
  });

  it('selects, deselects and moves the selection', () => {
    render(<NewsQuestionMatchBlock block={BLOCK} />);
    fireEvent.click(question('¿Qué pasó?'));
    expect(question('¿Qué pasó?')).toHaveAttribute('aria-pressed', 'true');
    fireEvent.click(question('¿Cuándo?'));
    expect(question('¿Qué pasó?')).toHaveAttribute('aria-pressed', 'false');
    fireEvent.click(question('¿Cuándo?'));
    expect(question('¿Cuándo?')).toHaveAttribute('aria-pressed', 'false');
    expectLocked(answer('El lunes'));
  });

  it('a wrong tap draws a red arrow, disables every card for 800 ms, then clears', () => {
    const { container } = render(<NewsQuestionMatchBlock block={BLOCK} />);
    fireEvent.click(question('¿Qué pasó?'));
    fireEvent.click(answer('En la playa'));
    expect(arrows(container)).toEqual(['from-0:right>to-0:left var(--color-blk-wrong)']);
    expect(answer('En la playa').className).toContain('shake');
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
    expectLocked(question('¿Cuándo?'));
    act(() => vi.advanceTimersByTime(800));
    expect(arrows(container)).toEqual([]);
    expect(question('¿Qué pasó?')).toHaveAttribute('aria-pressed', 'false');
    expectUnlocked(question('¿Cuándo?'));
  });

  it('right pairs keep their coloured arrows; the last plays the own success clip and shows the banner', () => {
    const { container } = render(<NewsQuestionMatchBlock block={BLOCK} />);
    fireEvent.click(question('¿Cuándo?'));
    fireEvent.click(answer('El lunes'));
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    expectLocked(question('¿Cuándo?'));
    expectLocked(answer('El lunes'));
    fireEvent.click(question('¿Qué pasó?'));
    fireEvent.click(answer('Abrió la feria'));
    expect(played()).toEqual([FEEDBACK_WELL_DONE, '/bravo.mp3']);
    expect(arrows(container)).toEqual([
      'from-1:right>to-1:left var(--color-blk-amber-600)',
      'from-0:right>to-2:left var(--color-blk-sky-600)',
    ]);
    expect(screen.getByText('¡Muy bien!')).toBeInTheDocument();
    expect(screen.getByText('¡Conectaste cada pregunta con su respuesta en la noticia!')).toBeInTheDocument();
  });

  it('a right pair that leaves questions open is told in words, said once, until a miss; the last leaves its words to the banner', () => {
    render(<StatusRegion><NewsQuestionMatchBlock block={BLOCK} /></StatusRegion>);
    const told = () => document.querySelector('[data-verdict="right"]')?.textContent ?? null;
    fireEvent.click(question('¿Cuándo?'));
    fireEvent.click(answer('El lunes'));
    expect(told()).toBe('¡Muy bien! «¿Cuándo?» va con «El lunes».');
    expect(spoken).toEqual(['¡Muy bien! «¿Cuándo?» va con «El lunes».']);
    act(() => vi.advanceTimersByTime(5000));
    expect(told()).not.toBeNull();
    fireEvent.click(question('¿Qué pasó?'));
    fireEvent.click(answer('En la playa'));
    expect(told()).toBeNull();
    act(() => vi.advanceTimersByTime(800));
    fireEvent.click(question('¿Qué pasó?'));
    fireEvent.click(answer('Abrió la feria'));
    expect(told()).toBeNull();
    expect(spoken.at(-1)).toBe('¡Muy bien! ¡Conectaste cada pregunta con su respuesta en la noticia!');
  });

  it('the second miss brings the hint and its clip once; reset clears it and shuffles anew', () => {
    render(<NewsQuestionMatchBlock block={BLOCK} />);
    fireEvent.click(question('¿Qué pasó?'));
    fireEvent.click(answer('En la playa'));
    act(() => vi.advanceTimersByTime(800));
    fireEvent.click(question('¿Cuándo?'));
    fireEvent.click(answer('Abrió la feria'));
    expect(screen.getByText('Lee la noticia otra vez.')).toBeInTheDocument();
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN, '/pista.mp3']);
    act(() => vi.advanceTimersByTime(800));
    fireEvent.click(question('¿Cuándo?'));
    fireEvent.click(answer('El lunes'));
    expect(screen.getByText('Lee la noticia otra vez.')).toBeInTheDocument();
    const calls = vi.mocked(shuffle).mock.calls.length;
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(vi.mocked(shuffle).mock.calls.length).toBe(calls + 1);
    expect(screen.queryByText('Lee la noticia otra vez.')).toBeNull();
    expect(screen.getByText('0 de 2 parejas encontradas')).toBeInTheDocument();
  });

  it('two cards with one text match together and the arrow ends at the first', () => {
    const block = { ...BLOCK, questions: [{ question: '¿Cuándo?', zoneId: 'c' }], zones: [{ id: 'c', text: 'El lunes' }, { id: 'd', text: 'El lunes' }] };
    const { container } = render(<NewsQuestionMatchBlock block={block} />);
    fireEvent.click(question('¿Cuándo?'));
    fireEvent.click(container.querySelector('[id$="to-1"]')!);
    expect(arrows(container)).toEqual(['from-0:right>to-0:left var(--color-blk-amber-600)']);
    expectLocked(container.querySelector('[id$="to-0"]') as HTMLElement);
    expectLocked(container.querySelector('[id$="to-1"]') as HTMLElement);
  });

  it.each([
    ['no answers draws nothing', { ...BLOCK, zones: [] }, false],
    ['no questions is complete at once', { ...BLOCK, questions: [] }, true],
  ])('%s', (_name, block, banner) => {
    const { container } = render(<NewsQuestionMatchBlock block={block} />);
    if (banner) expect(screen.getByText('¡Muy bien!')).toBeInTheDocument();
    else expect(container).toBeEmptyDOMElement();
  });
});
