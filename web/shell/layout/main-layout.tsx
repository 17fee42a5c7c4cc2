import { useState } from 'react';
import { Outlet, useLocation } from '../../shared/routing/router';
import { initialMenuCollapsed, routeTitle, storeMenuCollapsed } from './navigation';
import { SideMenu } from './side-menu';
import { TopBar } from './top-bar';

const TEXT_ONLY_ROUTES = new Set(['/privacidad']);

/** Side menu and top bar around the screens that do not fill the window. */
export function MainLayout() {
  const { pathname } = useLocation();
  // Read once per mount: moving between layout screens keeps the choice.
  const [collapsed, setCollapsed] = useState(initialMenuCollapsed);
  const toggle = () => {
    const next = !collapsed;
    storeMenuCollapsed(next);
    setCollapsed(next);
  };
  return (
    <div className="flex h-[calc(100dvh-env(safe-area-inset-top)-env(safe-area-inset-bottom))] overflow-hidden">
      <SideMenu collapsed={collapsed} />
      <main className="flex min-w-0 flex-1 flex-col overflow-hidden bg-blk-surface">
        <TopBar title={routeTitle(pathname)} menuCollapsed={collapsed} onToggleMenu={toggle} />
        {/* A screen of text alone (the privacy policy) has nothing else that takes
            the focus: the box itself does, so the keys can scroll it. It fills the
            clipping main area to its edges, so its ring is drawn inside it. */}
        <div
          className="focus-inside min-h-0 flex-1 overflow-y-auto"
          tabIndex={TEXT_ONLY_ROUTES.has(pathname) ? 0 : undefined}
          aria-label={TEXT_ONLY_ROUTES.has(pathname) ? routeTitle(pathname) : undefined}
          role={TEXT_ONLY_ROUTES.has(pathname) ? 'region' : undefined}
        >
          <Outlet />
        </div>
      </main>
    </div>
  );
}
