import { ShellIcon } from '../../assets/icons/shell-icon';

export interface TopBarProps {
  title: string;
  menuCollapsed?: boolean;
  onToggleMenu?: () => void;
}

export function TopBar({ title, menuCollapsed = false, onToggleMenu }: TopBarProps) {
  return (
    <header className="flex min-h-14 shrink-0 items-center gap-1 border-b border-blk-line bg-blk-surface px-3">
      {onToggleMenu && (
        <button
          type="button"
          onClick={onToggleMenu}
          aria-label={menuCollapsed ? 'Abrir menú' : 'Cerrar menú'}
          aria-expanded={!menuCollapsed}
          aria-controls="app-menu"
          className="flex h-11 w-11 items-center justify-center rounded-xl text-blk-text-soft hover:bg-blk-surface-raised hover:text-blk-text-strong focus-visible:ring-2 focus-visible:ring-blk-primary-600"
        >
          <ShellIcon name={menuCollapsed ? 'panel_open' : 'panel_close'} size={20} />
        </button>
      )}
      {/* Stays across the screens of the layout: the route focus prefers a screen's own heading.
          A long title at large letters takes a second line rather than lose its end. */}
      <h1 data-layout-title className="min-w-0 py-1 text-base font-semibold break-words text-blk-text-strong">
        {title}
      </h1>
    </header>
  );
}
