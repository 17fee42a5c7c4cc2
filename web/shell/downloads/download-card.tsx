// One catalogue item on the downloads screen: its cover, facts and the
// actions its download state allows.
import { BookOpen, CircleAlert, CircleCheckBig, Download, LoaderCircle, Play, RefreshCw, Trash2, X } from 'lucide-react';
import type { CatalogItem } from '../../data/catalog';
import type { DownloadState } from '../../data/download-store';
import { StatusRegion } from '../../shared/widgets/status-region';
import { DownloadAnnouncer } from '../library/download-announcer';
import type { LibraryCardState } from '../library/library-logic';
import { DownloadCover, useDownloadCoverUrl } from './download-cover';
import { DownloadProgressMeter } from './download-progress-meter';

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
const PILL = 'inline-flex items-center gap-1 rounded-full bg-[#f3f4f6] px-2 py-0.5 text-[11px] font-medium';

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
    <article data-focus-scope className="flex flex-col overflow-hidden rounded-2xl border border-[#e5e7eb]/80 bg-white shadow-sm transition duration-200 hover:border-[#1D4DCA]/40 hover:shadow-lg">
      <StatusRegion>
      <DownloadAnnouncer title={item.title} state={state} error={errorMessage || (record?.phase === 'error' ? record.errorMessage ?? '' : '')} />
      <DownloadCover src={cover} alt={item.title} />
      <div className="flex flex-1 flex-col gap-2.5 p-4">
        <div>
          <h3 className="line-clamp-2 text-[15px] font-bold text-[#111827]">{item.title}</h3>
          {item.author && <p className="truncate text-xs text-[#6b7280]">{item.author}</p>}
        </div>

        <div className="flex flex-wrap gap-1.5">
          <span className={`${PILL} text-[#4b5563]`}>
            <BookOpen size={12} aria-hidden="true" />
            {unitText(item)}
          </span>
          {item.sizeEstimate && <span className={`${PILL} text-[#6b7280]`}>{item.sizeEstimate}</span>}
          {downloaded && (
            <span className={`${PILL} bg-[#f0fdf4] text-[#15803d]`}>
              <CircleCheckBig size={12} aria-hidden="true" />
              Descargado
            </span>
          )}
        </div>

        {errorMessage && (
          <div className="flex items-start gap-2 rounded-md border border-[#fecaca] bg-[#fef2f2] p-2 text-xs text-[#dc2626]">
            <CircleAlert size={14} className="mt-px shrink-0" aria-hidden="true" />
            <span className="flex-1 break-all">{errorMessage}</span>
            <button
              type="button"
              aria-label="Cerrar"
              onClick={() => props.onClearError(item.slug)}
              className="shrink-0 text-[#ef4444] hover:text-[#b91c1c]"
            >
              <X size={14} aria-hidden="true" />
            </button>
          </div>
        )}

        <div className="mt-1 flex flex-col gap-2">
          {busyMode !== null && (
            <div className="flex min-h-11 items-center justify-center gap-2 rounded-xl bg-[#f3f4f6] text-sm font-semibold text-[#374151]">
              <LoaderCircle size={14} className="animate-spin" aria-hidden="true" />
              {busyMode === 'deleting' ? 'Eliminando…' : 'Actualizando…'}
            </div>
          )}

          {busyMode === null && confirmAction !== null && (
            <ConfirmRow action={confirmAction} item={item} onConfirm={props.onConfirm} onCancel={props.onCancelConfirm} />
          )}

          {item.comingSoon && (
            <div className="flex min-h-11 items-center justify-center rounded-xl border border-[#e5e7eb] bg-[#f3f4f6] text-sm font-semibold text-[#6b7280]">
              Próximamente
            </div>
          )}

          {!item.comingSoon && idle && state === 'disponible' && (
            <button
              type="button"
              aria-label={`Descargar ${item.title}`}
              disabled={!online}
              onClick={() => props.onDownload(item)}
              className={`${BUTTON} w-full bg-[#1D4DCA] text-white active:opacity-80 disabled:cursor-not-allowed disabled:opacity-50`}
            >
              <Download size={14} aria-hidden="true" />
              {online ? 'Descargar' : 'Sin conexión'}
            </button>
          )}

          {idle && state === 'descargando' && record && (
            <div className="flex flex-col gap-1.5">
              <p className="text-[11px] font-medium text-[#1D4DCA]">
                {record.phase === 'connecting' ? 'Conectando…' : 'Descargando…'}
              </p>
              <DownloadProgressMeter
                downloadedBytes={record.downloadedBytes}
                totalBytes={record.totalBytes}
                assetsDone={record.assetsDone}
                totalAssets={record.totalAssets}
                phase={record.phase}
              />
            </div>
          )}

          {idle && downloaded && <DownloadedActions {...props} />}

          {idle && state === 'error' && record?.phase === 'error' && (
            <div className="flex flex-col gap-2">
              <p className="flex items-start gap-1.5 text-xs text-[#dc2626]">
                <CircleAlert size={14} className="mt-px shrink-0" aria-hidden="true" />
                <span>{record.errorMessage || 'Error al descargar'}</span>
              </p>
              <button
                type="button"
                aria-label={`Reintentar descarga de ${item.title}`}
                data-focus-first
                onClick={() => props.onDownload(item)}
                className={`${BUTTON} w-full border border-[#fca5a5] bg-[#fef2f2] text-[#dc2626]`}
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
    action === 'delete' ? 'bg-[#dc2626] hover:bg-[#b91c1c]' : 'bg-[#1D4DCA] hover:opacity-90';
  return (
    <div
      className="flex flex-col gap-2"
      onKeyDown={(event) => {
        if (event.key === 'Escape') onCancel();
      }}
    >
      <p className="text-[11px] font-medium text-[#374151]">{confirmQuestion(action, item.title)}</p>
      <div className="flex gap-1.5">
        <button type="button" onClick={() => onConfirm(item)} className={`${BUTTON} flex-1 text-white ${confirmStyle}`}>
          {action === 'delete' ? <Trash2 size={14} aria-hidden="true" /> : <RefreshCw size={14} aria-hidden="true" />}
          Confirmar
        </button>
        {/* The question takes the place of the button that asked it: focus waits on the safe answer. */}
        <button
          type="button"
          autoFocus
          onClick={onCancel}
          className={`${BUTTON} flex-1 bg-[#f3f4f6] text-[#374151] hover:bg-[#e5e7eb]`}
        >
          Cancelar
        </button>
      </div>
    </div>
  );
}

function DownloadedActions({ item, online, onRead, onRequestRefresh, onRequestDelete }: DownloadCardProps) {
  const secondary =
    'inline-flex min-h-11 flex-1 items-center justify-center gap-1.5 rounded-xl text-[13px] font-semibold text-[#4b5563] focus-visible:outline-none focus-visible:ring-2';
  return (
    <>
      <button
        type="button"
        aria-label={`Leer ${item.title} sin conexión`}
        data-focus-first
        onClick={() => onRead(item)}
        className={`${BUTTON} w-full bg-[#1D4DCA] text-white shadow-sm hover:brightness-110`}
      >
        <Play size={14} fill="currentColor" aria-hidden="true" />
        Leer sin conexión
      </button>
      <div className="mt-2.5 flex items-center border-t border-[#f3f4f6] pt-2.5">
        <button
          type="button"
          aria-label={`Actualizar ${item.title}`}
          title={online ? 'Volver a descargar para traer cambios' : 'Necesita conexión'}
          disabled={!online}
          onClick={() => onRequestRefresh(item)}
          className={`${secondary} hover:bg-[#1D4DCA]/5 hover:text-[#1D4DCA] focus-visible:ring-[#1D4DCA] disabled:opacity-40 disabled:hover:bg-transparent disabled:hover:text-[#4b5563]`}
        >
          <RefreshCw size={16} aria-hidden="true" />
          Actualizar
        </button>
        <span className="h-6 w-px bg-[#e5e7eb]" aria-hidden="true" />
        <button
          type="button"
          aria-label={`Eliminar descarga de ${item.title}`}
          title="Liberar espacio borrando los archivos locales"
          onClick={() => onRequestDelete(item)}
          className={`${secondary} hover:bg-[#fef2f2] hover:text-[#dc2626] focus-visible:ring-[#ef4444]`}
        >
          <Trash2 size={16} aria-hidden="true" />
          Eliminar
        </button>
      </div>
    </>
  );
}
