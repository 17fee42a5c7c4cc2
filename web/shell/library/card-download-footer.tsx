import type { MouseEvent } from 'react';
import { ShellIcon } from '../../assets/icons/shell-icon';
import type { CatalogItem } from '../../data/catalog';
import type { DownloadState } from '../../data/download-store';
import { SHELL_DISABLED } from '../../shared/disabled-look';
import { StatusRegion } from '../../shared/widgets/status-region';
import { DownloadAnnouncer } from '../../shared/widgets/download-announcer';
import { downloadPercent, type LibraryCardState } from './library-logic';

export interface CardDownloadFooterProps {
  item: CatalogItem;
  state: LibraryCardState;
  record: DownloadState | undefined;
  accent: string;
  online: boolean;
  onDownload: () => void;
}

/** The download line under a card; it sits above the card's open button. */
export function CardDownloadFooter({ item, state, record, accent, online, onDownload }: CardDownloadFooterProps) {
  if (item.comingSoon) return null;
  return (
    <div className="relative z-10 mt-3 border-t border-shl-slate-100 pt-3">
      <StatusRegion>
        <DownloadAnnouncer title={item.title} state={state} error={record?.errorMessage ?? ''} />
        {footerBody(item.title, state, record, accent, online, onDownload)}
      </StatusRegion>
    </div>
  );
}

function footerBody(
  title: string,
  state: LibraryCardState,
  record: DownloadState | undefined,
  accent: string,
  online: boolean,
  onDownload: () => void,
) {
  if (state === 'descargando') {
    const percent = downloadPercent(record);
    return (
      <div>
        <div className="mb-1.5 flex items-center justify-between text-xs font-semibold text-shl-slate-600">
          <span>{record?.phase === 'ingesting' ? 'Guardando…' : 'Descargando…'}</span>
          {percent !== null && (
            <span className="font-extrabold" style={{ color: accent }}>
              {percent}%
            </span>
          )}
        </div>
        <div className="h-2 w-full overflow-hidden bg-shl-slate-200">
          <div
            className="h-full transition-[width] duration-300"
            style={{ width: `${percent ?? 35}%`, backgroundColor: accent }}
          />
        </div>
      </div>
    );
  }
  if (state === 'descargado') {
    return (
      <p className="flex items-center gap-1 text-xs font-bold text-blk-emerald-700">
        <ShellIcon name="check_circle" size={15} /> Guardado para usar sin internet
      </p>
    );
  }
  const label = state === 'error' ? 'Reintentar descarga' : online ? 'Descargar para leer sin internet' : 'Necesita internet';
  const click = (event: MouseEvent<HTMLButtonElement>) => {
    event.preventDefault();
    event.stopPropagation();
    onDownload();
  };
  return (
    <button
      type="button"
      // Every card has this button: the title tells them apart.
      aria-label={`${label}: ${title}`}
      disabled={!online}
      onClick={click}
      className={`flex min-h-11 w-full items-center justify-center gap-1.5 bg-shl-slate-100 px-3 text-xs font-bold text-blk-navy enabled:hover:bg-shl-slate-200 ${SHELL_DISABLED}`}
    >
      <ShellIcon name="download" size={15} />
      {label}
    </button>
  );
}
