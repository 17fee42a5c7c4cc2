import { lazy, Suspense, useState, type ComponentType } from 'react';
import { HashRouter, matchPath, Navigate, Route, Routes, type Location } from '../../shared/routing/router';
import type { FasciculoLoad } from '../../booklet/overview/use-loaded-fasciculo';
import { LoadingStatus } from '../../shared/widgets/loading-status';
import { startupMark } from '../diagnostics/startup-marks';
import { AccessGuard } from './access-guard';
import { AppContrast } from './app-contrast';
import { RouteFocus } from './route-focus';

// Every screen loads on first use, each from its own script, so the first
// screen (the login or the library home) starts with only its own. A script
// that fails to load throws to the application's error boundary. `preload`
// starts the load ahead (once); a screen whose script is in renders at once.
export function lazyScreen<K extends string, M extends Record<K, ComponentType>>(load: () => Promise<M>, name: K) {
  let loaded: ComponentType | null = null;
  let pending: Promise<M> | null = null;
  const preload = () => {
    if (!pending) {
      startupMark(`script-requested-${name}`);
      pending = load().then((module) => {
        startupMark(`script-loaded-${name}`);
        loaded = module[name];
        return module;
      });
    }
    return pending;
  };
  const Lazy = lazy(async (): Promise<{ default: ComponentType }> => ({ default: (await preload())[name] }));
  function LazyScreen() {
    // Chosen once per mount: a change of component would mount the screen anew.
    const [Loaded] = useState(() => loaded);
    return <Suspense fallback={<ScreenLoading />}>{Loaded ? <Loaded /> : <Lazy />}</Suspense>;
  }
  return Object.assign(LazyScreen, { preload });
}

/** Shown while a screen's script loads. */
export function ScreenLoading() {
  return <LoadingStatus className="min-h-[50vh] flex-1" />;
}

// The side menu and top bar come with the first screen that has them, so the
// login does not wait for them.
const MainLayout = lazyScreen(() => import('../layout/main-layout'), 'MainLayout');
const LoginScreen = lazyScreen(() => import('../login/login-screen'), 'LoginScreen');
const LibraryHomeScreen = lazyScreen(() => import('../library/library-home-screen'), 'LibraryHomeScreen');
const BookActivitiesScreen = lazyScreen(() => import('../../book/screens/book-activities-screen'), 'BookActivitiesScreen');
const BookDetailsScreen = lazyScreen(() => import('../../book/screens/book-details-screen'), 'BookDetailsScreen');
const BookGlossaryScreen = lazyScreen(() => import('../../book/screens/book-glossary-screen'), 'BookGlossaryScreen');
const BookReaderScreen = lazyScreen(() => import('../../book/screens/book-reader-screen'), 'BookReaderScreen');
const FasciculoActivityScreen = lazyScreen(
  () => import('../../booklet/screens/fasciculo-activity-screen'),
  'FasciculoActivityScreen',
);
const FasciculoScreen = lazyScreen(() => import('../../booklet/screens/fasciculo-screen'), 'FasciculoScreen');
const DownloadsScreen = lazyScreen(() => import('../downloads/downloads-screen'), 'DownloadsScreen');
const HelpScreen = lazyScreen(() => import('../help/help-screen'), 'HelpScreen');
const PrivacyPolicyScreen = lazyScreen(() => import('../help/privacy-policy-screen'), 'PrivacyPolicyScreen');
const SettingsScreen = lazyScreen(() => import('../settings/settings-screen'), 'SettingsScreen');

const BOOKLET_PATH = '/fasciculo/:slug';
const BOOKLET_ACTIVITY_PATH = '/fasciculo/:slug/:actividadSlug';

/** The route table without its router, so tests can give it one. */
export function AppRouteTable() {
  return (
    <Routes>
      <Route element={<AppContrast />}>
        <Route path="login" element={<LoginScreen />} />
      </Route>
      <Route element={<AccessGuard />}>
        <Route element={<AppContrast />}>
          <Route element={<MainLayout />}>
            <Route index element={<LibraryHomeScreen />} />
            <Route path="descargas" element={<DownloadsScreen />} />
            <Route path="ajustes" element={<SettingsScreen />} />
            <Route path="privacidad" element={<PrivacyPolicyScreen />} />
            <Route path="ayuda" element={<HelpScreen />} />
            <Route path="libros/:bookSlug" element={<BookDetailsScreen />} />
          </Route>
          <Route path={BOOKLET_PATH} element={<FasciculoScreen />} />
        </Route>
        {/* A booklet's page sizes its own letters. */}
        <Route element={<AppContrast letters={false} />}>
          <Route path={BOOKLET_ACTIVITY_PATH} element={<FasciculoActivityScreen />} />
        </Route>
        {/* The picture-book reader keeps its own levels. */}
        <Route path="leer/:bookSlug" element={<BookReaderScreen />} />
        <Route path="leer/:bookSlug/glosario" element={<BookGlossaryScreen />} />
        <Route path="leer/:bookSlug/actividades" element={<BookActivitiesScreen />} />
        <Route path="leer/:bookSlug/actividades/:actId" element={<BookActivitiesScreen />} />
      </Route>
      <Route path="*" element={<Navigate to="/" replace />} />
    </Routes>
  );
}

/** The booklet screen at `pathname` ("/fasciculo/:slug" or its activity) and its booklet, as the route table reads them. */
export function bookletScreen(
  pathname: string,
): { screen: 'overview'; slug: string } | { screen: 'activity'; slug: string; activity: string } | null {
  const activity = matchPath(BOOKLET_ACTIVITY_PATH, pathname);
  if (activity) return { screen: 'activity', slug: activity.slug, activity: activity.actividadSlug };
  const overview = matchPath(BOOKLET_PATH, pathname);
  return overview ? { screen: 'overview', slug: overview.slug } : null;
}

/**
 * A booklet screen opens whole when its booklet and its screen's script load
 * quickly: both start with the change of address, while the screen on view
 * stays. An activity's opening also loads, once the booklet is in, its first
 * page's block scripts. Moving within the booklet's activities keeps the
 * screen and its booklet: only the next first page's scripts load.
 */
export function prepareScreen(next: Location, current: Location): Promise<unknown> | undefined {
  const target = bookletScreen(next.pathname);
  if (!target) return undefined;
  const now = bookletScreen(current.pathname);
  const booklets = () => import('../../booklet/overview/use-loaded-fasciculo');
  if (now?.screen === target.screen && now.slug === target.slug) {
    if (target.screen !== 'activity' || now.screen !== 'activity' || now.activity === target.activity) return undefined;
    return firstPageScripts(booklets().then((m) => m.lastRead(target.slug)), target.activity);
  }
  const read = booklets().then((m) => m.prepareFasciculo(target.slug));
  return target.screen === 'overview'
    ? Promise.all([read, FasciculoScreen.preload()])
    : firstPageScripts(read, target.activity);
}

// The activity screen's script and, once the booklet is in, its first page's block scripts.
function firstPageScripts(booklet: Promise<FasciculoLoad | null>, activity: string): Promise<void> {
  return Promise.all([booklet, FasciculoActivityScreen.preload()]).then(([load, screen]) =>
    screen.prepareFirstPage(load, activity),
  );
}

/** Routing by the URL fragment ("#/descargas"). */
export function AppRoutes() {
  return (
    <HashRouter prepare={prepareScreen}>
      <RouteFocus />
      <AppRouteTable />
    </HashRouter>
  );
}
