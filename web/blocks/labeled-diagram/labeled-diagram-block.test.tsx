import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import type { MatchArrowProps } from '../matching-pairs/arrow-layer';
import { installBlockAudio } from '../shared/test-audio';
import { stubResizeObserver, type ResizeStandIn } from '../shared/test-resize-observer';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
vi.mock('../matching-pairs/arrow-layer', () => ({
  ArrowLayer: ({ children }: { children: React.ReactNode }) => <div>{children}</div>,
  MatchArrow: (props: MatchArrowProps) => <span data-arrow={`${props.startId}>${props.endId} ${props.color}`} />,
}));
import { StatusRegion } from '../../shared/widgets/status-region';
import { LabeledDiagramBlock } from './labeled-diagram-block';
import { expectLocked } from '../shared/test-locked';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio();
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const BLOCK: ContentBlock = {
  type: 'labeled-diagram',
  prompt: 'Une cada parte.',
  imageSrc: '/carta.png',
  imageAlt: 'Una carta',
  interactive: true,
  imageRotate: 5,
  labels: [
    { text: 'Saludo', targetId: 'saludo', audioSrc: '/saludo.mp3' },
    { text: 'Cuerpo', targetId: 'cuerpo' },
    { text: 'Despedida', targetId: 'despedida' },
    { text: 'Firma', subtitle: 'quien escribe', targetId: 'firma' },
  ],
  overlayTexts: [
    { id: 'saludo', text: 'Querida Ana:', top: 5, left: 10 },
    { id: 'cuerpo', text: 'Te extraño.', top: 30, left: 10, rotate: -3 },
    { id: 'despedida', text: 'Un abrazo,', top: 60, left: 10 },
    { id: 'firma', text: 'Luis', top: 80, left: 60, fontStyle: 'plain', bold: true },
  ],
};

const label = (name: string) => screen.getByRole('button', { name });
const text = (start: string) => screen.getByRole('button', { name: `Parte del mensaje: ${start}` });
// Ends are named by the block's own id prefix; read without it.
const arrows = (container: HTMLElement) => {
  const prefix = container.querySelector('button[id$="label-0"]')!.id.slice(0, -'label-0'.length);
  return Array.from(container.querySelectorAll('[data-arrow]')).map((a) => a.getAttribute('data-arrow')!.replaceAll(prefix, ''));
};
const played = () => FakeAudio.created.map((a) => a.src);
const rings = (container: HTMLElement) => container.querySelectorAll('[id*="overlay-"].ring-2').length;

describe('LabeledDiagramBlock', () => {
  it('two diagrams in one document join their own parts', () => {
    const { container } = render(
      <>
        <LabeledDiagramBlock block={BLOCK} />
        <LabeledDiagramBlock block={BLOCK} />
      </>,
    );
    const ids = Array.from(container.querySelectorAll('[id]'), (e) => e.id);
    expect(new Set(ids).size).toBe(ids.length);
    const second = container.children[1] as HTMLElement;
    fireEvent.click(within(second).getByRole('button', { name: 'Saludo' }));
    fireEvent.click(within(second).getByRole('button', { name: 'Parte del mensaje: Querida Ana:' }));
    const [arrow] = Array.from(container.querySelectorAll('[data-arrow]'), (a) => a.getAttribute('data-arrow')!.split(' ')[0].split('>'));
    expect(arrow.map((id) => second.contains(document.getElementById(id)))).toEqual([true, true]);
  });

  it('static mode draws plain labels around the picture, no texts, no rotation', () => {
    const { container } = render(<LabeledDiagramBlock block={{ ...BLOCK, interactive: false }} />);
    expect(screen.queryAllByRole('button')).toEqual([]);
    expect(screen.getByText('quien escribe')).toBeInTheDocument();
    expect(screen.queryByText('Luis')).toBeNull();
    expect(screen.getByRole('img', { name: 'Una carta' })).toBeInTheDocument();
    expect(container.querySelector('[style*="rotate"]')).toBeNull();
  });

  it('selecting marks the candidate texts; selecting again deselects; a text tap without a selection does nothing', () => {
    const { container } = render(<LabeledDiagramBlock block={BLOCK} />);
    expect(label('Firma quien escribe')).toBeInTheDocument();
    fireEvent.click(text('Luis'));
    expect(arrows(container)).toEqual([]);
    expect(rings(container)).toBe(0);
    fireEvent.click(label('Saludo'));
    expect(label('Saludo')).toHaveAttribute('aria-pressed', 'true');
    expect(rings(container)).toBe(4);
    fireEvent.click(label('Saludo'));
    expect(rings(container)).toBe(0);
  });

  it('a text on the picture brings the theme\'s ground, the paper staying light in a dark theme', () => {
    const { container } = render(<LabeledDiagramBlock block={BLOCK} />);
    const pinned = [...container.querySelectorAll('[data-pinned] > span')];
    expect(pinned.length).toBeGreaterThan(0);
    for (const span of pinned) {
      expect(span).toHaveClass('bg-blk-surface');
      expect(span.parentElement).toHaveClass('text-blk-text');
    }
  });

  it('a wrong tap keeps the selection and its red arrow leaves after 600 ms', () => {
    const { container } = render(<LabeledDiagramBlock block={BLOCK} />);
    fireEvent.click(label('Saludo'));
    fireEvent.click(text('Luis'));
    act(() => vi.advanceTimersByTime(300));
    fireEvent.keyDown(text('Un abrazo,'), { key: 'Enter' });
    expect(arrows(container)).toEqual(['label-0>overlay-firma var(--color-blk-wrong)', 'label-0>overlay-despedida var(--color-blk-wrong)']);
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN]);
    expect(label('Saludo')).toHaveAttribute('aria-pressed', 'true');
    act(() => vi.advanceTimersByTime(300));
    expect(arrows(container)).toEqual(['label-0>overlay-despedida var(--color-blk-wrong)']);
    act(() => vi.advanceTimersByTime(300));
    expect(arrows(container)).toEqual([]);
  });

  it('right pairs take the colours in the order made, lock the label and the text', () => {
    const { container } = render(<LabeledDiagramBlock block={BLOCK} />);
    fireEvent.click(label('Firma quien escribe'));
    fireEvent.click(text('Luis'));
    expectLocked(label('Firma quien escribe'));
    expect(label('Firma quien escribe')).toHaveAttribute('aria-pressed', 'false');
    fireEvent.click(label('Saludo'));
    expect(rings(container)).toBe(3);
    fireEvent.click(text('Luis'));
    fireEvent.click(text('Querida Ana:'));
    expect(arrows(container)).toEqual(['label-3>overlay-firma var(--color-blk-indigo-500)', 'label-0>overlay-saludo var(--color-blk-warning)']);
    expect(played()).toEqual([FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE]);
  });

  it('each join is told in words and said: a wrong one until the next join, a right one with what it joined', () => {
    const { container } = render(
      <StatusRegion>
        <LabeledDiagramBlock block={{ ...BLOCK, overlayTexts: [...(BLOCK.overlayTexts as object[]).slice(0, 3), { id: 'firma', text: 'Tu amigo,\n  Luis', top: 80, left: 60 }] }} />
      </StatusRegion>,
    );
    const verdict = () => container.querySelector('[data-verdict]');
    const region = () => container.querySelector('[data-status-region]')!.textContent;
    fireEvent.click(label('Saludo'));
    fireEvent.click(text('Tu amigo, Luis'));
    expect(verdict()).toHaveAttribute('data-verdict', 'wrong');
    expect(verdict()).toHaveTextContent('¡Intenta de nuevo!');
    // The red arrow goes; the words stay, still said by the region.
    act(() => vi.advanceTimersByTime(600));
    expect(arrows(container)).toEqual([]);
    expect(verdict()).toHaveTextContent('¡Intenta de nuevo!');
    expect(region()).toBe('¡Intenta de nuevo!');
    fireEvent.click(text('Querida Ana:'));
    expect(verdict()).toHaveAttribute('data-verdict', 'right');
    expect(verdict()).toHaveTextContent('¡Muy bien! «Saludo» va con «Querida Ana:».');
    expect(region()).toBe('¡Muy bien! «Saludo» va con «Querida Ana:».');
    // A text of two lines is told on one.
    fireEvent.click(label('Firma quien escribe'));
    fireEvent.click(text('Tu amigo, Luis'));
    expect(region()).toBe('¡Muy bien! «Firma» va con «Tu amigo, Luis».');
    fireEvent.click(label('Cuerpo'));
    fireEvent.click(text('Un abrazo,'));
    expect(verdict()).toHaveAttribute('data-verdict', 'wrong');
    expect(container.querySelectorAll('[data-verdict]')).toHaveLength(1);
  });

  it('a label plays its clip when pointed at; one without a clip plays nothing', () => {
    render(<LabeledDiagramBlock block={BLOCK} />);
    fireEvent.mouseEnter(label('Saludo'));
    fireEvent.focus(label('Cuerpo'));
    expect(played()).toEqual(['/saludo.mp3']);
  });

  it('only four labels are drawn', () => {
    const labels = [...(BLOCK.labels as object[]), { text: 'Quinta', targetId: 'saludo' }];
    render(<LabeledDiagramBlock block={{ ...BLOCK, labels }} />);
    expect(screen.queryByText('Quinta')).toBeNull();
  });

  describe('when the letters outgrow the picture', () => {
    // jsdom lays nothing out: the picture is 400 x 300 and every text 60 x 20 times the letter size.
    let letters = 1;
    let resized: ResizeStandIn;
    const METRICS: Record<string, (el: HTMLElement) => number> = {
      clientWidth: () => 400,
      clientHeight: () => 300,
      offsetLeft: (el) => (el.hasAttribute('data-pinned') ? parseFloat(el.style.left) * 4 : 0),
      offsetTop: (el) => (el.hasAttribute('data-pinned') ? parseFloat(el.style.top) * 3 : 0),
      offsetWidth: () => 60 * letters,
      offsetHeight: () => 20 * letters,
    };
    beforeEach(() => {
      letters = 1;
      for (const [name, get] of Object.entries(METRICS))
        Object.defineProperty(HTMLElement.prototype, name, { configurable: true, get() { return get(this); } });
      resized = stubResizeObserver();
    });
    afterEach(() => {
      for (const name of Object.keys(METRICS)) delete (HTMLElement.prototype as unknown as Record<string, unknown>)[name];
    });
    const textButtons = () => screen.queryAllByRole('button', { name: /^Parte del mensaje/ });

    it('lists the texts under the picture, numbered as their spots; a join from the list ends at the spot', () => {
      letters = 4;
      const { container } = render(<LabeledDiagramBlock block={BLOCK} />);
      const list = screen.getByRole('list');
      expect(within(list).getAllByRole('listitem').map((li) => li.textContent)).toEqual(['1Querida Ana:', '2Te extraño.', '3Un abrazo,', '4Luis']);
      // The texts left on the picture are only measured: neither seen nor heard nor reached.
      expect(textButtons().every((b) => list.contains(b))).toBe(true);
      expect(textButtons()).toHaveLength(4);
      expect(container.querySelectorAll('[data-pinned][aria-hidden="true"].invisible')).toHaveLength(4);

      fireEvent.click(label('Saludo'));
      expect(within(list).getByText('Luis')).toHaveClass('ring-2');
      fireEvent.keyDown(text('Querida Ana:'), { key: 'Enter' });
      expect(arrows(container)).toEqual(['label-0>overlay-saludo var(--color-blk-indigo-500)']);
      const spot = container.querySelector('[id$="overlay-saludo"]')!;
      expect([spot.textContent, spot.getAttribute('aria-hidden'), list.contains(spot)]).toEqual(['1', 'true', false]);
      expectLocked(label('Saludo'));
    });

    it('puts the texts back on the picture when the letters shrink, keeping the joins made', async () => {
      letters = 4;
      const { container } = render(<LabeledDiagramBlock block={BLOCK} />);
      fireEvent.click(label('Saludo'));
      fireEvent.click(text('Querida Ana:'));
      letters = 1;
      await resized.report();
      expect(screen.queryByRole('list')).toBeNull();
      expect(textButtons().map((b) => b.hasAttribute('data-pinned'))).toEqual([true, true, true, true]);
      expect(arrows(container)).toEqual(['label-0>overlay-saludo var(--color-blk-indigo-500)']);
      expect(container.querySelector('[id$="overlay-saludo"]')!.textContent).toBe('Querida Ana:');
    });
  });
});
