import type { ShellIconName } from '../../assets/icons/shell-icon';

export const PRODUCT_NAME = 'Aulavera';
export const MENU_COLLAPSED_KEY = 'aul_menu_collapsed';

export interface NavItem {
  to: string;
  label: string;
  icon: ShellIconName;
}

export const NAV_ITEMS: readonly NavItem[] = [
  { to: '/', label: 'Biblioteca', icon: 'library' },
  { to: '/descargas', label: 'Descargas', icon: 'download' },
  { to: '/ajustes', label: 'Ajustes', icon: 'settings' },
  { to: '/ayuda', label: 'Ayuda', icon: 'help' },
];

export const ROUTE_TITLES: Readonly<Record<string, string>> = {
  '/': 'Biblioteca',
  '/descargas': 'Descargas',
  '/ajustes': 'Ajustes',
  '/privacidad': 'Política de privacidad',
  '/ayuda': 'Ayuda',
};

export function routeTitle(pathname: string): string {
  if (pathname.startsWith('/libros/')) return 'Detalles del libro';
  return ROUTE_TITLES[pathname] ?? PRODUCT_NAME;
}

/** The library entry is active only on "/", the others also below their path. */
export function isNavTargetActive(target: string, pathname: string): boolean {
  const path = pathname.toLowerCase();
  if (target === '/') return path === '/';
  return path === target || path.startsWith(`${target}/`);
}

/** Stored choice first; otherwise folded when the window is portrait. */
export function initialMenuCollapsed(): boolean {
  try {
    const stored = window.localStorage.getItem(MENU_COLLAPSED_KEY);
    if (stored !== null) return stored === '1';
  } catch {
    // Unreadable storage: fall back to the window's shape.
  }
  return window.innerWidth < window.innerHeight;
}

export function storeMenuCollapsed(collapsed: boolean): void {
  try {
    window.localStorage.setItem(MENU_COLLAPSED_KEY, collapsed ? '1' : '0');
  } catch {
    // Not remembered this time; the menu still folds.
  }
}
