import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import type { CatalogItem } from '../../data/catalog';
import type { DownloadState } from '../../data/download-store';
import { installFocusRescue } from '../../shared/focus/focus-rescue';
import type { LibraryCardState } from '../library/library-logic';
import { DownloadCard, type DownloadCardProps } from './download-card';

vi.mock('../../data/media-lookup', () => ({
  resolveAssetUrl: vi.fn(async (url: string) => `asset://localhost/${encodeURIComponent(url)}`),
}));

const BOOK: CatalogItem = { slug: 'la-yuca', title: 'La Yuca', kind: 'book', sizeEstimate: '~25 MB', totalUnits: 16 };

const failed: DownloadState = {
  phase: 'error',
  downloadedBytes: 0,
  totalBytes: null,
  assetsDone: 3,
  totalAssets: 5,
  failedAssets: 2,
  errorMessage: '2 archivo(s) no se pudieron descargar. Reintenta — lo ya descargado no se repite.',
};

function renderCard(overrides: Partial<DownloadCardProps> = {}) {
  const props: DownloadCardProps = {
    item: BOOK,
    state: 'disponible',
    progress: {},
    online: true,
    busyMode: null,
    errorMessage: '',
    confirmAction: null,
    onDownload: vi.fn(),
    onRead: vi.fn(),
    onRequestRefresh: vi.fn(),
    onRequestDelete: vi.fn(),
    onCancelConfirm: vi.fn(),
    onConfirm: vi.fn(),
    onClearError: vi.fn(),
    ...overrides,
  };
  render(<DownloadCard {...props} />);
  return props;
}

const NAMES = {
  download: 'Descargar La Yuca',
  downloadOffline: 'Descargar La Yuca: sin conexión',
  read: 'Leer La Yuca sin conexión',
  refresh: 'Actualizar La Yuca',
  delete: 'Eliminar descarga de La Yuca',
  retry: 'Reintentar descarga de La Yuca',
} as const;
type ButtonKey = keyof typeof NAMES;

describe('offline rules', () => {
  it.each<[LibraryCardState, boolean, Partial<Record<ButtonKey, 'enabled' | 'disabled'>>]>([
    ['disponible', true, { download: 'enabled' }],
    ['disponible', false, { downloadOffline: 'disabled' }],
    ['descargado', true, { read: 'enabled', refresh: 'enabled', delete: 'enabled' }],
    ['descargado', false, { read: 'enabled', refresh: 'disabled', delete: 'enabled' }],
    ['error', true, { retry: 'enabled' }],
    ['error', false, { retry: 'enabled' }],
  ])('state %s, online %s', (state, online, expected) => {
    renderCard({ state, online, progress: state === 'error' ? { 'la-yuca': failed } : {} });
    for (const key of Object.keys(NAMES) as ButtonKey[]) {
      const button = screen.queryByRole('button', { name: NAMES[key] });
      if (!expected[key]) expect(button, key).toBeNull();
      else if (expected[key] === 'enabled') expect(button, key).toBeEnabled();
      else expect(button, key).toBeDisabled();
    }
  });

  it('offline the download button says so, in its name too', () => {
    renderCard({ online: false });
    expect(screen.getByRole('button', { name: NAMES.downloadOffline })).toHaveTextContent('Sin conexión');
  });

  it('offline the refresh tooltip says it needs a connection', () => {
    renderCard({ state: 'descargado', online: false });
    expect(screen.getByRole('button', { name: NAMES.refresh })).toHaveAttribute('title', 'Necesita conexión');
  });
});

describe('card content', () => {
  it('a coming-soon item shows only "Próximamente"', () => {
    renderCard({ item: { ...BOOK, comingSoon: true } });
    expect(screen.getByText('Próximamente')).toBeInTheDocument();
    expect(screen.queryByRole('button')).toBeNull();
  });

  it('a busy card shows only its running work', () => {
    renderCard({ state: 'descargado', busyMode: 'deleting', confirmAction: 'delete' });
    expect(screen.getByText('Eliminando…')).toBeInTheDocument();
    expect(screen.queryByRole('button')).toBeNull();
  });

  it.each([
    ['delete', '¿Eliminar "La Yuca"? Los archivos se borrarán del dispositivo.'],
    ['refresh', '¿Actualizar "La Yuca"? Se descargará todo de nuevo.'],
  ] as const)('a %s confirmation asks and answers', async (action, question) => {
    const props = renderCard({ state: 'descargado', confirmAction: action });
    expect(screen.getByText(question)).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: NAMES.read })).toBeNull();
    await userEvent.click(screen.getByRole('button', { name: 'Confirmar' }));
    await userEvent.click(screen.getByRole('button', { name: 'Cancelar' }));
    expect(props.onConfirm).toHaveBeenCalledWith(BOOK);
    expect(props.onCancelConfirm).toHaveBeenCalledOnce();
  });

  it('a running download shows its phase over the meter', () => {
    const record: DownloadState = { ...failed, phase: 'ingesting', errorMessage: undefined };
    renderCard({ state: 'descargando', progress: { 'la-yuca': record } });
    expect(screen.getByText('Descargando…')).toBeInTheDocument();
    expect(screen.getByText('Guardando contenido…')).toBeInTheDocument();
    expect(screen.getByRole('progressbar')).toHaveAttribute('aria-valuenow', '100');
  });

  it('a failed download shows its message and retries', async () => {
    const props = renderCard({ state: 'error', progress: { 'la-yuca': failed }, online: false });
    expect(screen.getByText(failed.errorMessage!)).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: NAMES.retry }));
    expect(props.onDownload).toHaveBeenCalledWith(BOOK);
  });

  it('a download the host refused shows the refusal in words of its own, never its address', () => {
    const record = { ...failed, errorMessage: 'manifest HTTP 404 Not Found para la-yuca' };
    renderCard({ state: 'error', progress: { 'la-yuca': record } });
    expect(screen.getByText('Este contenido no está en el servidor. Intenta de nuevo más tarde.')).toBeInTheDocument();
    expect(screen.queryByText(/HTTP|manifest/)).toBeNull();
  });

  it('a failed download without a message says "Error al descargar"', () => {
    renderCard({ state: 'error', progress: { 'la-yuca': { ...failed, errorMessage: undefined } } });
    expect(screen.getByText('Error al descargar')).toBeInTheDocument();
  });

  it('shows the card error in words of its own and clears it', async () => {
    const props = renderCard({ state: 'descargado', errorMessage: 'failed to delete /datos/book/la-yuca: Permission denied' });
    expect(screen.queryByText(/\/datos|Permission/)).toBeNull();
    const box = screen.getByText('Aulavera no puede escribir en su carpeta de datos. Cierra Aulavera, vuelve a abrirla e intenta de nuevo.').parentElement!;
    await userEvent.click(within(box).getByRole('button', { name: 'Cerrar' }));
    expect(props.onClearError).toHaveBeenCalledWith('la-yuca');
  });

  it.each([
    [{ ...BOOK }, '16 pág.'],
    [{ ...BOOK, kind: 'fasciculo' as const, totalUnits: 117 }, '117 actividades'],
    [{ ...BOOK, totalUnits: undefined, sizeEstimate: '~20 MB' }, '~20 MB'],
  ])('unit pill of %o', (item, text) => {
    renderCard({ item });
    expect(screen.getAllByText(text).length).toBeGreaterThan(0);
  });

  it('a downloaded item shows its local cover and the "Descargado" pill', async () => {
    renderCard({ item: { ...BOOK, coverUrl: 'http://media/yuca.webp' }, state: 'descargado' });
    expect(screen.getByText('Descargado')).toBeInTheDocument();
    expect(await screen.findByRole('img', { name: 'La Yuca' })).toHaveAttribute(
      'src',
      `asset://localhost/${encodeURIComponent('http://media/yuca.webp')}`,
    );
  });
});

describe('focus on the card', () => {
  const running: DownloadState = { phase: 'downloading', downloadedBytes: 10, totalBytes: 100, assetsDone: 1, totalAssets: 5, failedAssets: 0, errorMessage: '' };

  it.each([
    ['completes', 'descargado' as const, {}, NAMES.read],
    ['fails', 'error' as const, { [BOOK.slug]: failed }, NAMES.retry],
  ])('stays on the card while the download runs and goes to the next step when it %s', async (_what, end, progress, wanted) => {
    const stop = installFocusRescue();
    try {
      const base = { item: BOOK, online: true, busyMode: null, errorMessage: '', confirmAction: null, onDownload: vi.fn(), onRead: vi.fn(), onRequestRefresh: vi.fn(), onRequestDelete: vi.fn(), onCancelConfirm: vi.fn(), onConfirm: vi.fn(), onClearError: vi.fn() };
      const { rerender } = render(<DownloadCard {...base} state="disponible" progress={{}} />);
      screen.getByRole('button', { name: NAMES.download }).focus();
      rerender(<DownloadCard {...base} state="descargando" progress={{ [BOOK.slug]: running }} />);
      await waitFor(() => expect(document.activeElement?.tagName).toBe('ARTICLE'));
      rerender(<DownloadCard {...base} state={end} progress={progress} />);
      await waitFor(() => expect(screen.getByRole('button', { name: wanted })).toHaveFocus());
    } finally {
      stop();
    }
  });

  it('asks its question with focus on the safe answer, and Escape cancels', async () => {
    const props = renderCard({ state: 'descargado', confirmAction: 'delete' });
    expect(screen.getByRole('button', { name: 'Cancelar' })).toHaveFocus();
    await userEvent.keyboard('{Escape}');
    expect(props.onCancelConfirm).toHaveBeenCalledTimes(1);
  });
});
