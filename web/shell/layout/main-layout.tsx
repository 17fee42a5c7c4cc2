import { useState } from 'react';
import { Outlet, useLocation } from 'react-router';
import { initialMenuCollapsed, routeTitle, storeMenuCollapsed } from './navigation';
import { SideMenu } from './side-menu';
import { TopBar } from './top-bar';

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
      <main className="flex min-w-0 flex-1 flex-col overflow-hidden bg-surface">
        <TopBar title={routeTitle(pathname)} menuCollapsed={collapsed} onToggleMenu={toggle} />
        <div className="min-h-0 flex-1 overflow-y-auto">
          <Outlet />
        </div>
      </main>
    </div>
  );
}
