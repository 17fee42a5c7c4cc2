import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import {
  MemoryRouter,
  PREPARE_WAIT_MS,
  Route,
  Routes,
  useLocation,
  useNavigate,
  type Location,
  type NavigateFunction,
  type PrepareRoute,
} from '../../shared/routing/router';
import { afterEach, beforeEach, describe, expect, it, vi, type Mock } from 'vitest';
import type { FasciculoActivity, FasciculoContent } from '../../data/document-types';
import { lazyBlock } from '../../blocks/lazy-block';
import type { BlockComponent } from '../../blocks/shared/block-types';
import type { ActivityPageViewProps } from '../activity/activity-page-view';

const { loadFasciculo, saveLastPage, resolveFasciculoMedia, loadAssetMap } = vi.hoisted(() => ({
  loadFasciculo: vi.fn(),
  saveLastPage: vi.fn(),
  resolveFasciculoMedia: vi.fn(),
  loadAssetMap: vi.fn(),
}));
vi.mock('../../data/documents', () => ({ loadFasciculo }));
vi.mock('../../data/media-lookup', () => ({ loadAssetMap }));
vi.mock('../../data/progress', () => ({ saveLastPage }));
vi.mock('../base/media-resolution', () => ({ resolveFasciculoMedia }));

// The page itself is tested on its own; here it shows what it was given.
const seen = vi.hoisted(() => ({ props: null as ActivityPageViewProps | null }));
vi.mock('../activity/activity-page-view', () => ({
  ActivityPageView: (props: ActivityPageViewProps) => {
    seen.props = props;
    return (
      <section aria-label="actividad">
        <h2>{props.activity.title}</h2>
        {props.nextActivitySlug && <button onClick={() => props.onNavigate(props.nextActivitySlug!)}>Siguiente</button>}
      </section>
    );
  },
}));

// Block types whose scripts each test loads, fails or holds by hand.
const blockTable = vi.hoisted(() => ({}) as Record<string, unknown>);
vi.mock('../../blocks/registry', () => ({ blockRegistry: () => blockTable }));

import { prepareScreen } from '../../shell/routes/app-routes';
import { prepareFasciculo } from '../overview/use-loaded-fasciculo';
import { FasciculoActivityScreen } from './fasciculo-activity-screen';

const act_ = (slug: string) => ({ slug, title: `T ${slug}`, pages: [] }) as unknown as FasciculoActivity;
const BOOKLET = {
  slug: 'lengua-espanola',
  title: 'Lengua',
  activities: [],
  sequences: [
    { id: '0', number: 0, title: 'Portada', activities: [act_('portada')] },
    { id: '1', number: 1, title: 'Secuencia 1: Las vocales', color: '#2F7D38', activities: [act_('las-vocales'), act_('ordena')] },
    { id: '2', number: 2, title: 'Secuencia 2', activities: [act_('cuento')] },
  ],
} as unknown as FasciculoContent;

function Where() {
  return <p data-testid="where">{useLocation().pathname}</p>;
}

function open(path: string) {
  render(
    <MemoryRouter initialEntries={[path]}>
      <Navigator />
      <Routes>
        <Route path="/fasciculo/:slug/:actividadSlug" element={<><FasciculoActivityScreen /><Where /></>} />
        <Route path="*" element={<Where />} />
      </Routes>
    </MemoryRouter>,
  );
}

const props = () => seen.props!;

const ASSETS = { size: 0, resolve: (address: string) => address, resolveAssetUrl: (address: string) => address };

beforeEach(() => {
  seen.props = null;
  loadFasciculo.mockReset().mockResolvedValue(BOOKLET);
  resolveFasciculoMedia.mockReset().mockImplementation(async (record: FasciculoContent) => record);
  loadAssetMap.mockReset().mockResolvedValue(ASSETS);
  saveLastPage.mockReset().mockResolvedValue(undefined);
});

describe('booklet activity screen', () => {
  it('shows the loading state, then the activity with its neighbours, sequence and list, and records the opening', async () => {
    open('/fasciculo/lengua-espanola/ordena');
    expect(screen.getByText('Cargando fascículo…')).toBeInTheDocument();
    expect(await screen.findByRole('heading', { name: 'T ordena' })).toBeInTheDocument();
    expect(loadFasciculo).toHaveBeenCalledWith('lengua-espanola');
    // The assets table is read beside the booklet's row, not after it.
    expect(loadAssetMap).toHaveBeenCalledTimes(1);
    expect(resolveFasciculoMedia).toHaveBeenCalledWith(BOOKLET, loadAssetMap.mock.results[0].value);
    expect(props()).toMatchObject({
      fasciculoSlug: 'lengua-espanola',
      prevActivitySlug: 'las-vocales',
      nextActivitySlug: 'cuento',
      totalActivities: 4,
      sequenceColor: '#2F7D38',
      sequenceTitle: 'Secuencia 1: Las vocales',
      sequences: BOOKLET.sequences,
    });
    expect(props().allActivities.map((a) => a.slug)).toEqual(['portada', 'las-vocales', 'ordena', 'cuento']);
    await waitFor(() => expect(saveLastPage).toHaveBeenCalledWith({ fasciculoSlug: 'lengua-espanola', actividadSlug: 'ordena', page: 0 }));
  });

  it('the page gets the record with its media made local', async () => {
    const local = { ...BOOKLET, sequences: [{ ...BOOKLET.sequences[1], activities: [{ ...act_('las-vocales'), title: 'Local' }] }] };
    resolveFasciculoMedia.mockResolvedValue(local);
    open('/fasciculo/lengua-espanola/las-vocales');
    expect(await screen.findByRole('heading', { name: 'Local' })).toBeInTheDocument();
  });

  it.each([
    ['portada', null, 'las-vocales', undefined, 'Portada'],
    ['cuento', 'ordena', null, undefined, 'Secuencia 2'],
  ])('%s opens with neighbours %s / %s and colour %s', async (slug, prev, next, color, title) => {
    open(`/fasciculo/lengua-espanola/${slug}`);
    await screen.findByRole('region', { name: 'actividad' });
    expect(props()).toMatchObject({ prevActivitySlug: prev, nextActivitySlug: next, sequenceTitle: title });
    expect(props().sequenceColor).toBe(color);
  });

  it('moving to the next activity records it again without loading the booklet again', async () => {
    open('/fasciculo/lengua-espanola/las-vocales');
    fireEvent.click(await screen.findByRole('button', { name: 'Siguiente' }));
    expect(screen.getByTestId('where')).toHaveTextContent('/fasciculo/lengua-espanola/ordena');
    expect(await screen.findByRole('heading', { name: 'T ordena' })).toBeInTheDocument();
    await waitFor(() => expect(saveLastPage).toHaveBeenCalledTimes(2));
    expect(saveLastPage).toHaveBeenLastCalledWith({ fasciculoSlug: 'lengua-espanola', actividadSlug: 'ordena', page: 0 });
    expect(loadFasciculo).toHaveBeenCalledTimes(1);
  });

  it('an activity the booklet lacks is reported and leaves no place to go back to; the booklet\'s own is recorded after it', async () => {
    open('/fasciculo/lengua-espanola/no-existe');
    expect(await screen.findByRole('heading', { name: 'Actividad no encontrada' })).toBeInTheDocument();
    expect(screen.getByText('La actividad «no-existe» no existe en este fascículo.')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Volver al fascículo' })).toHaveAttribute('href', '/fasciculo/lengua-espanola');
    // The effects of the failure screen's commit have run.
    await act(async () => {});
    expect(saveLastPage).not.toHaveBeenCalled();

    act(() => navigate('/fasciculo/lengua-espanola/ordena'));
    expect(await screen.findByRole('heading', { name: 'T ordena' })).toBeInTheDocument();
    await waitFor(() => expect(saveLastPage).toHaveBeenCalledOnce());
    expect(saveLastPage).toHaveBeenCalledWith({ fasciculoSlug: 'lengua-espanola', actividadSlug: 'ordena', page: 0 });
  });

  it.each([
    [new Error('Fascículo no descargado: lengua-espanola'), 'Fascículo no descargado: lengua-espanola'],
    ['HTTP 404 Not Found fetching http://h/api/fasciculos/lengua-espanola/', 'Este contenido no está en el servidor. Intenta de nuevo más tarde.'],
    ['sin forma', 'Algo no salió bien. Intenta de nuevo.'],
  ])('a failed load (%s) says so, leads to the downloads, and records nothing', async (failure, message) => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    loadFasciculo.mockRejectedValue(failure);
    open('/fasciculo/lengua-espanola/las-vocales');
    expect(await screen.findByRole('heading', { name: 'No se pudo abrir el fascículo' })).toBeInTheDocument();
    expect(screen.getByRole('alert')).toHaveTextContent(message);
    expect(screen.getByRole('link', { name: 'Ir a Descargas' })).toHaveAttribute('href', '/descargas');
    expect(saveLastPage).not.toHaveBeenCalled();
    expect(logged).toHaveBeenCalledWith('[fasciculo] load failed:', failure instanceof Error ? failure.message : failure);
    logged.mockRestore();
  });

  it('a failed record of the opening shows nothing', async () => {
    saveLastPage.mockRejectedValue(new Error('database locked'));
    open('/fasciculo/lengua-espanola/las-vocales');
    await screen.findByRole('region', { name: 'actividad' });
    await act(async () => {});
    expect(screen.queryByRole('alert')).toBeNull();
    expect(screen.getByRole('heading', { name: 'T las-vocales' })).toBeInTheDocument();
  });
});

// Every text the document held at any moment, so a status that came and went is seen.
function textsSeen(): string[] {
  const seen: string[] = [];
  const observer = new MutationObserver(() => seen.push(document.body.textContent ?? ''));
  observer.observe(document.body, { childList: true, subtree: true, characterData: true });
  return seen;
}

let navigate: NavigateFunction;
function Navigator() {
  navigate = useNavigate();
  return null;
}

function renderFromHome(prepare: PrepareRoute) {
  render(
    <MemoryRouter initialEntries={['/']} prepare={prepare}>
      <Navigator />
      <Routes>
        <Route path="/" element={<h1>Inicio</h1>} />
        <Route path="/fasciculo/:slug/:actividadSlug" element={<FasciculoActivityScreen />} />
      </Routes>
    </MemoryRouter>,
  );
}

// The router's longest wait runs on a fake clock, so it ends only when a
// test says and a busy machine cannot make a quick load look slow; the rest
// of the work is awaited on the real one.
const realTimeout = globalThis.setTimeout;
function useRouterClock() {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
  });
  afterEach(() => {
    vi.useRealTimers();
  });
}
async function until(check: () => boolean) {
  const end = Date.now() + 5000;
  while (!check()) {
    if (Date.now() > end) throw new Error('the condition never held');
    await act(() => new Promise<void>((resolve) => realTimeout(resolve, 2)));
  }
}
const heading = (name: string) => screen.queryByRole('heading', { name });

describe('opening from another screen', () => {
  useRouterClock();
  const openFromHome = () =>
    renderFromHome((next: Location) =>
      next.pathname.startsWith('/fasciculo/') ? prepareFasciculo(next.pathname.split('/')[2]) : undefined,
    );

  it('a booklet that loads while the screen on view stays opens whole, read once', async () => {
    openFromHome();
    const seen = textsSeen();
    act(() => navigate('/fasciculo/lengua-espanola/ordena'));
    expect(heading('Inicio')).toBeInTheDocument();
    await until(() => heading('T ordena') !== null);
    expect(seen.some((text) => text.includes('Cargando fascículo…'))).toBe(false);
    expect(loadFasciculo).toHaveBeenCalledTimes(1);
    expect(loadAssetMap).toHaveBeenCalledTimes(1);
    await until(() => saveLastPage.mock.calls.length === 1);
  });

  it('every opening reads the booklet and its downloaded media again', async () => {
    openFromHome();
    act(() => navigate('/fasciculo/lengua-espanola/ordena'));
    await until(() => heading('T ordena') !== null);
    act(() => navigate('/'));
    await until(() => heading('Inicio') !== null);
    const local = { ...BOOKLET, sequences: [{ ...BOOKLET.sequences[1], activities: [{ ...act_('ordena'), title: 'Descargada' }] }] };
    resolveFasciculoMedia.mockResolvedValue(local);
    act(() => navigate('/fasciculo/lengua-espanola/ordena'));
    await until(() => heading('Descargada') !== null);
    expect(loadFasciculo).toHaveBeenCalledTimes(2);
    expect(loadAssetMap).toHaveBeenCalledTimes(2);
  });

  it('moving to another booklet\'s activity keeps the screen and shows the new booklet whole', async () => {
    openFromHome();
    act(() => navigate('/fasciculo/lengua-espanola/ordena'));
    await until(() => heading('T ordena') !== null);
    const other = { ...BOOKLET, slug: 'otro', sequences: [{ ...BOOKLET.sequences[2], activities: [act_('final')] }] };
    loadFasciculo.mockResolvedValue(other);
    const seen = textsSeen();
    act(() => navigate('/fasciculo/otro/final'));
    await until(() => heading('T final') !== null);
    expect(seen.some((text) => text.includes('Cargando fascículo…'))).toBe(false);
    expect(loadFasciculo).toHaveBeenLastCalledWith('otro');
    expect(loadFasciculo).toHaveBeenCalledTimes(2);
  });

  it('a slow booklet shows its loading status meanwhile, and is read once', async () => {
    let release: (record: FasciculoContent) => void = () => {};
    loadFasciculo.mockReturnValue(new Promise((resolve) => (release = resolve)));
    openFromHome();
    act(() => navigate('/fasciculo/lengua-espanola/ordena'));
    await until(() => loadFasciculo.mock.calls.length === 1);
    act(() => vi.advanceTimersByTime(PREPARE_WAIT_MS - 1));
    expect(heading('Inicio')).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(1));
    await until(() => screen.queryByText('Cargando fascículo…') !== null);
    await act(async () => release(BOOKLET));
    await until(() => heading('T ordena') !== null);
    expect(loadFasciculo).toHaveBeenCalledTimes(1);
  });

  it('a failed load settles as the failure screen', async () => {
    loadFasciculo.mockRejectedValue(new Error('Fascículo no descargado: lengua-espanola'));
    openFromHome();
    act(() => navigate('/fasciculo/lengua-espanola/ordena'));
    await until(() => heading('No se pudo abrir el fascículo') !== null);
    expect(screen.getByRole('alert')).toHaveTextContent('Fascículo no descargado: lengua-espanola');
    expect(loadFasciculo).toHaveBeenCalledTimes(1);
  });
});

describe('a first opening loads the first page\'s block scripts while the screen on view stays', () => {
  function deferred() {
    let resolve!: (module: Record<string, BlockComponent>) => void;
    let reject!: (error: unknown) => void;
    const promise = new Promise<Record<string, BlockComponent>>((res, rej) => {
      resolve = res;
      reject = rej;
    });
    return { promise, resolve, reject };
  }

  // Fresh types and a fresh record each time: a script's load is kept for the session.
  let scripts: Record<'text' | 'section' | 'heading', ReturnType<typeof deferred>>;
  let loads: Record<'text' | 'section' | 'heading', Mock<() => Promise<Record<string, BlockComponent>>>>;
  useRouterClock();
  beforeEach(() => {
    scripts = { text: deferred(), section: deferred(), heading: deferred() };
    loads = {
      text: vi.fn(() => scripts.text.promise),
      section: vi.fn(() => scripts.section.promise),
      heading: vi.fn(() => scripts.heading.promise),
    };
    for (const type of ['text', 'section', 'heading'] as const) blockTable[type] = lazyBlock(loads[type], 'Block');
    const pages = [{ content: [{ type: 'text' }] }, { content: [{ type: 'section' }] }];
    const next = [{ content: [{ type: 'heading' }] }];
    loadFasciculo.mockResolvedValue({
      ...BOOKLET,
      sequences: [{ ...BOOKLET.sequences[1], activities: [{ ...act_('ordena'), pages }, { ...act_('cuento'), pages: next }] }],
    });
  });
  function openFromHome() {
    renderFromHome(prepareScreen);
    const seen = textsSeen();
    act(() => navigate('/fasciculo/lengua-espanola/ordena'));
    return seen;
  }

  const home = () => heading('Inicio');
  const activity = () => heading('T ordena');
  const Block: BlockComponent = () => <p>bloque</p>;

  it('starts them once the booklet is in and opens whole when they load within the wait; the other pages\' follow', async () => {
    const seen = openFromHome();
    await until(() => loads.text.mock.calls.length === 1);
    expect(loadFasciculo).toHaveBeenCalledTimes(1);
    // Only the page shown first holds the screen; the others load once it is drawn.
    expect(loads.section).not.toHaveBeenCalled();
    expect(home()).toBeInTheDocument();
    scripts.text.resolve({ Block });
    await until(() => activity() !== null);
    expect(seen.some((text) => text.includes('Cargando'))).toBe(false);
    expect(loads.section).not.toHaveBeenCalled();
    // Once the first page has had its frame and the task after it.
    await until(() => {
      vi.advanceTimersByTime(1);
      return loads.section.mock.calls.length === 1;
    });
    expect(loadFasciculo).toHaveBeenCalledTimes(1);
  });

  it('a first page\'s script that fails to load does not hold the activity back', async () => {
    const seen = openFromHome();
    await until(() => loads.text.mock.calls.length === 1);
    scripts.text.reject(new TypeError('Importing a module script failed.'));
    await until(() => activity() !== null);
    expect(seen.some((text) => text.includes('Cargando'))).toBe(false);
  });

  it('past the longest wait shows the loading status until the scripts are in', async () => {
    openFromHome();
    await until(() => loads.text.mock.calls.length === 1);
    act(() => vi.advanceTimersByTime(PREPARE_WAIT_MS - 1));
    expect(home()).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(1));
    await until(() => screen.queryByText('Cargando fascículo…') !== null);
    scripts.text.resolve({ Block });
    await until(() => activity() !== null);
    expect(loadFasciculo).toHaveBeenCalledTimes(1);
  });

  it('a move to the next activity keeps the one on view until the next first page\'s scripts are in, then shows it whole', async () => {
    openFromHome();
    await until(() => loads.text.mock.calls.length === 1);
    scripts.text.resolve({ Block });
    await until(() => activity() !== null);
    const seen = textsSeen();
    fireEvent.click(screen.getByRole('button', { name: 'Siguiente' }));
    await until(() => loads.heading.mock.calls.length === 1);
    expect(activity()).toBeInTheDocument();
    scripts.heading.resolve({ Block });
    await until(() => heading('T cuento') !== null);
    expect(seen.some((text) => text.includes('Cargando'))).toBe(false);
    expect(loadFasciculo).toHaveBeenCalledTimes(1);
  });
});
