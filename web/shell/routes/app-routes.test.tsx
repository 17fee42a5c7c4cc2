import { act, render, screen } from '@testing-library/react';
import { MemoryRouter, useLocation, useParams, useSearchParams } from '../../shared/routing/router';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { fasciculosAccessibilityStore } from '../../data/accessibility-store';
import { authStore } from '../../data/auth-store';
import { connectivityStore } from '../../data/connectivity';
import { AppRouteTable, AppRoutes, bookletScreen, prepareScreen } from './app-routes';

// The settings store without the database behind it.
vi.mock('../../data/accessibility-store', async () => ({
  ACCESSIBILITY_DEFAULTS: { fontSize: 18 },
  fasciculosAccessibilityStore: (await import('zustand')).create(() => ({ contrastTheme: 'normal', fontSize: 18 })),
}));
// Every screen is replaced by a marker naming itself and what it read from the router.
vi.mock('../login/login-screen', () => ({ LoginScreen: marker('LoginScreen') }));
vi.mock('../library/library-home-screen', () => ({ LibraryHomeScreen: marker('LibraryHomeScreen') }));
vi.mock('../downloads/downloads-screen', () => ({ DownloadsScreen: marker('DownloadsScreen') }));
vi.mock('../settings/settings-screen', () => ({ SettingsScreen: marker('SettingsScreen') }));
vi.mock('../help/help-screen', () => ({ HelpScreen: marker('HelpScreen') }));
vi.mock('../help/privacy-policy-screen', () => ({ PrivacyPolicyScreen: marker('PrivacyPolicyScreen') }));
vi.mock('../../book/screens/book-details-screen', () => ({ BookDetailsScreen: marker('BookDetailsScreen') }));
vi.mock('../../book/screens/book-reader-screen', () => ({ BookReaderScreen: marker('BookReaderScreen') }));
vi.mock('../../book/screens/book-glossary-screen', () => ({ BookGlossaryScreen: marker('BookGlossaryScreen') }));
vi.mock('../../book/screens/book-activities-screen', () => ({ BookActivitiesScreen: marker('BookActivitiesScreen') }));
const { prepareFasciculo, lastRead, prepareFirstPage } = vi.hoisted(() => ({
  prepareFasciculo: vi.fn(),
  lastRead: vi.fn(),
  prepareFirstPage: vi.fn(),
}));
vi.mock('../../booklet/overview/use-loaded-fasciculo', () => ({ prepareFasciculo, lastRead }));
// Called as a booklet screen is taken from its script.
const screenScripts = vi.hoisted(() => vi.fn());
vi.mock('../../booklet/screens/fasciculo-screen', () => ({
  get FasciculoScreen() {
    screenScripts('FasciculoScreen');
    return marker('FasciculoScreen');
  },
}));
vi.mock('../../booklet/screens/fasciculo-activity-screen', () => ({
  get FasciculoActivityScreen() {
    screenScripts('FasciculoActivityScreen');
    return marker('FasciculoActivityScreen');
  },
  prepareFirstPage,
}));

function marker(name: string) {
  return function Marker() {
    const params = useParams();
    const [query] = useSearchParams();
    const { pathname } = useLocation();
    return (
      <p data-testid="screen" data-path={pathname}>
        {name} {JSON.stringify(params)} {query.toString()}
      </p>
    );
  };
}

function deferred<T = void>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((res) => (resolve = res));
  return { promise, resolve };
}

function renderAt(path: string) {
  return render(
    <MemoryRouter initialEntries={[path]}>
      <AppRouteTable />
    </MemoryRouter>,
  );
}

const shown = () => screen.queryByTestId('screen')?.textContent ?? null;
// Screens load on first use, so they appear a moment later.
const shownSoon = async () => (await screen.findByTestId('screen')).textContent;
const inLayout = () => screen.queryByRole('navigation', { name: 'Principal' }) !== null;

beforeEach(() => {
  localStorage.clear();
  connectivityStore.setState({ online: true, checking: false });
  authStore.setState({ hydrated: true, mode: 'guest', user: null });
  fasciculosAccessibilityStore.setState({ contrastTheme: 'normal' });
});

describe('route table', () => {
  it.each([
    ['/', 'LibraryHomeScreen {}', true, true, true],
    ['/descargas', 'DownloadsScreen {}', true, true, true],
    ['/DESCARGAS', 'DownloadsScreen {}', true, true, true],
    ['/descargas/', 'DownloadsScreen {}', true, true, true],
    ['/ajustes', 'SettingsScreen {}', true, true, true],
    ['/privacidad', 'PrivacyPolicyScreen {}', true, true, true],
    ['/ayuda', 'HelpScreen {}', true, true, true],
    ['/libros/la-yuca', 'BookDetailsScreen {"bookSlug":"la-yuca"}', true, true, true],
    ['/leer/la-yuca?resume=last', 'BookReaderScreen {"bookSlug":"la-yuca"} resume=last', false, false, false],
    ['/leer/la-yuca/glosario', 'BookGlossaryScreen {"bookSlug":"la-yuca"}', false, false, false],
    ['/leer/la-yuca/actividades', 'BookActivitiesScreen {"bookSlug":"la-yuca"}', false, false, false],
    ['/leer/la-yuca/actividades/3', 'BookActivitiesScreen {"bookSlug":"la-yuca","actId":"3"}', false, false, false],
    ['/fasciculo/lengua-espanola', 'FasciculoScreen {"slug":"lengua-espanola"}', false, true, true],
    ['/fasciculo/lengua-espanola/lectura-1', 'FasciculoActivityScreen {"slug":"lengua-espanola","actividadSlug":"lectura-1"}', false, true, false],
    ['/fasciculo/caf%C3%A9', 'FasciculoScreen {"slug":"café"}', false, true, true],
    ['/login', 'LoginScreen {}', false, true, true],
    ['/nada', 'LibraryHomeScreen {}', true, true, true],
    ['/libros/', 'LibraryHomeScreen {}', true, true, true],
  ])('%s shows %s (inside the layout: %s, in the contrast of Ajustes: %s, in its letter size: %s)', async (path, expected, layout, themed, letters) => {
    fasciculosAccessibilityStore.setState({ contrastTheme: 'amarillo', fontSize: 27 });
    renderAt(path);
    expect((await shownSoon())?.trim()).toBe(expected);
    expect(inLayout()).toBe(layout);
    // The picture-book reader keeps its own levels.
    expect(screen.getByTestId('screen').closest('[data-contrast]')?.getAttribute('data-contrast') ?? null).toBe(themed ? 'amarillo' : null);
    // A booklet's page sizes its own letters.
    const scale = (screen.getByTestId('screen').closest('.app-letters') as HTMLElement | null)?.style.getPropertyValue('--app-scale');
    expect(scale ?? null).toBe(letters ? '1.5' : null);
  });

  it('"Normal" sets no contrast over the screens: the level the book reader left on the document shows', async () => {
    fasciculosAccessibilityStore.setState({ contrastTheme: 'normal' });
    renderAt('/');
    await shownSoon();
    expect(screen.getByTestId('screen').closest('[data-contrast]')).toBeNull();
  });
});

describe('access guard', () => {
  it.each([
    { hydrated: false, mode: null, path: '/descargas', expected: null },
    { hydrated: false, mode: 'guest', path: '/descargas', expected: null },
    { hydrated: true, mode: null, path: '/descargas', expected: 'LoginScreen {}' },
    { hydrated: true, mode: 'guest', path: '/descargas', expected: 'DownloadsScreen {}' },
    { hydrated: true, mode: 'user', path: '/leer/x', expected: 'BookReaderScreen {"bookSlug":"x"}' },
    { hydrated: false, mode: null, path: '/login', expected: 'LoginScreen {}' },
    { hydrated: true, mode: 'user', path: '/login', expected: 'LoginScreen {}' },
  ] as const)('hydrated $hydrated, mode $mode, at $path', async ({ hydrated, mode, path, expected }) => {
    authStore.setState({ hydrated, mode });
    renderAt(path);
    expect(expected === null ? shown() : (await shownSoon())?.trim()).toBe(expected);
    if (expected === null) expect(inLayout()).toBe(false);
  });

  it('follows the store: hydration opens the screen, logout sends to the login', async () => {
    authStore.setState({ hydrated: false, mode: null });
    renderAt('/descargas');
    expect(shown()).toBeNull();
    act(() => authStore.setState({ hydrated: true, mode: 'guest' }));
    expect((await shownSoon())?.trim()).toBe('DownloadsScreen {}');
    act(() => authStore.setState({ mode: null }));
    expect((await shownSoon())?.trim()).toBe('LoginScreen {}');
  });
});

describe('fragment router', () => {
  it.each([
    ['#/nada', '#/', 'LibraryHomeScreen {}'],
    ['#/descargas', '#/descargas', 'DownloadsScreen {}'],
    ['', '', 'LibraryHomeScreen {}'],
  ])('%s ends at %s without an extra history step', async (start, end, expected) => {
    window.history.replaceState(null, '', `/${start}`);
    const steps = window.history.length;
    render(<AppRoutes />);
    expect((await shownSoon())?.trim()).toBe(expected);
    expect(window.location.hash).toBe(end);
    expect(window.history.length).toBe(steps);
  });

  it('sends an unsigned visitor to the login by replacing the entry', () => {
    authStore.setState({ hydrated: true, mode: null });
    window.history.replaceState(null, '', '/#/ajustes');
    const steps = window.history.length;
    render(<AppRoutes />);
    expect(window.location.hash).toBe('#/login');
    expect(window.history.length).toBe(steps);
  });
});

describe('booklet screens load their booklet with the change of address', () => {
  it.each([
    ['/fasciculo/lengua', { screen: 'overview', slug: 'lengua' }],
    ['/fasciculo/lengua/', { screen: 'overview', slug: 'lengua' }],
    ['/FASCICULO/lengua/lectura-1', { screen: 'activity', slug: 'lengua', activity: 'lectura-1' }],
    ['/fasciculo/caf%C3%A9/lectura-1/', { screen: 'activity', slug: 'café', activity: 'lectura-1' }],
    ['/fasciculo/%E0%A4%A', { screen: 'overview', slug: '%E0%A4%A' }],
    ['/fasciculo/', null],
    ['/fasciculo/a/b/c', null],
    ['/libros/lengua', null],
  ])('%s is %j', (path, expected) => {
    expect(bookletScreen(path)).toEqual(expected);
  });

  const at = (pathname: string) => ({ pathname, search: '', hash: '' });

  it.each([
    ['/', '/fasciculo/lengua/lectura-1', 'lengua', 'lectura-1'],
    ['/', '/fasciculo/lengua', 'lengua', null],
    ['/fasciculo/lengua', '/fasciculo/lengua/lectura-1', 'lengua', 'lectura-1'],
    ['/fasciculo/lengua/lectura-1', '/fasciculo/lengua', 'lengua', null],
    ['/fasciculo/lengua/lectura-1', '/fasciculo/mates/suma', 'mates', 'suma'],
    // The activity screen stays, with its booklet, from one activity to the
    // next: only the next one's first page is prepared, from the booklet read.
    ['/fasciculo/lengua/lectura-1', '/fasciculo/lengua/lectura-2', null, 'lectura-2'],
    ['/fasciculo/lengua/lectura-1', '/fasciculo/lengua/lectura-1', null, null],
    ['/fasciculo/lengua', '/fasciculo/lengua', null, null],
    ['/', '/descargas', null, null],
  ])('from %s to %s reads %s and prepares the first page of %s', async (from, to, slug, activity) => {
    const load = { state: 'ready', fasciculo: { slug } };
    prepareFasciculo.mockReset().mockResolvedValue(load);
    const shown = { state: 'ready', fasciculo: { slug: 'lengua' } };
    lastRead.mockReset().mockReturnValue(shown);
    prepareFirstPage.mockReset().mockResolvedValue(undefined);
    const work = prepareScreen(at(to), at(from));
    if (slug === null && activity === null) {
      expect(work).toBeUndefined();
      return;
    }
    await work;
    if (slug === null) expect(prepareFasciculo).not.toHaveBeenCalled();
    else expect(prepareFasciculo).toHaveBeenCalledWith(slug);
    if (activity === null) expect(prepareFirstPage).not.toHaveBeenCalled();
    else expect(prepareFirstPage).toHaveBeenCalledWith(slug === null ? shown : load, activity);
  });

  it.each([
    ['/fasciculo/lengua', 'FasciculoScreen'],
    ['/fasciculo/lengua/lectura-1', 'FasciculoActivityScreen'],
  ])('%s: the script of %s loads with the change of address', async (path, name) => {
    // A route table whose screens have not loaded yet.
    vi.resetModules();
    const fresh = await import('./app-routes');
    screenScripts.mockReset();
    prepareFasciculo.mockReset().mockResolvedValue({ state: 'ready' });
    prepareFirstPage.mockReset().mockResolvedValue(undefined);
    await fresh.prepareScreen(at(path), at('/'));
    expect(screenScripts.mock.calls).toEqual([[name]]);
  });

  it('an activity\'s opening waits for its booklet and then its first page\'s scripts', async () => {
    const scripts = deferred();
    const booklet = deferred<unknown>();
    prepareFasciculo.mockReset().mockReturnValue(booklet.promise);
    prepareFirstPage.mockReset().mockReturnValue(scripts.promise);
    let done = false;
    void prepareScreen(at('/fasciculo/lengua/lectura-1'), at('/'))!.then(() => (done = true));
    await vi.waitFor(() => expect(prepareFasciculo).toHaveBeenCalled());
    expect(prepareFirstPage).not.toHaveBeenCalled();
    booklet.resolve({ state: 'ready' });
    await vi.waitFor(() => expect(prepareFirstPage).toHaveBeenCalled());
    expect(done).toBe(false);
    scripts.resolve(undefined);
    await vi.waitFor(() => expect(done).toBe(true));
  });
});
