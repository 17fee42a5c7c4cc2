import { useStore } from 'zustand';
import { authStore, getDisplayName } from '../../data/auth-store';

export function useDisplayName(): string {
  const mode = useStore(authStore, (s) => s.mode);
  const user = useStore(authStore, (s) => s.user);
  return getDisplayName(user, mode);
}
