import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { BookPage } from '../../data/document-types';

// The children are drawn elsewhere; here they only show what they were given.
const pictureReports = vi.hoisted(() => new Map<string, (loaded: boolean, failed: boolean) => void>());
vi.mock('../page-media', () => ({
  PageImage: (p: { src: string; alt: string; onLoadStateChange?: (l: boolean, f: boolean) => void; style?: object }) => {
    pictureReports.set(p.src, p.onLoadStateChange!);
    return <img alt={p.alt} data-src={p.src} style={p.style} />;
  },
  DescriptiveAudioButton: (p: { audioUrl?: string; className?: string; currentPage: number }) => (
    <button type="button" className={p.className} data-page={p.currentPage}>
      descripción {p.audioUrl}
    </button>
  ),
}));
vi.mock('../text/page-text-blocks', () => ({
  PageTextBlocks: (p: { textBlocks: { text: string }[]; currentAudioTime: number; activeSegmentId: unknown; textSize: number }) => (
    <p data-testid="text" data-time={p.currentAudioTime} data-segment={String(p.activeSegmentId)} data-size={p.textSize}>
      {p.textBlocks.map((b) => b.text).join(' ')}
    </p>
  ),
}));
vi.mock('../text/credits-overlay', () => ({
  CreditsOverlay: (p: { currentAudioTime: number }) => <p data-testid="credits">créditos {p.currentAudioTime}</p>,
}));
vi.mock('../sign-language/page-sign-language-video', () => ({
  PageSignLanguageVideo: (p: { pageId: number; currentPage: number; videoLSEOn: boolean; onToggleVideoLSE?: () => void }) => (
    <button type="button" data-testid="lse" data-on={String(p.videoLSEOn)} onClick={p.onToggleVideoLSE}>
      LSE {p.pageId} {p.currentPage}
    </button>
  ),
}));

import { BookPageViewer, type BookPageViewerProps } from './book-page-viewer';

const page = (id: number, extra: Partial<BookPage> = {}): BookPage => ({
  id,
  title: `Página ${id}`,
  imageUrl: `p${id}.jpg`,
  textBlocks: [{ id: `b${id}`, text: `texto ${id}`, position: {} }],
  audioSegments: [],
  videoSegments: [],
  ...extra,
});

const PAGES = [
  page(1),
  page(2, { descriptiveAudioUrl: 'd2.mp3' }),
  page(3, { descriptiveAudioUrl: 'd3.mp3', videoSegments: [{ id: 1, webmUrl: 'v3.webm' }] }),
];

function view(over: Partial<BookPageViewerProps> = {}) {
  const onChangePage = vi.fn();
  const props: BookPageViewerProps = { pages: PAGES, currentPage: 0, onChangePage, ...over };
  const result = render(<BookPageViewer {...props} />);
  return { ...result, onChangePage, rerender: (more: Partial<BookPageViewerProps>) => result.rerender(<BookPageViewer {...props} {...more} />) };
}

const loaded = (src: string, ok = true) => act(() => pictureReports.get(src)!(ok, !ok));
const box = () => screen.getByTestId('book-page-box');

let areaSize = { width: 0, height: 0 };
beforeEach(() => {
  pictureReports.clear();
  areaSize = { width: 0, height: 0 };
  vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockImplementation(function (this: HTMLElement) {
    return (this.classList.contains('book-page-area') ? areaSize : { width: 0, height: 0 }) as DOMRect;
  });
});
afterEach(() => vi.restoreAllMocks());

describe('BookPageViewer', () => {
  it.each([
    { zoom: 0.8, imageScale: 1, focusable: false },
    { zoom: 1.5, imageScale: 1, focusable: true },
    { zoom: 0.8, imageScale: 2, focusable: true },
  ])('at zoom $zoom and picture size $imageScale the area takes the keyboard focus: $focusable', ({ zoom, imageScale, focusable }) => {
    areaSize = { width: 1000, height: 600 };
    const { container } = view({ readerScale: zoom, imageScale, currentPage: 1 });
    const area = container.querySelector('.book-page-area') as HTMLElement;
    expect(area.tabIndex).toBe(focusable ? 0 : -1);
    expect(area.getAttribute('role')).toBe(focusable ? 'region' : null);
    expect(area.getAttribute('aria-label')).toBe(focusable ? 'Página 2' : null);
  });

  it('fits the page into a 1000 × 600 area and centres it', () => {
    areaSize = { width: 1000, height: 600 };
    view();
    expect(parseFloat(box().style.width)).toBeCloseTo(968, 3);
    expect(parseFloat(box().style.height)).toBeCloseTo(484, 3);
    expect(box()).toHaveClass('m-auto');
    expect(box().style.getPropertyValue('--ctl-strip')).toBe('0px');
  });

  it('draws the picture with its alternative text and the saturation of the theme', () => {
    view({ currentPage: 1 });
    const img = screen.getByRole('img', { name: 'Página 2' });
    expect(img).toHaveAttribute('data-src', 'p2.jpg');
    expect(img.getAttribute('style')).toContain('saturate(var(--book-image-saturation, 1.15))');
  });

  it('shows text and page buttons only once the picture has loaded, and hides them when it fails', () => {
    view({ currentPage: 2, currentAudioTime: 1.5, activeSegmentId: 1, textSize: 30 });
    expect(screen.queryByTestId('text')).toBeNull();
    expect(screen.queryByTestId('lse')).toBeNull();
    expect(screen.queryByText(/descripción/)).toBeNull();
    loaded('p3.jpg');
    const text = screen.getByTestId('text');
    expect(text).toHaveTextContent('texto 3');
    expect(text.dataset).toMatchObject({ time: '1.5', segment: '1', size: '30' });
    expect(screen.getByTestId('lse')).toHaveTextContent('LSE 3 2');
    // With a video the description button moves aside for the video's switch.
    expect(screen.getByText('descripción d3.mp3')).toHaveClass('right-16', 'bottom-3');
    loaded('p3.jpg', false);
    expect(screen.queryByTestId('text')).toBeNull();
    expect(screen.queryByTestId('lse')).toBeNull();
  });

  it('a page with a description but no video keeps a strip and puts the button in the corner', () => {
    areaSize = { width: 2000, height: 700 };
    view({ currentPage: 1 });
    loaded('p2.jpg');
    const scale = (700 - 32 - 56) / 560;
    expect(parseFloat(box().style.height)).toBeCloseTo(560 * scale + 56, 3);
    expect(box().style.getPropertyValue('--ctl-strip')).toBe('56px');
    expect(screen.getByText('descripción d2.mp3')).toHaveClass('right-3', 'bottom-3');
    expect(screen.queryByTestId('lse')).toBeNull();
  });

  it("a new page's text waits for its own picture", () => {
    const { rerender } = view();
    loaded('p1.jpg');
    expect(screen.getByTestId('text')).toHaveTextContent('texto 1');
    rerender({ currentPage: 1 });
    expect(screen.queryByTestId('text')).toBeNull();
    loaded('p2.jpg');
    expect(screen.getByTestId('text')).toHaveTextContent('texto 2');
  });

  it.each([
    ['la-yuca', 1, true],
    ['la-yuca', 0, false],
    ['el-pollito-pito', 1, false],
  ])('credits of %s on page index %s: %s', (bookSlug, currentPage, shown) => {
    view({ bookSlug, currentPage, currentAudioTime: 3 });
    loaded(`p${currentPage + 1}.jpg`);
    expect(screen.queryByTestId('credits') !== null).toBe(shown);
  });

  it('passes the sign-language switch through', () => {
    const onToggleVideoLSE = vi.fn();
    view({ currentPage: 2, videoLSEOn: true, onToggleVideoLSE });
    loaded('p3.jpg');
    expect(screen.getByTestId('lse')).toHaveAttribute('data-on', 'true');
    fireEvent.click(screen.getByTestId('lse'));
    expect(onToggleVideoLSE).toHaveBeenCalledTimes(1);
  });

  it('turns pages with the side arrows', () => {
    const { onChangePage } = view({ currentPage: 1 });
    fireEvent.click(screen.getByRole('button', { name: 'Ir a la página anterior' }));
    fireEvent.click(screen.getByRole('button', { name: 'Ir a la página siguiente' }));
    expect(onChangePage.mock.calls).toEqual([[0], [2]]);
  });

  it('the previous arrow is disabled on the first page', () => {
    view();
    expect(screen.getByRole('button', { name: 'Ir a la página anterior' })).toHaveAttribute('aria-disabled', 'true');
  });

  it.each([true, false])('on the last page next goes past the book only when it may (%s)', (mayLeave) => {
    const onNextOutOfBounds = vi.fn();
    const { onChangePage } = view({ currentPage: 2, onNextOutOfBounds: mayLeave ? onNextOutOfBounds : undefined });
    const next = screen.getByRole('button', { name: 'Ir a la página siguiente' });
    expect(next.getAttribute('aria-disabled') === 'true').toBe(!mayLeave);
    fireEvent.click(next);
    expect(onNextOutOfBounds).toHaveBeenCalledTimes(mayLeave ? 1 : 0);
    expect(onChangePage).not.toHaveBeenCalled();
  });

  it('a page past the end shows only its notice', () => {
    view({ currentPage: 7 });
    expect(screen.getByText('Página no encontrada')).toBeInTheDocument();
    expect(screen.queryByRole('button')).toBeNull();
    expect(screen.queryByRole('img')).toBeNull();
  });
});
