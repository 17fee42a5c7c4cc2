import { lazy, Suspense, type ComponentType } from 'react';
import { HashRouter, matchPath, Navigate, Route, Routes, type Location } from '../../shared/routing/router';
import { LoadingStatus } from '../../shared/widgets/loading-status';
import { startupMark } from '../diagnostics/startup-marks';
import { AccessGuard } from './access-guard';
import { RouteFocus } from './route-focus';

// Every screen loads on first use, each from its own script, so the first
// screen (the login or the library home) starts with only its own. A script
// that fails to load throws to the application's error boundary.
export function lazyScreen<K extends string>(load: () => Promise<Record<K, ComponentType>>, name: K) {
  const Screen = lazy(async (): Promise<{ default: ComponentType }> => {
    startupMark(`script-requested-${name}`);
    const module = await load();
    startupMark(`script-loaded-${name}`);
    return { default: module[name] };
  });
  return function LazyScreen() {
    return (
      <Suspense fallback={<ScreenLoading />}>
        <Screen />
      </Suspense>
    );
  };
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
      <Route path="login" element={<LoginScreen />} />
      <Route element={<AccessGuard />}>
        <Route element={<MainLayout />}>
          <Route index element={<LibraryHomeScreen />} />
          <Route path="descargas" element={<DownloadsScreen />} />
          <Route path="ajustes" element={<SettingsScreen />} />
          <Route path="privacidad" element={<PrivacyPolicyScreen />} />
          <Route path="ayuda" element={<HelpScreen />} />
          <Route path="libros/:bookSlug" element={<BookDetailsScreen />} />
        </Route>
        <Route path="leer/:bookSlug" element={<BookReaderScreen />} />
        <Route path="leer/:bookSlug/glosario" element={<BookGlossaryScreen />} />
        <Route path="leer/:bookSlug/actividades" element={<BookActivitiesScreen />} />
        <Route path="leer/:bookSlug/actividades/:actId" element={<BookActivitiesScreen />} />
        <Route path={BOOKLET_PATH} element={<FasciculoScreen />} />
        <Route path={BOOKLET_ACTIVITY_PATH} element={<FasciculoActivityScreen />} />
      </Route>
      <Route path="*" element={<Navigate to="/" replace />} />
    </Routes>
  );
}

/** The booklet screen at `pathname` ("/fasciculo/:slug" or its activity) and its booklet, as the route table reads them. */
export function bookletScreen(pathname: string): { screen: 'overview' | 'activity'; slug: string } | null {
  const activity = matchPath(BOOKLET_ACTIVITY_PATH, pathname);
  if (activity) return { screen: 'activity', slug: activity.slug };
  const overview = matchPath(BOOKLET_PATH, pathname);
  return overview ? { screen: 'overview', slug: overview.slug } : null;
}

/**
 * A booklet screen opens whole when its booklet loads quickly: the load
 * starts with the change of address, while the screen on view stays. Moving
 * within the booklet's activities keeps the screen and its booklet.
 */
export function prepareScreen(next: Location, current: Location): Promise<unknown> | undefined {
  const target = bookletScreen(next.pathname);
  if (!target) return undefined;
  const now = bookletScreen(current.pathname);
  if (now?.screen === target.screen && now.slug === target.slug) return undefined;
  return import('../../booklet/overview/use-loaded-fasciculo').then((m) => m.prepareFasciculo(target.slug));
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
