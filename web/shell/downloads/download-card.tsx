// One catalogue item on the downloads screen: its cover, facts and the
// actions its download state allows.
import { SHELL_DISABLED } from '../../shared/disabled-look';
import { BookOpen, CircleCheckBig, Download, LoaderCircle, Play, RefreshCw, Trash2 } from 'lucide-react';
import type { CatalogItem } from '../../data/catalog';
import type { DownloadState } from '../../data/download-store';
import { StatusRegion } from '../../shared/widgets/status-region';
import { DownloadAnnouncer, downloadErrorText } from '../../shared/widgets/download-announcer';
import { InlineError } from '../../shared/widgets/error-notice';
import type { LibraryCardState } from '../library/library-logic';
import { DownloadCover, useDownloadCoverUrl } from './download-cover';
import { DownloadProgressMeter } from '../../shared/widgets/download-progress-meter';

export type ConfirmAction = 'delete' | 'refresh';
export type BusyMode = 'deleting' | 'refreshing';

export interface DownloadCardProps {
  item: CatalogItem;
  state: LibraryCardState;
  progress: Readonly<Record<string, DownloadState>>;
  online: boolean;
  busyMode: BusyMode | null;
  errorMessage: string;
  confirmAction: ConfirmAction | null;
  onDownload(item: CatalogItem): void;
  onRead(item: CatalogItem): void;
  onRequestRefresh(item: CatalogItem): void;
  onRequestDelete(item: CatalogItem): void;
  onCancelConfirm(): void;
  onConfirm(item: CatalogItem): void;
  onClearError(slug: string): void;
}

const BUTTON = 'inline-flex min-h-11 items-center justify-center gap-2 rounded-xl text-sm font-semibold';
const PILL = 'inline-flex items-center gap-1 rounded-full bg-blk-surface-raised px-2 py-0.5 text-tag font-medium';

export function unitText(item: CatalogItem): string {
  if (item.totalUnits) return item.kind === 'book' ? `${item.totalUnits} pág.` : `${item.totalUnits} actividades`;
  return item.sizeEstimate;
}

export function confirmQuestion(action: ConfirmAction, title: string): string {
  return action === 'delete'
    ? `¿Eliminar "${title}"? Los archivos se borrarán del dispositivo.`
    : `¿Actualizar "${title}"? Se descargará todo de nuevo.`;
}

export function DownloadCard(props: DownloadCardProps) {
  const { item, state, progress, online, busyMode, errorMessage, confirmAction } = props;
  const record = Object.hasOwn(progress, item.slug) ? progress[item.slug] : undefined;
  const downloaded = state === 'descargado';
  const cover = useDownloadCoverUrl(item.coverUrl, downloaded);
  const idle = busyMode === null && confirmAction === null;

  return (
    <article data-focus-scope className="flex flex-col overflow-hidden rounded-2xl border border-blk-line/80 bg-blk-surface shadow-sm transition duration-200 hover:border-blk-primary-600/40 hover:shadow-lg">
      <StatusRegion>
      <DownloadAnnouncer title={item.title} state={state} error={errorMessage || (record?.phase === 'error' ? record.errorMessage ?? '' : '')} />
      <DownloadCover src={cover} alt={item.title} />
      <div className="flex flex-1 flex-col gap-2.5 p-4">
        <div>
          <h3 className="line-clamp-2 text-label font-bold text-blk-text-strong">{item.title}</h3>
          {item.author && <p className="truncate text-xs text-blk-text-muted">{item.author}</p>}
        </div>

        <div className="flex flex-wrap gap-1.5">
          <span className={`${PILL} text-blk-text-soft`}>
            <BookOpen size={12} aria-hidden="true" />
            {unitText(item)}
          </span>
          {item.sizeEstimate && <span className={`${PILL} text-blk-text-muted`}>{item.sizeEstimate}</span>}
          {downloaded && (
            <span className={`${PILL} bg-blk-green-50 text-blk-right-strong`}>
              <CircleCheckBig size={12} aria-hidden="true" />
              Descargado
            </span>
          )}
        </div>

        {errorMessage && <InlineError message={downloadErrorText(errorMessage)} onClose={() => props.onClearError(item.slug)} />}

        <div className="mt-1 flex flex-col gap-2">
          {busyMode !== null && (
            <div className="flex min-h-11 items-center justify-center gap-2 rounded-xl bg-blk-surface-raised text-sm font-semibold text-blk-text-body">
              <LoaderCircle size={14} className="animate-spin" aria-hidden="true" />
              {busyMode === 'deleting' ? 'Eliminando…' : 'Actualizando…'}
            </div>
          )}

          {busyMode === null && confirmAction !== null && (
            <ConfirmRow action={confirmAction} item={item} onConfirm={props.onConfirm} onCancel={props.onCancelConfirm} />
          )}

          {item.comingSoon && (
            <div className="flex min-h-11 items-center justify-center rounded-xl border border-blk-line bg-blk-surface-raised text-sm font-semibold text-blk-text-soft">
              Próximamente
            </div>
          )}

          {!item.comingSoon && idle && state === 'disponible' && (
            <button
              type="button"
              // Offline its name says why, in the words it shows.
              aria-label={online ? `Descargar ${item.title}` : `Descargar ${item.title}: sin conexión`}
              disabled={!online}
              onClick={() => props.onDownload(item)}
              className={`${BUTTON} w-full bg-blk-primary-600 text-shl-on-fill enabled:active:opacity-80 ${SHELL_DISABLED}`}
            >
              <Download size={14} aria-hidden="true" />
              {online ? 'Descargar' : 'Sin conexión'}
            </button>
          )}

          {idle && state === 'descargando' && record && (
            <div className="flex flex-col gap-1.5">
              <p className="text-tag font-medium text-blk-primary-600">
                {record.phase === 'connecting' ? 'Conectando…' : 'Descargando…'}
              </p>
              <DownloadProgressMeter {...record} />
            </div>
          )}

          {idle && downloaded && <DownloadedActions {...props} />}

          {idle && state === 'error' && record?.phase === 'error' && (
            <div className="flex flex-col gap-2">
              <InlineError message={downloadErrorText(record.errorMessage ?? '')} />
              <button
                type="button"
                aria-label={`Reintentar descarga de ${item.title}`}
                data-focus-first
                onClick={() => props.onDownload(item)}
                className={`${BUTTON} w-full border border-shl-red-300 bg-blk-red-50 text-blk-red-600`}
              >
                Reintentar
              </button>
            </div>
          )}
        </div>
      </div>
      </StatusRegion>
    </article>
  );
}

function ConfirmRow({
  action,
  item,
  onConfirm,
  onCancel,
}: {
  action: ConfirmAction;
  item: CatalogItem;
  onConfirm(item: CatalogItem): void;
  onCancel(): void;
}) {
  const confirmStyle =
    action === 'delete' ? 'bg-blk-red-600 hover:bg-blk-wrong-strong' : 'bg-blk-primary-600 hover:opacity-90';
  return (
    <div
      className="flex flex-col gap-2"
      onKeyDown={(event) => {
        if (event.key === 'Escape') onCancel();
      }}
    >
      <p className="text-tag font-medium text-blk-text-body">{confirmQuestion(action, item.title)}</p>
      <div className="flex gap-1.5">
        <button type="button" onClick={() => onConfirm(item)} className={`${BUTTON} flex-1 text-shl-on-fill ${confirmStyle}`}>
          {action === 'delete' ? <Trash2 size={14} aria-hidden="true" /> : <RefreshCw size={14} aria-hidden="true" />}
          Confirmar
        </button>
        {/* The question takes the place of the button that asked it: focus waits on the safe answer. */}
        <button
          type="button"
          autoFocus
          onClick={onCancel}
          className={`${BUTTON} flex-1 bg-blk-surface-raised text-blk-text-body hover:bg-blk-line`}
        >
          Cancelar
        </button>
      </div>
    </div>
  );
}

function DownloadedActions({ item, online, onRead, onRequestRefresh, onRequestDelete }: DownloadCardProps) {
  const secondary =
    'inline-flex min-h-11 flex-1 items-center justify-center gap-1.5 rounded-xl text-action font-semibold text-blk-text-soft focus-visible:ring-2';
  return (
    <>
      <button
        type="button"
        aria-label={`Leer ${item.title} sin conexión`}
        data-focus-first
        onClick={() => onRead(item)}
        className={`${BUTTON} w-full bg-blk-primary-600 text-shl-on-fill shadow-sm hover:brightness-110`}
      >
        <Play size={14} fill="currentColor" aria-hidden="true" />
        Leer sin conexión
      </button>
      <div className="mt-2.5 flex items-center border-t border-blk-surface-raised pt-2.5">
        <button
          type="button"
          aria-label={`Actualizar ${item.title}`}
          title={online ? 'Volver a descargar para traer cambios' : 'Necesita conexión'}
          disabled={!online}
          onClick={() => onRequestRefresh(item)}
          className={`${secondary} border-2 border-transparent enabled:hover:bg-blk-primary-600/5 enabled:hover:text-blk-primary-600 focus-visible:ring-blk-primary-600 ${SHELL_DISABLED}`}
        >
          <RefreshCw size={16} aria-hidden="true" />
          Actualizar
        </button>
        <span className="h-6 w-px bg-blk-line" aria-hidden="true" />
        <button
          type="button"
          aria-label={`Eliminar descarga de ${item.title}`}
          title="Liberar espacio borrando los archivos locales"
          onClick={() => onRequestDelete(item)}
          className={`${secondary} hover:bg-blk-red-50 hover:text-blk-red-600 focus-visible:ring-blk-wrong`}
        >
          <Trash2 size={16} aria-hidden="true" />
          Eliminar
        </button>
      </div>
    </>
  );
}
