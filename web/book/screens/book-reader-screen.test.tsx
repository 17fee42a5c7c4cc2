import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from '../../shared/routing/router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { BookContent, BookPage } from '../../data/document-types';
import { FakeAudio, flush, installFakeAudio } from '../../shared/audio/fake-audio';

const data = vi.hoisted(() => ({
  loadBook: vi.fn(),
  resolveBookMedia: vi.fn(),
  saveLastPage: vi.fn(),
  recordCompletion: vi.fn(),
  announce: vi.fn(),
}));
vi.mock('../../data/documents', () => ({ loadBook: data.loadBook }));
vi.mock('../../shared/announce/announce', () => ({ announce: data.announce }));
vi.mock('../../data/book-media', () => ({ resolveBookMedia: data.resolveBookMedia }));
vi.mock('../../data/progress', () => ({ saveLastPage: data.saveLastPage, recordCompletion: data.recordCompletion }));
// Settings stay in memory.
vi.mock('../../data/database', () => ({ getSetting: async () => null, setSetting: async () => {} }));
// Pictures load at once; the sign-language video has its own tests.
vi.mock('../page-media', () => ({
  PageImage: ({ alt, onLoadStateChange }: { alt: string; onLoadStateChange?: (l: boolean, f: boolean) => void }) => {
    queueMicrotask(() => onLoadStateChange?.(true, false));
    return <img alt={alt} />;
  },
  DescriptiveAudioButton: () => null,
}));
vi.mock('../sign-language/page-sign-language-video', () => ({ PageSignLanguageVideo: () => null }));

import { booksAccessibilityStore, BOOK_SETTINGS_DEFAULTS } from '../settings';
import { PLACE_KEY, forgetReloadMark } from '../../shared/routing/reload-mark';
import { BookReaderScreen } from './book-reader-screen';

function page(n: number, extra: Partial<BookPage> = {}): BookPage {
  return {
    id: n,
    title: `Página ${n}`,
    imageUrl: `p${n}.jpg`,
    textBlocks: [{ id: `b${n}`, text: `Texto ${n}`, position: { top: '6%', left: '4%' } }],
    audioSegments: [{ id: 1, url: `page-${n}.mp3` }],
    videoSegments: [],
    ...extra,
  };
}

function book(pageCount = 3, over: Partial<BookContent> = {}): BookContent {
  return {
    id: 'el-pollito-pito',
    title: 'El Pollito Pito',
    description: '',
    metadata: { theme: { colorPrimary: '#1F6F96', fontFamilyDefault: 'fredoka' } },
    pages: Array.from({ length: pageCount }, (_, i) => page(i + 1)),
    glossary: { title: 'Glosario', terms: [{ id: 1, word: 'granero', definition: '', pictogram: '', audioUrl: '', videoUrl: '', wordTimestamps: [] }] },
    activities: { title: '', description: '', items: [] },
    ...over,
  };
}

function Where() {
  const location = useLocation();
  return <output data-testid="where">{location.pathname}</output>;
}

function open(path = '/leer/el-pollito-pito') {
  render(
    <MemoryRouter initialEntries={[path]}>
      <Routes>
        <Route path="leer/:bookSlug" element={<BookReaderScreen />} />
        <Route path="leer" element={<BookReaderScreen />} />
        <Route path="*" element={null} />
      </Routes>
      <Where />
    </MemoryRouter>,
  );
}

const where = () => screen.getByTestId('where').textContent;
const saved = () => data.saveLastPage.mock.calls.map(([p]) => p.page);
const click = (name: string) => fireEvent.click(screen.getByRole('button', { name }));
const choosePage = (index: number) =>
  fireEvent.click(within(screen.getByRole('navigation', { name: 'Contenidos' })).getAllByRole('listitem')[index].querySelector('button')!);
const counter = (text: string) => screen.findByText(text);
const barNext = () => screen.getByRole('button', { name: 'Página siguiente' });
const arrowNext = () => screen.getByRole('button', { name: 'Ir a la página siguiente' });

beforeEach(() => {
  installFakeAudio();
  booksAccessibilityStore.setState({ ...BOOK_SETTINGS_DEFAULTS });
  data.loadBook.mockReset().mockResolvedValue(book());
  data.resolveBookMedia.mockReset().mockImplementation(async (b: BookContent) => b);
  data.saveLastPage.mockReset().mockResolvedValue(undefined);
  data.recordCompletion.mockReset().mockResolvedValue(false);
});
afterEach(() => {
  vi.unstubAllGlobals();
  document.documentElement.removeAttribute('data-contrast');
});

describe('BookReaderScreen', () => {
  it('opens the first page of the resolved book and records the position', async () => {
    open();
    expect(screen.getByText('Cargando libro…')).toBeInTheDocument();
    expect(await screen.findByRole('heading', { level: 1, name: 'El Pollito Pito' })).toBeInTheDocument();
    expect(data.loadBook).toHaveBeenCalledWith('el-pollito-pito');
    expect(data.resolveBookMedia).toHaveBeenCalledWith(expect.objectContaining({ title: 'El Pollito Pito' }));
    expect(screen.getByText('Página 1 de 3')).toBeInTheDocument();
    expect(screen.getByRole('img', { name: 'Página 1' })).toBeInTheDocument();
    expect(await screen.findByText('Texto 1')).toBeInTheDocument();
    // The position is written in an effect after the page shows.
    await waitFor(() =>
      expect(data.saveLastPage).toHaveBeenCalledWith({
        page: 0,
        actividadSlug: 'el-pollito-pito',
        fasciculoSlug: 'el-pollito-pito',
      }),
    );
    // The book's theme wraps the whole view.
    const wrapper = document.querySelector('[data-book-font-default]') as HTMLElement;
    expect(wrapper).toHaveAttribute('data-book-font-default', 'fredoka');
    expect(wrapper.style.getPropertyValue('--book-color-primary')).toBe('#1F6F96');
  });

  it.each([
    [12, 'Página 12 de 12', 11],
    [0, 'Página 1 de 0', 0],
  ])('with ?resume=last a book of %s pages opens on its final page', async (count, text, index) => {
    data.loadBook.mockResolvedValue(book(count));
    open('/leer/el-pollito-pito?resume=last');
    expect(await counter(text)).toBeInTheDocument();
    await waitFor(() => expect(saved()).toEqual([index]));
  });

  it.each([
    ['', 'Página 2 de 3'],
    ['?resume=last', 'Página 2 de 3'],
  ])('loaded again after the page died, the book%s opens on the page it showed', async (query, text) => {
    forgetReloadMark();
    sessionStorage.setItem(PLACE_KEY, JSON.stringify({ screen: '/leer/el-pollito-pito', page: 1 }));
    history.replaceState(null, '', `/?aul-reloaded#/leer/el-pollito-pito${query}`);
    try {
      open(`/leer/el-pollito-pito${query}`);
      expect(await counter(text)).toBeInTheDocument();
      fireEvent.click(barNext());
      await counter('Página 3 de 3');
      expect(JSON.parse(sessionStorage.getItem(PLACE_KEY)!)).toEqual({ screen: '/leer/el-pollito-pito', page: 2 });
    } finally {
      forgetReloadMark();
      sessionStorage.clear();
      history.replaceState(null, '', '/');
    }
  });

  it('gives the view area the contrast and font classes and the root its contrast level', async () => {
    booksAccessibilityStore.setState({ contrast: 3, fontFamily: 'fredoka' });
    open();
    await counter('Página 1 de 3');
    expect(screen.getByRole('main')).toHaveClass('contrast-level-3', 'font-fredoka');
    expect(document.documentElement).toHaveAttribute('data-contrast', '3');
  });

  it('records and says every page change, whatever control made it', async () => {
    data.announce.mockClear();
    open();
    await counter('Página 1 de 3');
    click('Contenidos');
    choosePage(2);
    expect(await counter('Página 3 de 3')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Página anterior' }));
    fireEvent.click(screen.getByRole('button', { name: 'Ir a la página anterior' }));
    expect(await counter('Página 1 de 3')).toBeInTheDocument();
    await waitFor(() => expect(saved()).toEqual([0, 2, 1, 0]));
    // The sample's titles only repeat the number: the place is said alone.
    expect(data.announce.mock.calls).toEqual([['Página 3 de 3'], ['Página 2 de 3'], ['Página 1 de 3']]);
    // Every page on show goes to the completion rule with the page count.
    expect(data.recordCompletion.mock.calls).toEqual(
      [0, 2, 1, 0].map((page) => [{ actividadSlug: 'el-pollito-pito', fasciculoSlug: 'el-pollito-pito' }, { page, pageCount: 3 }]),
    );
    // Choosing the page on show writes nothing.
    click('Contenidos');
    choosePage(0);
    await act(flush);
    expect(saved()).toEqual([0, 2, 1, 0]);
    expect(data.announce).toHaveBeenCalledTimes(3);
  });

  it('a failed write of the position changes nothing on screen', async () => {
    data.saveLastPage.mockRejectedValue(new Error('disk full'));
    data.recordCompletion.mockRejectedValue(new Error('disk full'));
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    open();
    await counter('Página 1 de 3');
    fireEvent.click(barNext());
    expect(await counter('Página 2 de 3')).toBeInTheDocument();
    await vi.waitFor(() => expect(warn).toHaveBeenCalledWith('[book-reader] completion not recorded:', expect.any(Error)));
    warn.mockRestore();
  });

  it('plays, pauses and resumes the narration of the page, and a page change stops it', async () => {
    open();
    await counter('Página 1 de 3');
    click('Reproducir narración');
    expect(FakeAudio.created.map((a) => a.src)).toEqual(['page-1.mp3']);
    const first = FakeAudio.created[0];
    expect(screen.getByRole('button', { name: 'Pausar narración' })).toBeInTheDocument();
    click('Pausar narración');
    expect(first.paused).toBe(true);
    click('Reproducir narración');
    expect(first.paused).toBe(false);
    expect(FakeAudio.created).toHaveLength(1);
    fireEvent.click(barNext());
    await counter('Página 2 de 3');
    expect(first.paused).toBe(true);
    click('Reproducir narración');
    expect(FakeAudio.created.map((a) => a.src)).toEqual(['page-1.mp3', 'page-2.mp3']);
    await act(flush);
  });

  it('the narration times drive the word highlight and the bar', async () => {
    data.loadBook.mockResolvedValue(
      book(1, {
        pages: [
          page(1, {
            textBlocks: [
              {
                id: 'b',
                text: 'Pito es',
                position: {},
                audioSegmentId: 1,
                wordTimestamps: [
                  { word: 'Pito', start: 0.2, end: 0.5 },
                  { word: 'es', start: 0.7, end: 1 },
                ],
              },
            ],
          }),
        ],
      }),
    );
    open();
    await screen.findByText('Pito');
    click('Reproducir narración');
    const audio = FakeAudio.created[0];
    act(() => {
      audio.currentTime = 0.8;
      audio.dispatchEvent(new Event('timeupdate'));
    });
    expect(screen.getByText('es')).toHaveStyle({ backgroundColor: 'var(--color-blk-spoken)' });
    expect(screen.getByText('Pito')).not.toHaveStyle({ backgroundColor: 'var(--color-blk-spoken)' });
  });

  it.each([
    ['glossary terms', book(2), '/leer/el-pollito-pito/glosario'],
    [
      'activities only',
      book(2, {
        glossary: { title: 'Glosario', terms: [] },
        activities: { title: '', description: '', items: [{ id: 1, type: 'letter_selection', title: '', content: {}, audioSegments: [] }] },
      }),
      '/leer/el-pollito-pito/actividades',
    ],
  ])('past the last page the side arrow opens what follows (%s)', async (_what, content, path) => {
    data.loadBook.mockResolvedValue(content);
    open('/leer/el-pollito-pito?resume=last');
    await counter('Página 2 de 2');
    expect(barNext()).toHaveAttribute('aria-disabled', 'true');
    fireEvent.click(arrowNext());
    expect(where()).toBe(path);
  });

  it('with neither glossary nor activities the side arrow stops at the last page', async () => {
    data.loadBook.mockResolvedValue(book(2, { glossary: { title: 'Glosario', terms: [] } }));
    open('/leer/el-pollito-pito?resume=last');
    await counter('Página 2 de 2');
    expect(arrowNext()).toHaveAttribute('aria-disabled', 'true');
    expect(barNext()).toHaveAttribute('aria-disabled', 'true');
  });

  it.each([
    [1.3, 0.75],
    [2, 0.75],
    [1.25, 1.5],
    [1, 1.25],
  ])('the speed button at %s stores %s', async (from, to) => {
    booksAccessibilityStore.setState({ audioSpeed: from });
    open();
    await counter('Página 1 de 3');
    click(`Velocidad ${from}x`);
    expect(booksAccessibilityStore.getState().audioSpeed).toBe(to);
    expect(screen.getByRole('button', { name: `Velocidad ${to}x` })).toBeInTheDocument();
  });

  it('keeps the contents and the reading options apart', async () => {
    open();
    await counter('Página 1 de 3');
    click('Accesibilidad');
    expect(screen.getByRole('button', { name: 'Accesibilidad' })).toHaveAttribute('aria-pressed', 'true');
    click('Contenidos');
    expect(screen.getByRole('button', { name: 'Accesibilidad' })).toHaveAttribute('aria-pressed', 'false');
    expect(screen.getByText('Páginas del libro')).toBeInTheDocument();
    click('Cerrar');
    expect(screen.queryByText('Páginas del libro')).toBeNull();
    click('Accesibilidad');
    expect(screen.getByRole('button', { name: 'Contenidos' })).toHaveAttribute('aria-pressed', 'false');
  });

  it('the contents lead to the glossary and the back button to the library', async () => {
    open();
    await counter('Página 1 de 3');
    click('Contenidos');
    fireEvent.click(screen.getByText('Glosario'));
    expect(where()).toBe('/leer/el-pollito-pito/glosario');
  });

  it('returns to the library', async () => {
    open();
    await counter('Página 1 de 3');
    click('Volver a Biblioteca');
    expect(where()).toBe('/');
  });

  it('shows the offline chip while the web view is offline', async () => {
    open();
    await counter('Página 1 de 3');
    expect(screen.queryByText('Sin conexión')).toBeNull();
    act(() => void window.dispatchEvent(new Event('offline')));
    expect(screen.getByText('Sin conexión')).toBeInTheDocument();
    act(() => void window.dispatchEvent(new Event('online')));
  });

  const HINT = 'Verifica tu conexión a internet, o descarga el libro desde Descargas para leerlo sin internet.';
  it.each([
    // A book the server does not have cannot be downloaded either: no hint of it.
    [new Error('HTTP 404 Not Found fetching http://h/api/books/la-yuca/'), 'Este contenido no está en el servidor. Intenta de nuevo más tarde.', false],
    ['HTTP 502 Bad Gateway fetching http://h/', 'El servidor tiene un problema. Intenta de nuevo en unos minutos.', false],
    ['network error fetching http://h/: Could not resolve host: h', 'Sin conexión al servidor (el servidor no responde). Verifica tu internet e intenta de nuevo.', true],
    [new Error(''), 'Algo no salió bien. Intenta de nuevo.', true],
  ])('a failed load (%s) shows %s, with the download hint: %s', async (failure, text, hint) => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    data.loadBook.mockRejectedValue(failure);
    open();
    expect(await screen.findByRole('alert')).toHaveTextContent(`No se pudo abrir el libro${text}${hint ? HINT : ''}`);
    expect(screen.queryByText(HINT) !== null).toBe(hint);
    click('Volver a Biblioteca');
    expect(where()).toBe('/');
    expect(data.saveLastPage).not.toHaveBeenCalled();
  });

  it('a failed media lookup fails the load too', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    data.resolveBookMedia.mockRejectedValue(new Error('database is locked'));
    open();
    expect(await screen.findByRole('alert')).toHaveTextContent('Aulavera no puede escribir en su carpeta de datos.');
  });

  it('without a slug says so', () => {
    open('/leer');
    expect(screen.getByRole('alert')).toHaveTextContent('Slug del libro no especificado.');
    expect(data.loadBook).not.toHaveBeenCalled();
  });
});
