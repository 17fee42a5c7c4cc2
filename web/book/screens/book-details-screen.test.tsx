import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation, useNavigate } from '../../shared/routing/router';
import { afterEach, beforeEach, describe, expect, it, vi, type Mock } from 'vitest';
import type { CatalogItem } from '../../data/catalog';
import type { BookContent } from '../../data/document-types';
import type { DownloadPhase, DownloadState } from '../../data/download-store';

const fixtures = vi.hoisted(() => ({
  catalog: [] as CatalogItem[],
  status: null as string | null,
  select: null as unknown as Mock<(sql: string, values: unknown[]) => Promise<unknown[]>>,
  loadBook: null as unknown as Mock<(slug: string) => Promise<BookContent>>,
  resolveAssetUrl: null as unknown as Mock<(url: string) => Promise<string>>,
}));

vi.mock('../../data/documents', () => ({ loadBook: (slug: string) => fixtures.loadBook(slug) }));
vi.mock('../../data/catalog', () => ({ useCatalog: () => fixtures.catalog }));
vi.mock('../../data/database', () => ({ getDatabase: async () => ({ select: fixtures.select }) }));
vi.mock('../../data/media-lookup', () => ({ resolveAssetUrl: (url: string) => fixtures.resolveAssetUrl(url) }));
const spoken = vi.hoisted(() => [] as string[]);
vi.mock('../../shared/announce/announce', () => ({ announce: (text: string) => spoken.push(text) }));

import { downloadStore, FASCICULO_STATUS_CHANGED_EVENT } from '../../data/download-store';
import { BookDetailsScreen } from './book-details-screen';

const ENTRY: CatalogItem = {
  slug: 'la-yuca',
  title: 'La Yuca',
  kind: 'book',
  sizeEstimate: '',
  author: 'Tradición popular',
  totalUnits: 16,
  coverUrl: 'http://m/yuca.webp',
};

const BOOK: BookContent = {
  id: '1',
  title: 'La Yuca',
  description: 'Una raíz.',
  metadata: {},
  pages: [],
  glossary: { title: 'Glosario', terms: [] },
  activities: { title: '', description: '', items: [] },
};

const downloadContent = vi.fn(async () => {});
const initialStore = downloadStore.getState();

function Where() {
  return <p data-testid="where">{useLocation().pathname}</p>;
}

function setOnline(flag: boolean) {
  vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(flag);
}

function setPhase(phase: DownloadPhase | null, figures: Partial<DownloadState> = {}) {
  act(() =>
    downloadStore.setState({
      progress: phase
        ? { 'la-yuca': { phase, downloadedBytes: 0, totalBytes: null, assetsDone: 0, totalAssets: 0, failedAssets: 0, ...figures } }
        : {},
    }),
  );
}

async function open(slug = 'la-yuca') {
  render(
    <MemoryRouter initialEntries={[`/libros/${slug}`]}>
      <Routes>
        <Route path="libros/:bookSlug" element={<BookDetailsScreen />} />
        <Route path="*" element={<Where />} />
      </Routes>
    </MemoryRouter>,
  );
  await screen.findByRole('heading', { level: 2, name: 'La Yuca' });
  await waitFor(() => expect(fixtures.select).toHaveBeenCalled());
  await act(async () => {});
}

const readButton = (name: string) => screen.getByRole('button', { name: new RegExp(name) });
const downloadButton = () => screen.queryByRole('button', { name: /Descarga/ });

beforeEach(() => {
  fixtures.catalog = [ENTRY];
  fixtures.status = null;
  fixtures.select = vi.fn(async () => (fixtures.status === null ? [] : [{ status: fixtures.status }]));
  fixtures.loadBook = vi.fn(async () => BOOK);
  fixtures.resolveAssetUrl = vi.fn(async (url: string) => `asset://localhost/${encodeURIComponent(url)}`);
  downloadContent.mockClear();
  spoken.length = 0;
  downloadStore.setState({ ...initialStore, progress: {}, downloadContent });
  setOnline(true);
});
afterEach(() => {
  vi.restoreAllMocks();
  downloadStore.setState(initialStore, true);
});

describe('BookDetailsScreen', () => {
  it('shows the book with its catalogue figures and resolved cover', async () => {
    await open();
    expect(fixtures.loadBook).toHaveBeenCalledWith('la-yuca');
    expect(fixtures.select).toHaveBeenCalledWith('SELECT status FROM fasciculos WHERE slug = $1', ['la-yuca']);
    expect(screen.getByRole('heading', { level: 1, name: 'La Yuca' })).toBeInTheDocument();
    expect(screen.getByText('Una raíz.')).toBeInTheDocument();
    expect(screen.getByText('Tradición popular')).toBeInTheDocument();
    expect(screen.getByText('16')).toBeInTheDocument();
    expect(await screen.findByRole('img', { name: 'La Yuca' })).toHaveAttribute(
      'src',
      `asset://localhost/${encodeURIComponent('http://m/yuca.webp')}`,
    );
  });

  it.each<[string, string | null, DownloadPhase | null, boolean, string[], string, string | null, boolean]>([
    ['downloaded, offline', 'ready', null, false, ['Descargado · disponible sin internet'], 'Leer ahora', null, false],
    ['seen online', 'online', null, true, ['Vista en línea'], 'Leer en línea', 'Descargar para leer sin internet', false],
    ['saving the content', 'online', 'ingesting', true, ['Vista en línea'], 'Leer en línea', 'Descargando…', true],
    ['failed download', 'downloading', 'error', true, [], 'Leer en línea', 'Descargar para leer sin internet', false],
    ['seen online, offline', 'online', 'connecting', false, ['Vista en línea', 'Sin conexión'], 'Leer en línea', null, false],
    ['never stored, offline', null, null, false, ['Sin conexión'], 'Leer en línea', null, false],
  ])('%s', async (_name, status, phase, online, pills, read, download, disabled) => {
    fixtures.status = status;
    setOnline(online);
    setPhase(phase);
    await open();
    for (const pill of ['Descargado · disponible sin internet', 'Vista en línea', 'Sin conexión']) {
      if (pills.includes(pill)) expect(screen.getByText(pill)).toBeInTheDocument();
      else expect(screen.queryByText(pill)).toBeNull();
    }
    expect(readButton(read)).toBeEnabled();
    if (download === null) expect(downloadButton()).toBeNull();
    else {
      expect(downloadButton()).toHaveTextContent(download);
      if (disabled) expect(downloadButton()).toHaveAttribute('aria-disabled', 'true');
      else expect(downloadButton()).not.toHaveAttribute('aria-disabled');
    }
  });

  it('starts the download with the catalogue entry and turns to ready when the row does', async () => {
    fixtures.status = 'online';
    await open();
    fireEvent.click(screen.getByRole('button', { name: 'Descargar para leer sin internet' }));
    expect(downloadContent).toHaveBeenCalledWith(ENTRY);

    setPhase('connecting');
    expect(screen.getByRole('button', { name: 'Descargando…' })).toHaveAttribute('aria-disabled', 'true');
    expect(screen.getByRole('progressbar', { name: 'Progreso de descarga' })).toHaveAttribute('aria-valuetext', 'Conectando al servidor…');
    // The figures of the downloads screen, in the same words; only the start is said.
    const MB = 1024 * 1024;
    for (const done of [1, 2, 3]) setPhase('downloading', { downloadedBytes: done * MB, totalBytes: 4 * MB, assetsDone: done, totalAssets: 4 });
    expect(screen.getByText('3.0 / 4.0 MB')).toBeInTheDocument();
    expect(screen.getByText('75%')).toBeInTheDocument();
    expect(screen.getByRole('progressbar')).toHaveAttribute('aria-valuenow', '75');
    expect(screen.getByRole('progressbar')).toHaveAttribute('aria-valuetext', '75%, 3.0 / 4.0 MB');
    expect(spoken).toEqual(['Descargando La Yuca…']);
    await waitFor(() => expect(fixtures.select.mock.calls.length).toBeGreaterThanOrEqual(3));

    fixtures.status = 'ready';
    setPhase(null);
    await act(async () => void window.dispatchEvent(new CustomEvent(FASCICULO_STATUS_CHANGED_EVENT, {
      detail: { slug: 'la-yuca', status: 'ready' },
    })));
    expect(await screen.findByText('Descargado · disponible sin internet')).toBeInTheDocument();
    expect(readButton('Leer ahora')).toBeInTheDocument();
    expect(downloadButton()).toBeNull();
    expect(screen.queryByRole('progressbar')).toBeNull();
    expect(spoken).toEqual(['Descargando La Yuca…', 'La Yuca está descargado y se puede usar sin internet.']);
  });

  it('offers the download again after a failure, without a message on the screen: it is said', async () => {
    fixtures.status = 'online';
    await open();
    setPhase('downloading');
    setPhase('error', { errorMessage: 'network error fetching http://h/manifest/: Connection refused' });
    expect(screen.getByRole('button', { name: 'Descargar para leer sin internet' })).toBeEnabled();
    expect(screen.queryByRole('alert')).toBeNull();
    expect(screen.queryByRole('progressbar')).toBeNull();
    expect(spoken.at(-1)).toBe(
      'No se pudo descargar La Yuca. Sin conexión al servidor (el servidor no responde). Verifica tu internet e intenta de nuevo.',
    );
  });

  it('says nothing of a download already running when it opens, and shows its figures', async () => {
    fixtures.status = 'online';
    setPhase('downloading', { assetsDone: 1, totalAssets: 2 });
    await open();
    expect(screen.getByRole('progressbar')).toHaveAttribute('aria-valuetext', '50%, 1 / 2 archivos');
    expect(spoken).toEqual([]);
  });

  it('re-reads its status at the event of another item, and nothing changes', async () => {
    fixtures.status = 'online';
    await open();
    const reads = fixtures.select.mock.calls.length;
    await act(async () => void window.dispatchEvent(new CustomEvent(FASCICULO_STATUS_CHANGED_EVENT, {
      detail: { slug: 'otro', status: null },
    })));
    expect(fixtures.select.mock.calls.length).toBe(reads + 1);
    expect(screen.getByText('Vista en línea')).toBeInTheDocument();
  });

  it('keeps the last status when a read fails', async () => {
    fixtures.status = 'ready';
    await open();
    fixtures.select.mockRejectedValueOnce(new Error('locked'));
    await act(async () => void window.dispatchEvent(new Event(FASCICULO_STATUS_CHANGED_EVENT)));
    expect(screen.getByText('Descargado · disponible sin internet')).toBeInTheDocument();
  });

  it.each([
    ['online', true, 'online', 'Leer en línea'],
    ['offline', false, 'online', 'Leer en línea'],
    ['from the device', false, 'ready', 'Leer ahora'],
  ])('opens the reader %s', async (_name, online, status, label) => {
    setOnline(online);
    fixtures.status = status;
    await open();
    fireEvent.click(readButton(label));
    expect(screen.getByTestId('where')).toHaveTextContent('/leer/la-yuca');
  });

  it('goes back to the library', async () => {
    await open();
    fireEvent.click(screen.getByRole('button', { name: 'Volver a Biblioteca' }));
    expect(screen.getByTestId('where')).toHaveTextContent(/^\/$/);
  });

  it('without a catalogue entry shows the record figures and no download', async () => {
    fixtures.catalog = [];
    fixtures.status = 'online';
    fixtures.loadBook.mockResolvedValue({
      ...BOOK,
      description: '',
      metadata: { credits: { author: 'Ana' }, cover_image: 'http://m/meta.webp' },
      pages: [{ id: 1, title: '', imageUrl: 'http://m/p1.webp', textBlocks: [], audioSegments: [], videoSegments: [] }],
    });
    await open();
    expect(screen.getByText('Ana')).toBeInTheDocument();
    expect(screen.getByText('1')).toBeInTheDocument();
    expect(screen.getByText('Sin descripción disponible.')).toBeInTheDocument();
    expect(downloadButton()).toBeNull();
    await waitFor(() => expect(fixtures.resolveAssetUrl).toHaveBeenCalledWith('http://m/meta.webp'));
  });

  const HINT = 'Verifica tu conexión a internet, o descarga el libro para leerlo sin internet.';
  it.each([
    {
      failure: 'network error fetching http://h/api/books/nada/: Could not resolve host: h',
      words: 'Sin conexión al servidor (el servidor no responde). Verifica tu internet e intenta de nuevo.',
      hint: true,
    },
    // A book the server does not have cannot be downloaded either.
    { failure: 'HTTP 404 Not Found fetching http://h/api/books/nada/', words: 'Este contenido no está en el servidor. Intenta de nuevo más tarde.', hint: false },
  ])('shows a host failure in words of its own, the connection hint only where it helps ($hint), and logs the host\'s text', async ({ failure, words, hint }) => {
    setOnline(false);
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    fixtures.loadBook.mockRejectedValue(failure);
    render(
      <MemoryRouter initialEntries={['/libros/nada']}>
        <Routes>
          <Route path="libros/:bookSlug" element={<BookDetailsScreen />} />
        </Routes>
      </MemoryRouter>,
    );
    expect(screen.getByText('Cargando libro…')).toBeInTheDocument();
    expect((await screen.findByRole('alert')).textContent).toBe(`No se pudo abrir el libro${words}${hint ? HINT : ''}`);
    expect(logged).toHaveBeenCalledWith('[book-details] load failed:', failure);
    expect(screen.getByRole('heading')).toHaveTextContent('No se pudo abrir el libro');
    expect(screen.getByRole('button', { name: 'Volver a Biblioteca' })).toBeInTheDocument();
  });

  it('drops a load that a new slug has overtaken', async () => {
    let finishFirst: (book: BookContent) => void = () => {};
    fixtures.loadBook.mockImplementationOnce(() => new Promise((resolve) => (finishFirst = resolve)));
    fixtures.loadBook.mockImplementationOnce(async () => ({ ...BOOK, title: 'El Pollito Pito' }));
    function Go() {
      const navigate = useNavigate();
      return <button onClick={() => navigate('/libros/el-pollito-pito')}>ir</button>;
    }
    render(
      <MemoryRouter initialEntries={['/libros/la-yuca']}>
        <Routes>
          <Route path="libros/:bookSlug" element={<><Go /><BookDetailsScreen /></>} />
        </Routes>
      </MemoryRouter>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'ir' }));
    expect(await screen.findByRole('heading', { level: 2, name: 'El Pollito Pito' })).toBeInTheDocument();
    await act(async () => finishFirst(BOOK));
    expect(screen.queryByRole('heading', { name: 'La Yuca' })).toBeNull();
    expect(screen.getByRole('heading', { level: 2, name: 'El Pollito Pito' })).toBeInTheDocument();
    expect(fixtures.loadBook.mock.calls).toEqual([['la-yuca'], ['el-pollito-pito']]);
  });

  it('without a slug says so and loads nothing', () => {
    render(
      <MemoryRouter initialEntries={['/libros']}>
        <Routes>
          <Route path="libros" element={<BookDetailsScreen />} />
        </Routes>
      </MemoryRouter>,
    );
    expect(screen.getByRole('alert')).toHaveTextContent('Slug del libro no especificado.');
    expect(fixtures.loadBook).not.toHaveBeenCalled();
    expect(fixtures.select).not.toHaveBeenCalled();
  });

  it('keeps the open-book sign when the cover cannot be resolved', async () => {
    fixtures.resolveAssetUrl.mockRejectedValue(new Error('db'));
    await open();
    await act(async () => {});
    expect(screen.queryByRole('img', { name: 'La Yuca' })).toBeNull();
  });
});
