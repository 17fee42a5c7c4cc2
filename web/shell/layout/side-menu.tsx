import clsx from 'clsx';
import { Link, useLocation } from '../../shared/routing/router';
import { useStore } from 'zustand';
import { ShellIcon } from '../../assets/icons/shell-icon';
import { authStore, getDisplayName, getRoleLabel } from '../../data/auth-store';
import { CONNECTION_STATUS_LABELS, useConnectivity } from '../../data/connectivity';
import { NAV_ITEMS, isNavTargetActive, type NavItem } from './navigation';

export interface SideMenuProps {
  collapsed?: boolean;
}

function NavEntry({ item, collapsed, active }: { item: NavItem; collapsed: boolean; active: boolean }) {
  return (
    <li>
      <Link
        to={item.to}
        aria-label={item.label}
        title={collapsed ? item.label : undefined}
        aria-current={active ? 'page' : undefined}
        // The focused entry stands over the next one, whose highlight would cover the foot of its ring.
        className={clsx(
          'ds-v5-item group relative flex min-h-[44px] items-center gap-3 px-2 text-sm font-semibold focus-visible:z-10',
          collapsed && 'justify-center',
          active ? 'bg-shl-slate-50 text-blk-navy' : 'text-shl-slate-700 hover:bg-shl-slate-50 hover:text-blk-navy',
        )}
      >
        {active && <span aria-hidden="true" className="absolute top-2 bottom-2 left-0 w-[3px] bg-shl-brand-red" />}
        <span
          className={clsx(
            'flex h-8 w-8 shrink-0 items-center justify-center',
            active
              ? 'bg-blk-navy text-shl-on-fill'
              : 'bg-shl-slate-100 text-blk-navy group-hover:bg-blk-navy group-hover:text-shl-on-fill',
          )}
        >
          <ShellIcon name={item.icon} size={17} aria-hidden="true" />
        </span>
        {!collapsed && <span>{item.label}</span>}
      </Link>
    </li>
  );
}

function ConnectionChip({ collapsed }: { collapsed: boolean }) {
  const { online, status } = useConnectivity();
  const label = CONNECTION_STATUS_LABELS[status];
  const colours =
    status === 'checking'
      ? 'bg-shl-slate-100 text-shl-slate-700'
      : online
        ? 'bg-shl-mint text-shl-on-mint'
        : 'bg-blk-amber-50 text-blk-amber-900';
  return (
    <div className={clsx('px-2 pb-2', collapsed && 'flex justify-center')}>
      <div
        role="status"
        aria-live="polite"
        title={label}
        className={clsx('inline-flex min-h-9 items-center gap-1.5 px-2 text-xs font-bold', colours)}
      >
        <ShellIcon name="wifi" size={14} aria-hidden="true" />
        <span className={clsx(collapsed && 'sr-only')}>{label}</span>
      </div>
    </div>
  );
}

function AccountChip({ collapsed, active }: { collapsed: boolean; active: boolean }) {
  const mode = useStore(authStore, (s) => s.mode);
  const user = useStore(authStore, (s) => s.user);
  const name = getDisplayName(user, mode);
  const role = getRoleLabel(user, mode);
  return (
    <div className="border-t border-shl-slate-200 px-2 py-3">
      <Link
        to="/ajustes"
        aria-current={active ? 'page' : undefined}
        className={clsx(
          'ds-v5-item flex min-h-[44px] items-center gap-3 px-2 hover:bg-shl-slate-50',
          collapsed && 'justify-center',
        )}
      >
        <span aria-hidden="true" className="ds-round flex h-9 w-9 shrink-0 items-center justify-center rounded-full bg-blk-navy font-bold text-shl-on-fill">
          {name.charAt(0).toUpperCase()}
        </span>
        {/* The name is the words shown, so speech control finds the link by them. */}
        <span className={clsx('min-w-0', collapsed && 'sr-only')}>
          <span className="block truncate text-sm font-bold text-shl-slate-900">{name}</span>
          <span className="block truncate text-tag text-shl-slate-600">{role}</span>
        </span>
        <span className="sr-only">Abrir ajustes de la cuenta</span>
      </Link>
    </div>
  );
}

export function SideMenu({ collapsed = false }: SideMenuProps) {
  const { pathname } = useLocation();
  return (
    <aside
      id="app-menu"
      className={clsx(
        'ds-ui flex h-full shrink-0 flex-col overflow-hidden border-r border-shl-slate-200 bg-blk-surface transition-[width] duration-200',
        collapsed ? 'w-[76px]' : 'w-[240px]',
      )}
    >
      <div
        className={clsx(
          'flex h-[70px] shrink-0 items-center gap-3 border-b border-shl-slate-200',
          collapsed ? 'justify-center px-3' : 'px-5',
        )}
      >
        <img src="/icon-aul.png" alt="" aria-hidden="true" width={40} height={40} className="h-10 w-10" />
        {!collapsed && (
          // The mark's words keep their size with any letters, as the mark does.
          <div className="min-w-0">
            <div className="text-[15px] font-bold text-blk-navy">Aulavera Digital</div>
            <div className="text-[12.5px] text-shl-slate-600">Consejo Lumbral</div>
          </div>
        )}
      </div>
      <nav aria-label="Principal" className="flex-1 px-2 py-3">
        <ul className="flex flex-col gap-1">
          {NAV_ITEMS.map((item) => (
            <NavEntry key={item.to} item={item} collapsed={collapsed} active={isNavTargetActive(item.to, pathname)} />
          ))}
        </ul>
      </nav>
      <ConnectionChip collapsed={collapsed} />
      <AccountChip collapsed={collapsed} active={isNavTargetActive('/ajustes', pathname)} />
    </aside>
  );
}
