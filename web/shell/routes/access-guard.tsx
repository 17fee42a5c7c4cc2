import { Navigate, Outlet } from '../../shared/routing/router';
import { useStore } from 'zustand';
import { authStore } from '../../data/auth-store';

/** Nothing until the account store knows its mode; then the screen or the login. */
export function AccessGuard() {
  const hydrated = useStore(authStore, (s) => s.hydrated);
  const mode = useStore(authStore, (s) => s.mode);
  if (!hydrated) return null;
  if (mode) return <Outlet />;
  return <Navigate to="/login" replace />;
}
