import { act, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes, useLocation } from '../../shared/routing/router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { CatalogItem } from '../../data/catalog';
import type { DownloadState } from '../../data/download-store';
import { clearLogs, recordLogEntry } from '../diagnostics/log-capture';
import { DownloadsScreen } from './downloads-screen';

const CATALOG: CatalogItem[] = [
  { slug: 'la-yuca', title: 'La Yuca', kind: 'book', sizeEstimate: '', totalUnits: 16 },
  { slug: 'el-pollito-pito', title: 'El Pollito Pito', kind: 'book', sizeEstimate: '' },
  { slug: 'lengua-espanola', title: 'Lengua Española G1', kind: 'fasciculo', sizeEstimate: '', totalUnits: 117 },
  { slug: 'matematica', title: 'Matemática', kind: 'fasciculo', sizeEstimate: '', comingSoon: true },
];

const store = vi.hoisted(() => ({
  progress: {} as Record<string, DownloadState>,
  downloadContent: vi.fn(),
  deleteDownload: vi.fn(),
  refreshDownload: vi.fn(),
  clearError: vi.fn(),
}));
const db = vi.hoisted(() => ({ rows: [] as Array<{ slug: string; status: string }>, fail: false }));

vi.mock('../../data/catalog', () => ({ useCatalog: () => CATALOG }));
vi.mock('../../data/download-store', () => ({
  FASCICULO_STATUS_CHANGED_EVENT: 'aul:fasciculo-status-changed',
  useDownloads: () => store,
}));
vi.mock('../../data/media-lookup', () => ({ resolveAssetUrl: async (url: string) => url }));
vi.mock('../../data/database', async () => {
  const { createFakeDatabase } = await vi.importActual<typeof import('../../data/fake-database')>('../../data/fake-database');
  const fake = createFakeDatabase(() => {
    if (db.fail) throw new Error('disco lleno');
    return db.rows;
  });
  return { getDatabase: async () => fake.handle };
});

function Where() {
  return <p data-testid="where">{useLocation().pathname}</p>;
}

function renderScreen() {
  return render(
    <MemoryRouter initialEntries={['/descargas']}>
      <Routes>
        <Route path="/descargas" element={<DownloadsScreen />} />
        <Route path="*" element={<Where />} />
      </Routes>
    </MemoryRouter>,
  );
}

function deferred() {
  let resolve!: () => void;
  let reject!: (e: unknown) => void;
  const promise = new Promise<void>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

const card = (title: string) => screen.getByRole('heading', { level: 3, name: title }).closest('article') as HTMLElement;

let online = true;

beforeEach(() => {
  online = true;
  vi.spyOn(navigator, 'onLine', 'get').mockImplementation(() => online);
  for (const f of ['log', 'warn', 'error'] as const) vi.spyOn(console, f).mockImplementation(() => {});
  store.progress = {};
  store.downloadContent.mockReset().mockResolvedValue(undefined);
  store.deleteDownload.mockReset().mockResolvedValue(undefined);
  store.refreshDownload.mockReset().mockResolvedValue(undefined);
  db.rows = [
    { slug: 'la-yuca', status: 'ready' },
    { slug: 'lengua-espanola', status: 'ready' },
  ];
  db.fail = false;
  clearLogs();
});

afterEach(() => {
  vi.restoreAllMocks();
});

describe('DownloadsScreen', () => {
  it('lists books, then booklets, with their counts and states', async () => {
    renderScreen();
    expect(await within(card('La Yuca')).findByText('Descargado')).toBeInTheDocument();
    expect(screen.getByText('2 libros')).toBeInTheDocument();
    expect(screen.getByText('2 fascículos')).toBeInTheDocument();
    const titles = screen.getAllByRole('heading', { level: 3 }).map((h) => h.textContent);
    expect(titles).toEqual(['Libros', 'La Yuca', 'El Pollito Pito', 'Fascículos', 'Lengua Española G1', 'Matemática']);
    expect(within(card('Matemática')).getByText('Próximamente')).toBeInTheDocument();
    expect(within(card('El Pollito Pito')).getByRole('button', { name: 'Descargar El Pollito Pito' })).toBeEnabled();
  });

  it('asks for one confirmation at a time and cancels without touching anything', async () => {
    const user = userEvent.setup();
    renderScreen();
    await user.click(await screen.findByRole('button', { name: 'Eliminar descarga de La Yuca' }));
    expect(screen.getByText('¿Eliminar "La Yuca"? Los archivos se borrarán del dispositivo.')).toBeInTheDocument();

    await user.click(screen.getByRole('button', { name: 'Actualizar Lengua Española G1' }));
    expect(screen.queryByText(/¿Eliminar/)).toBeNull();
    expect(screen.getAllByRole('button', { name: 'Confirmar' })).toHaveLength(1);
    expect(within(card('Lengua Española G1')).getByText(/¿Actualizar "Lengua Española G1"\?/)).toBeInTheDocument();
    expect(within(card('La Yuca')).getByRole('button', { name: 'Leer La Yuca sin conexión' })).toBeInTheDocument();

    await user.click(screen.getByRole('button', { name: 'Cancelar' }));
    expect(screen.queryByRole('button', { name: 'Confirmar' })).toBeNull();
    expect(screen.getByRole('button', { name: 'Actualizar Lengua Española G1' })).toBeInTheDocument();
    expect(store.deleteDownload).not.toHaveBeenCalled();
    expect(store.refreshDownload).not.toHaveBeenCalled();
  });

  it('runs one deletion or refresh at a time', async () => {
    const user = userEvent.setup();
    const deletion = deferred();
    store.deleteDownload.mockReturnValue(deletion.promise);
    renderScreen();

    await user.click(await screen.findByRole('button', { name: 'Eliminar descarga de La Yuca' }));
    await user.click(screen.getByRole('button', { name: 'Confirmar' }));
    expect(within(card('La Yuca')).getByText('Eliminando…')).toBeInTheDocument();
    expect(store.deleteDownload).toHaveBeenCalledWith(CATALOG[0]);

    // A second card may ask, but its confirmation waits for the running deletion.
    await user.click(screen.getByRole('button', { name: 'Actualizar Lengua Española G1' }));
    await user.click(screen.getByRole('button', { name: 'Confirmar' }));
    expect(store.refreshDownload).not.toHaveBeenCalled();
    expect(screen.getAllByText(/Eliminando…|Actualizando…/)).toHaveLength(1);

    db.rows = [{ slug: 'lengua-espanola', status: 'ready' }];
    await act(async () => deletion.resolve());
    expect(within(card('La Yuca')).queryByText('Eliminando…')).toBeNull();
    expect(await within(card('La Yuca')).findByRole('button', { name: 'Descargar La Yuca' })).toBeEnabled();
    expect(console.log).toHaveBeenCalledWith('[Descargas] delete la-yuca OK');

    const refresh = deferred();
    store.refreshDownload.mockReturnValue(refresh.promise);
    await user.click(screen.getByRole('button', { name: 'Confirmar' }));
    expect(within(card('Lengua Española G1')).getByText('Actualizando…')).toBeInTheDocument();
    await act(async () => refresh.resolve());
    expect(within(card('Lengua Española G1')).queryByText('Actualizando…')).toBeNull();
  });

  it('shows a failed deletion on the card until it is closed', async () => {
    const user = userEvent.setup();
    store.deleteDownload.mockRejectedValue('failed to delete /datos/book/la-yuca: Permission denied');
    renderScreen();
    await user.click(await screen.findByRole('button', { name: 'Eliminar descarga de La Yuca' }));
    await user.click(screen.getByRole('button', { name: 'Confirmar' }));

    const message = await within(card('La Yuca')).findByText('Aulavera no puede escribir en su carpeta de datos. Cierra Aulavera, vuelve a abrirla e intenta de nuevo.');
    expect(console.error).toHaveBeenCalledWith('[Descargas] delete la-yuca failed:', 'failed to delete /datos/book/la-yuca: Permission denied');
    expect(within(card('La Yuca')).getByRole('button', { name: 'Leer La Yuca sin conexión' })).toBeInTheDocument();
    await user.click(within(message.parentElement!).getByRole('button', { name: 'Cerrar' }));
    expect(screen.queryByText('Aulavera no puede escribir en su carpeta de datos. Cierra Aulavera, vuelve a abrirla e intenta de nuevo.')).toBeNull();
  });

  it('follows the web view online flag', async () => {
    renderScreen();
    const download = await screen.findByRole('button', { name: 'Descargar El Pollito Pito' });
    expect(screen.queryByText(/Para descargar o actualizar necesitas internet/)).toBeNull();

    online = false;
    act(() => void window.dispatchEvent(new Event('offline')));
    expect(screen.getByText(/Para descargar o actualizar necesitas internet/)).toBeInTheDocument();
    expect(download).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Actualizar La Yuca' })).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Eliminar descarga de La Yuca' })).toBeEnabled();
    expect(screen.getByRole('button', { name: 'Leer La Yuca sin conexión' })).toBeEnabled();

    online = true;
    act(() => void window.dispatchEvent(new Event('online')));
    expect(download).toBeEnabled();
  });

  it.each([
    ['Leer La Yuca sin conexión', '/leer/la-yuca'],
    ['Leer Lengua Española G1 sin conexión', '/fasciculo/lengua-espanola'],
  ])('%s opens %s', async (name, path) => {
    renderScreen();
    await userEvent.click(await screen.findByRole('button', { name }));
    expect(screen.getByTestId('where')).toHaveTextContent(path);
  });

  it('re-reads the statuses on the status event and keeps them when the query fails', async () => {
    renderScreen();
    await screen.findByRole('button', { name: 'Leer La Yuca sin conexión' });

    db.rows = [{ slug: 'el-pollito-pito', status: 'ready' }];
    await act(async () => void window.dispatchEvent(new CustomEvent('aul:fasciculo-status-changed')));
    expect(await screen.findByRole('button', { name: 'Leer El Pollito Pito sin conexión' })).toBeInTheDocument();

    db.fail = true;
    await act(async () => void window.dispatchEvent(new CustomEvent('aul:fasciculo-status-changed')));
    expect(screen.getByRole('button', { name: 'Leer El Pollito Pito sin conexión' })).toBeInTheDocument();
    expect(console.warn).toHaveBeenCalledWith('[Descargas] refreshStatuses failed:', expect.any(Error));
  });

  it('starts a download from the card', async () => {
    renderScreen();
    await userEvent.click(await screen.findByRole('button', { name: 'Descargar El Pollito Pito' }));
    expect(store.downloadContent).toHaveBeenCalledWith(CATALOG[1]);
  });
});

describe('log viewer', () => {
  it('shows the log taken at opening, copies it and clears it', async () => {
    const user = userEvent.setup();
    const writeText = vi.fn(async () => {});
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    recordLogEntry('error', ['[App] DB init failed:', 'sin base']);
    renderScreen();

    await user.click(screen.getByRole('button', { name: 'Ver logs de diagnóstico' }));
    const dialog = screen.getByRole('dialog', { name: 'Logs de diagnóstico' });
    const shown = within(dialog).getByText(/ERROR \[App\] DB init failed: sin base$/).textContent!;
    recordLogEntry('log', ['más tarde']);
    expect(within(dialog).queryByText(/más tarde/)).toBeNull();

    await user.click(within(dialog).getByRole('button', { name: 'Copiar' }));
    expect(writeText).toHaveBeenCalledWith(shown);
    expect(console.log).toHaveBeenCalledWith('[Descargas] logs copied to clipboard');

    await user.click(within(dialog).getByRole('button', { name: 'Borrar' }));
    expect(within(dialog).getByText('(no logs yet)')).toBeInTheDocument();

    await user.click(within(dialog).getByText('(no logs yet)'));
    expect(screen.getByRole('dialog')).toBeInTheDocument();
    await user.click(dialog.parentElement!);
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('opened on an empty log says so; a refused copy is only logged', async () => {
    const user = userEvent.setup();
    const refusal = new Error('denegado');
    Object.defineProperty(navigator, 'clipboard', { value: { writeText: vi.fn(async () => Promise.reject(refusal)) }, configurable: true });
    renderScreen();
    await user.click(screen.getByRole('button', { name: 'Ver logs de diagnóstico' }));
    expect(screen.getByText('(no logs yet)')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Copiar' }));
    expect(console.error).toHaveBeenCalledWith('[Descargas] clipboard write failed:', refusal);
    await user.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'Cerrar' }));
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});
