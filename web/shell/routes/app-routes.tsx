import { HashRouter, Navigate, Route, Routes } from 'react-router';
import { BookActivitiesScreen } from '../../book/screens/book-activities-screen';
import { BookDetailsScreen } from '../../book/screens/book-details-screen';
import { BookGlossaryScreen } from '../../book/screens/book-glossary-screen';
import { BookReaderScreen } from '../../book/screens/book-reader-screen';
import { FasciculoActivityScreen } from '../../booklet/screens/fasciculo-activity-screen';
import { FasciculoScreen } from '../../booklet/screens/fasciculo-screen';
import { DownloadsScreen } from '../downloads/downloads-screen';
import { HelpScreen } from '../help/help-screen';
import { PrivacyPolicyScreen } from '../help/privacy-policy-screen';
import { MainLayout } from '../layout/main-layout';
import { LibraryHomeScreen } from '../library/library-home-screen';
import { LoginScreen } from '../login/login-screen';
import { SettingsScreen } from '../settings/settings-screen';
import { AccessGuard } from './access-guard';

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
        <Route path="/fasciculo/:slug" element={<FasciculoScreen />} />
        <Route path="/fasciculo/:slug/:actividadSlug" element={<FasciculoActivityScreen />} />
      </Route>
      <Route path="*" element={<Navigate to="/" replace />} />
    </Routes>
  );
}

/** Routing by the URL fragment ("#/descargas"). */
export function AppRoutes() {
  return (
    <HashRouter>
      <AppRouteTable />
    </HashRouter>
  );
}
