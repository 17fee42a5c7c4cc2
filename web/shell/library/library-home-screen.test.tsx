import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from '../../shared/routing/router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { CatalogItem } from '../../data/catalog';
import type { DownloadState } from '../../data/download-store';
import type { ProgressStats } from '../../data/progress';

const fixtures = vi.hoisted(() => ({
  catalog: [] as CatalogItem[],
  online: true,
  rows: [] as Array<{ slug: string; status: string }>,
  stats: null as ProgressStats | null,
  /** When set, the figures are read only once it settles. */
  statsGate: null as Promise<void> | null,
  select: null as unknown as ReturnType<typeof vi.fn>,
}));

vi.mock('../../data/catalog', async (original) => ({
  ...(await original<typeof import('../../data/catalog')>()),
  useCatalog: () => fixtures.catalog,
}));
vi.mock('../../data/connectivity', () => ({
  useConnectivity: () => ({ online: fixtures.online, status: fixtures.online ? 'online' : 'offline', recheck: vi.fn() }),
}));
vi.mock('../../data/database', () => ({
  getDatabase: async () => ({ select: fixtures.select }),
}));
vi.mock('../../data/progress', () => ({
  loadProgressStats: vi.fn(async () => {
    await fixtures.statsGate;
    if (!fixtures.stats) throw new Error('no stats');
    return fixtures.stats;
  }),
}));
vi.mock('../../data/media-lookup', () => ({
  resolveAssetUrl: vi.fn(async (url: string) => `asset://localhost/${encodeURIComponent(url)}`),
}));

import { authStore } from '../../data/auth-store';
import { downloadStore, FASCICULO_STATUS_CHANGED_EVENT } from '../../data/download-store';
import { LibraryHomeScreen } from './library-home-screen';

const item = (slug: string, kind: CatalogItem['kind'], extra: Partial<CatalogItem> = {}): CatalogItem => ({
  slug,
  title: slug,
  kind,
  sizeEstimate: '',
  ...extra,
});

const CATALOG = [
  item('la-yuca', 'book', { title: 'La Yuca', author: 'Tradición popular', totalUnits: 16, coverUrl: 'http://m/yuca.webp' }),
  item('el-pollito-pito', 'book', { title: 'El Pollito Pito', totalUnits: 24 }),
  item('matematica', 'fasciculo', { title: 'Matemática G1', totalUnits: 80, comingSoon: true }),
  item('lengua-espanola', 'fasciculo', { title: 'Lengua Española G1', author: 'CLUM · 1º grado', totalUnits: 117 }),
];

const record = (patch: Partial<DownloadState>): DownloadState => ({
  phase: 'downloading',
  downloadedBytes: 0,
  totalBytes: null,
  assetsDone: 0,
  totalAssets: 0,
  failedAssets: 0,
  ...patch,
});

function Where() {
  const location = useLocation();
  return <p data-testid="where">{location.pathname}</p>;
}

async function renderHome() {
  const view = render(
    <MemoryRouter initialEntries={['/']}>
      <Routes>
        <Route index element={<LibraryHomeScreen />} />
        <Route path="*" element={<Where />} />
      </Routes>
    </MemoryRouter>,
  );
  await waitFor(() => expect(fixtures.select).toHaveBeenCalled());
  await act(async () => {});
  return view;
}

// The book row holds a second button per book; a card is found by its open button.
const openButton = (title: string) => {
  const button = document.querySelector<HTMLButtonElement>(`button.ds-card-open[aria-label="${title}"]`);
  if (!button) throw new Error(`no card for ${title}`);
  return button;
};
const cardOf = (title: string) => openButton(title).parentElement as HTMLElement;

beforeEach(() => {
  fixtures.catalog = CATALOG;
  fixtures.online = true;
  fixtures.rows = [];
  fixtures.stats = null;
  fixtures.statsGate = null;
  fixtures.select = vi.fn(async () => fixtures.rows);
  authStore.setState({ mode: 'guest', user: null });
  downloadStore.setState({ progress: {}, downloadContent: vi.fn(async () => {}) });
  // Navigation without the zoom, so it happens at once.
  vi.stubGlobal('matchMedia', (query: string) => ({ matches: query === '(prefers-reduced-motion: reduce)' }));
});

afterEach(() => vi.unstubAllGlobals());

describe('greeting', () => {
  it.each([
    ['a visitor', { mode: 'guest' as const, user: null }, '¡Hola, Visitante!'],
    [
      'a user by the first word of the name',
      { mode: 'user' as const, user: { first_name: 'Ana María', last_name: 'Pérez', email: 'a@x.org', role: 'parent' } },
      '¡Hola, Ana!',
    ],
    [
      'a user without names by the e-mail',
      { mode: 'user' as const, user: { first_name: '', last_name: '', email: 'ana@x.org', role: 'student' } },
      '¡Hola, ana@x.org!',
    ],
  ])('greets %s', async (_name, state, heading) => {
    authStore.setState(state);
    await renderHome();
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent(heading);
  });
});

describe('cards', () => {
  it('shows each download state in the card footer', async () => {
    fixtures.catalog = [
      ...CATALOG,
      item('b-bytes', 'book', { title: 'Bytes' }),
      item('b-files', 'book', { title: 'Files' }),
      item('b-wait', 'book', { title: 'Wait' }),
    ];
    fixtures.rows = [
      { slug: 'la-yuca', status: 'ready' },
      { slug: 'el-pollito-pito', status: 'online' },
    ];
    downloadStore.setState({
      progress: {
        'lengua-espanola': record({ phase: 'error', errorMessage: 'x' }),
        'b-bytes': record({ downloadedBytes: 25, totalBytes: 100 }),
        'b-files': record({ phase: 'ingesting', assetsDone: 1, totalAssets: 3 }),
        'b-wait': record({ phase: 'connecting' }),
      },
    });
    await renderHome();

    expect(within(cardOf('La Yuca')).getByText(/Guardado para usar sin internet/)).toBeInTheDocument();
    expect(within(cardOf('El Pollito Pito')).getByRole('button', { name: 'Descargar para leer sin internet: El Pollito Pito' })).toBeEnabled();
    expect(within(cardOf('Lengua Española G1')).getByRole('button', { name: 'Reintentar descarga: Lengua Española G1' })).toBeInTheDocument();
    expect(within(cardOf('Bytes')).getByText('Descargando…')).toBeInTheDocument();
    expect(within(cardOf('Bytes')).getByText('25%')).toBeInTheDocument();
    expect(within(cardOf('Files')).getByText('Guardando…')).toBeInTheDocument();
    expect(within(cardOf('Files')).getByText('33%')).toBeInTheDocument();
    expect(within(cardOf('Wait')).queryByText(/%$/)).toBeNull();
    expect(within(cardOf('Matemática G1')).queryByRole('button', { name: /Descargar/ })).toBeNull();
    expect(openButton('Matemática G1')).toBeDisabled();
  });

  it('labels actions and chips by kind and progress', async () => {
    fixtures.stats = { done: 3, week: 1, streak: 2, by: { 'lengua-espanola': 3 }, last: null };
    await renderHome();
    const lengua = cardOf('Lengua Española G1');
    expect(within(lengua).getByText('Continuar')).toBeInTheDocument();
    expect(within(lengua).getByText('3 de 117 actividades')).toBeInTheDocument();
    expect(within(lengua).getByText('117 actividades')).toBeInTheDocument();
    expect(within(cardOf('La Yuca')).getByText('Ver el libro')).toBeInTheDocument();
    expect(within(cardOf('La Yuca')).getByText('16 páginas')).toBeInTheDocument();
    expect(within(cardOf('Matemática G1')).getByText('Disponible más adelante')).toBeInTheDocument();
    expect(screen.getByText('Racha de 2 días')).toBeInTheDocument();
    expect(screen.getByLabelText('3')).toBeInTheDocument();
    expect(screen.getByText('+1 esta semana')).toBeInTheDocument();
  });

  it('draws the bars only once the figures are read, at their values, named by what they count', async () => {
    // A bar whose value changes is said as its bare percentage wherever the focus is.
    let open = () => {};
    fixtures.statsGate = new Promise((resolve) => (open = resolve));
    fixtures.stats = { done: 39, week: 0, streak: 0, by: { 'lengua-espanola': 39 }, last: null };
    await renderHome();
    expect(screen.queryByRole('progressbar')).toBeNull();
    expect(within(cardOf('Lengua Española G1')).queryByText(/ de 117 actividades/)).toBeNull();

    const values: string[] = [];
    const watch = new MutationObserver((changes) => {
      for (const change of changes) if (change.attributeName === 'aria-valuenow') values.push(String(change.oldValue));
    });
    watch.observe(document.body, { subtree: true, attributes: true, attributeOldValue: true });
    await act(async () => open());
    const bars = screen.getAllByRole('progressbar');
    expect(bars.map((bar) => [bar.getAttribute('aria-label'), bar.getAttribute('aria-valuenow')])).toEqual([
      ['Actividades completadas en Lengua Española G1: 39 de 117', '33'],
      ['Actividades completadas en Lengua Española G1: 39 de 117', '33'],
      ['Actividades completadas en Matemática G1: 0 de 80', '0'],
    ]);
    watch.disconnect();
    expect(values).toEqual([]);
  });

  it('starts a download from the footer without opening the title', async () => {
    await renderHome();
    fireEvent.click(within(cardOf('El Pollito Pito')).getByRole('button', { name: 'Descargar para leer sin internet: El Pollito Pito' }));
    expect(downloadStore.getState().downloadContent).toHaveBeenCalledWith(expect.objectContaining({ slug: 'el-pollito-pito' }));
    expect(screen.queryByTestId('where')).toBeNull();
  });

  it.each([
    ['La Yuca', '/libros/la-yuca'],
    ['Lengua Española G1', '/fasciculo/lengua-espanola'],
  ])('opens %s at %s', async (title, path) => {
    await renderHome();
    fireEvent.click(openButton(title));
    expect(await screen.findByTestId('where')).toHaveTextContent(path);
  });

  it('shows the downloaded cover file', async () => {
    fixtures.rows = [{ slug: 'la-yuca', status: 'ready' }];
    await renderHome();
    await waitFor(() =>
      expect(cardOf('La Yuca').querySelector('.ds-hb-lid img')).toHaveAttribute(
        'src',
        `asset://localhost/${encodeURIComponent('http://m/yuca.webp')}`,
      ),
    );
  });
});

describe('offline', () => {
  it('lists only downloaded titles, keeps the continue card and counts zero', async () => {
    fixtures.online = false;
    await renderHome();
    expect(screen.getByText(/Sin internet: se muestra solo lo que ya está descargado\./)).toBeInTheDocument();
    expect(screen.getByRole('region', { name: 'Tus fascículos' })).toHaveTextContent('0 fascículos');
    expect(screen.getAllByRole('region', { name: 'Tus libros' }).at(-1)).toHaveTextContent('0 libros');
    // The row of book covers counts the same books in the same word.
    expect(document.getElementById('tus-libros')).toHaveTextContent('0 libros');
    expect(screen.getByText('Empieza por aquí')).toBeInTheDocument();
    expect(document.querySelector('button.ds-card-open')).toBeNull();
  });

  it('shows a downloaded title', async () => {
    fixtures.online = false;
    fixtures.rows = [{ slug: 'lengua-espanola', status: 'ready' }];
    await renderHome();
    expect(openButton('Lengua Española G1')).toBeInTheDocument();
    expect(screen.getByRole('region', { name: 'Tus fascículos' })).toHaveTextContent('1 fascículo');
  });
});

describe('search', () => {
  it.each([
    ['  YUCA ', 'Resultados para “YUCA”', '1 resultado', ['La Yuca']],
    ['espanola', 'Resultados para “espanola”', '1 resultado', ['Lengua Española G1']],
    ['tradicion', 'Resultados para “tradicion”', '1 resultado', ['La Yuca']],
    ['g1', 'Resultados para “g1”', '2 resultados', ['Lengua Española G1', 'Matemática G1']],
  ])('%j finds %j', async (query, heading, count, titles) => {
    await renderHome();
    fireEvent.change(screen.getByPlaceholderText('Buscar libros y fascículos'), { target: { value: query } });
    expect(screen.getByRole('heading', { level: 2, name: heading })).toBeInTheDocument();
    expect(screen.getByText(count)).toBeInTheDocument();
    for (const title of titles) expect(openButton(title)).toBeInTheDocument();
    expect(screen.queryByText('Empieza por aquí')).toBeNull();
  });

  it("is named by a paragraph of its own, which a screen reader's say-all reads before the field", async () => {
    await renderHome();
    const field = screen.getByRole('searchbox', { name: 'Buscar libros y fascículos' });
    const name = document.getElementById(field.getAttribute('aria-labelledby')!);
    expect(name?.localName).toBe('p');
    expect(name?.nextElementSibling).toBe(field);
  });

  it('says when nothing matches, and the search can be removed', async () => {
    await renderHome();
    const field = screen.getByPlaceholderText('Buscar libros y fascículos');
    fireEvent.change(field, { target: { value: 'zzz' } });
    expect(screen.getByText('No encontramos libros ni fascículos con “zzz”.')).toBeInTheDocument();
    expect(screen.queryByRole('region', { name: 'Libros' })).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Quitar búsqueda' }));
    expect(field).toHaveValue('');
    expect(screen.getByText('Empieza por aquí')).toBeInTheDocument();
  });
});

describe('continue card', () => {
  it('starts the first available booklet without progress', async () => {
    await renderHome();
    const card = screen.getByText('Empieza por aquí').closest('[data-continue-card]') as HTMLElement;
    expect(screen.getByRole('button', { name: 'Empieza por aquí: Lengua Española G1. Empezar' })).toBeEnabled();
    expect(within(card).getByRole('heading', { level: 2, name: 'Lengua Española G1' })).toBeInTheDocument();
    expect(card.querySelector('.ds-hb-inside')).toHaveTextContent('¡Empiezaaquí!');
    expect(within(card).getByText('Empezar')).toBeInTheDocument();
  });

  it('goes back to the last activity', async () => {
    fixtures.stats = { done: 2, week: 0, streak: 0, by: { 'lengua-espanola': 2 }, last: { f: 'lengua-espanola', a: 'act-3' } };
    await renderHome();
    expect(screen.getByText('Continúa donde lo dejaste')).toBeInTheDocument();
    expect(screen.getByText('117 actividades · 2 de 117')).toBeInTheDocument();
    const card = screen.getByText('Continúa donde lo dejaste').closest('[data-continue-card]') as HTMLElement;
    expect(within(card).getByRole('progressbar', { name: 'Actividades completadas en Lengua Española G1: 2 de 117' })).toHaveAttribute(
      'aria-valuenow',
      '2',
    );
    fireEvent.click(screen.getByRole('button', { name: 'Continúa donde lo dejaste: Lengua Española G1. Continuar' }));
    expect(await screen.findByTestId('where')).toHaveTextContent('/fasciculo/lengua-espanola/act-3');
  });
});

describe('refresh', () => {
  it('re-reads on mount, on each download change and on each status event, until unmounted', async () => {
    const view = await renderHome();
    const reads = () => fixtures.select.mock.calls.length;
    expect(fixtures.select).toHaveBeenCalledWith('SELECT slug, status FROM fasciculos');
    const afterMount = reads();

    fixtures.rows = [{ slug: 'la-yuca', status: 'ready' }];
    await act(async () => downloadStore.setState({ progress: { 'la-yuca': record({}) } }));
    await waitFor(() => expect(reads()).toBe(afterMount + 1));

    await act(async () => downloadStore.setState({ progress: {} }));
    await waitFor(() => expect(reads()).toBe(afterMount + 2));
    expect(within(cardOf('La Yuca')).getByText(/Guardado para usar sin internet/)).toBeInTheDocument();

    fixtures.rows = [];
    await act(async () => window.dispatchEvent(new CustomEvent(FASCICULO_STATUS_CHANGED_EVENT, { detail: { slug: 'la-yuca', status: null } })));
    await waitFor(() => expect(reads()).toBe(afterMount + 3));
    expect(within(cardOf('La Yuca')).getByRole('button', { name: 'Descargar para leer sin internet: La Yuca' })).toBeInTheDocument();

    view.unmount();
    window.dispatchEvent(new CustomEvent(FASCICULO_STATUS_CHANGED_EVENT));
    await act(async () => {});
    expect(reads()).toBe(afterMount + 3);
  });

  it('keeps the last statuses when a read fails', async () => {
    fixtures.rows = [{ slug: 'la-yuca', status: 'ready' }];
    await renderHome();
    fixtures.select.mockRejectedValueOnce(new Error('busy'));
    await act(async () => window.dispatchEvent(new CustomEvent(FASCICULO_STATUS_CHANGED_EVENT)));
    expect(within(cardOf('La Yuca')).getByText(/Guardado para usar sin internet/)).toBeInTheDocument();
  });
});
