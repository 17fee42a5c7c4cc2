import { fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from '../../shared/routing/router';
import { afterEach, beforeEach, describe, expect, it, vi, type Mock } from 'vitest';
import type { BookActivity, BookContent } from '../../data/document-types';

const fixtures = vi.hoisted(() => ({
  loadBook: null as unknown as Mock<(slug: string) => Promise<BookContent>>,
  resolveBookMedia: null as unknown as Mock<(book: BookContent) => Promise<BookContent>>,
}));
vi.mock('../../data/documents', () => ({ loadBook: (slug: string) => fixtures.loadBook(slug) }));
vi.mock('../../data/book-media', () => ({ resolveBookMedia: (book: BookContent) => fixtures.resolveBookMedia(book) }));
// Settings stay in memory.
vi.mock('../../data/database', () => ({ getSetting: async () => null, setSetting: async () => {} }));

import { BOOK_SETTINGS_DEFAULTS, booksAccessibilityStore } from '../settings';
import { BookGlossaryScreen } from './book-glossary-screen';

const ACTIVITY = { id: 1, type: 'letter_selection', title: 'A', content: {}, audioSegments: [] } as BookActivity;

const book = (activities: BookActivity[]): BookContent => ({
  id: '1',
  title: 'La Yuca',
  description: '',
  metadata: { theme: { colorPrimary: '#123456' } },
  pages: [],
  glossary: {
    title: 'Glosario',
    terms: [
      {
        id: 1,
        word: 'yuca',
        definition: 'una raíz',
        pictogram: 'http://m/yuca.webp',
        audioUrl: '',
        videoUrl: '',
        wordTimestamps: [],
      },
    ],
  },
  activities: { title: '', description: '', items: activities },
});

function Where() {
  const location = useLocation();
  return <p data-testid="where">{location.pathname + location.search}</p>;
}

function open(path = '/leer/la-yuca/glosario') {
  render(
    <MemoryRouter initialEntries={[path]}>
      <Routes>
        <Route path="leer/:bookSlug/glosario" element={<BookGlossaryScreen />} />
        <Route path="leer/glosario" element={<BookGlossaryScreen />} />
        <Route path="*" element={<Where />} />
      </Routes>
    </MemoryRouter>,
  );
}

const where = () => screen.getByTestId('where').textContent;

afterEach(() => {
  vi.restoreAllMocks();
});

beforeEach(() => {
  booksAccessibilityStore.setState({ ...BOOK_SETTINGS_DEFAULTS });
  fixtures.loadBook = vi.fn(async () => book([ACTIVITY]));
  fixtures.resolveBookMedia = vi.fn(async (b: BookContent) => ({
    ...b,
    glossary: { ...b.glossary, terms: b.glossary.terms.map((t) => ({ ...t, pictogram: 'asset://localhost/yuca.webp' })) },
  }));
});

describe('BookGlossaryScreen', () => {
  it('loads the book, resolves its media and shows the glossary under the header', async () => {
    open();
    expect(screen.getByText('Cargando glosario…')).toBeInTheDocument();
    expect(await screen.findByRole('heading', { level: 1, name: 'La Yuca' })).toBeInTheDocument();
    expect(fixtures.loadBook).toHaveBeenCalledWith('la-yuca');
    expect(fixtures.resolveBookMedia).toHaveBeenCalledTimes(1);
    expect(screen.getByRole('table', { name: 'Glosario' })).toBeInTheDocument();
    expect(screen.getByRole('img', { name: 'yuca' })).toHaveAttribute('src', 'asset://localhost/yuca.webp');
    expect(screen.getByRole('heading', { level: 2, name: 'Glosario' })).toHaveStyle({ fontSize: '32px' });
    expect(screen.queryByRole('button', { name: 'Contenidos' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Accesibilidad' })).toBeNull();
  });

  it("grows with the reader's text size and takes the reader's font", async () => {
    booksAccessibilityStore.setState({ textSize: 48, fontFamily: 'fredoka' });
    open();
    expect(await screen.findByRole('heading', { level: 2, name: 'Glosario' })).toHaveStyle({ fontSize: '62px' });
    expect(screen.getByRole('main')).toHaveStyle({ fontFamily: 'var(--font-fredoka, sans-serif)' });
  });

  it.each(['Volver al libro', 'Anterior'])('%s opens the reader on the last page', async (name) => {
    open();
    await screen.findByRole('table');
    fireEvent.click(screen.getByRole('button', { name }));
    expect(where()).toBe('/leer/la-yuca?resume=last');
  });

  it('leads on to the activities', async () => {
    open();
    await screen.findByRole('table');
    fireEvent.click(screen.getByRole('button', { name: 'Siguiente' }));
    expect(where()).toBe('/leer/la-yuca/actividades');
  });

  it('has no way on when the book has no activities', async () => {
    fixtures.loadBook.mockResolvedValue(book([]));
    open();
    await screen.findByRole('table');
    expect(screen.getByRole('button', { name: 'Siguiente' })).toHaveAttribute('aria-disabled', 'true');
    expect(screen.getByRole('button', { name: 'Anterior' })).not.toHaveAttribute('aria-disabled');
  });

  it.each<[string, unknown, string]>([
    ['a server failure', new Error('HTTP 500 Internal Server Error fetching http://h/'), 'El servidor tiene un problema. Intenta de nuevo en unos minutos.'],
    ['a bare host text', 'network error fetching http://h/: Connection refused', 'Sin conexión al servidor (el servidor no responde). Verifica tu internet e intenta de nuevo.'],
    ['an empty error', new Error(''), 'Algo no salió bien. Intenta de nuevo.'],
  ])('shows %s in words of its own, with the way back to the book', async (_name, failure, text) => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    fixtures.loadBook.mockRejectedValue(failure);
    open();
    expect(await screen.findByRole('alert')).toHaveTextContent(`No se pudo abrir el glosario${text}`);
    fireEvent.click(screen.getByRole('button', { name: 'Volver al libro' }));
    expect(where()).toBe('/leer/la-yuca?resume=last');
  });

  it('fails the same way when the media cannot be resolved', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    fixtures.resolveBookMedia.mockRejectedValue(new Error('database is locked'));
    open();
    expect(await screen.findByRole('alert')).toHaveTextContent('Aulavera no puede escribir en su carpeta de datos.');
  });

  it('without a slug says so and loads nothing', () => {
    open('/leer/glosario');
    expect(screen.getByRole('alert')).toHaveTextContent('Slug del libro no especificado.');
    expect(fixtures.loadBook).not.toHaveBeenCalled();
  });
});
