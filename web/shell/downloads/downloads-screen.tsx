// The downloads screen: every catalogue title as a card on which it is
// downloaded, followed, opened, downloaded again or deleted, and at its foot
// the diagnostic log viewer.
import { ClipboardList, Download, WifiOff } from 'lucide-react';
import { type ReactNode, useCallback, useEffect, useRef, useState } from 'react';
import { useNavigate } from '../../shared/routing/router';
import { type CatalogItem, useCatalog } from '../../data/catalog';
import type { ContentStatus } from '../../data/content-rows';
import { getDatabase } from '../../data/database';
import { FASCICULO_STATUS_CHANGED_EVENT, useDownloads } from '../../data/download-store';
import { failureDetail } from '../../data/failure-text';
import { clearLogs, formatLogs } from '../diagnostics/log-capture';
import { type StatusMap, countLabel, libraryCardState } from '../library/library-logic';
import { type BusyMode, type ConfirmAction, DownloadCard } from './download-card';
import { LogViewer } from './log-viewer';
import { useNavigatorOnline } from './use-navigator-online';

export const STATUSES_SQL = 'SELECT slug, status FROM fasciculos';

interface Confirmation {
  slug: string;
  action: ConfirmAction;
}

interface Busy {
  slug: string;
  mode: BusyMode;
}

function useContentStatuses(progress: unknown) {
  const [statuses, setStatuses] = useState<StatusMap>({});
  // Queries overlap while a download reports; only the newest one may land.
  const latest = useRef(0);
  const mounted = useRef(true);

  const refreshStatuses = useCallback(async () => {
    const ticket = ++latest.current;
    try {
      const db = await getDatabase();
      const rows = await db.select<{ slug: string; status: ContentStatus }>(STATUSES_SQL);
      if (mounted.current && ticket === latest.current) {
        setStatuses(Object.fromEntries(rows.map((row) => [row.slug, row.status])));
      }
    } catch (e) {
      console.warn('[Descargas] refreshStatuses failed:', e);
    }
  }, []);

  useEffect(() => {
    mounted.current = true;
    const onChange = () => void refreshStatuses();
    window.addEventListener(FASCICULO_STATUS_CHANGED_EVENT, onChange);
    return () => {
      mounted.current = false;
      window.removeEventListener(FASCICULO_STATUS_CHANGED_EVENT, onChange);
    };
  }, [refreshStatuses]);

  // At mount and on every change of the store's records.
  useEffect(() => {
    void refreshStatuses();
  }, [progress, refreshStatuses]);

  return { statuses, refreshStatuses };
}

export function DownloadsScreen() {
  const catalog = useCatalog();
  const { progress, downloadContent, deleteDownload, refreshDownload } = useDownloads();
  const online = useNavigatorOnline();
  const navigate = useNavigate();
  const { statuses, refreshStatuses } = useContentStatuses(progress);

  const [confirm, setConfirm] = useState<Confirmation | null>(null);
  const [busy, setBusy] = useState<Busy | null>(null);
  const [errors, setErrors] = useState<Readonly<Record<string, string>>>({});
  const [logText, setLogText] = useState<string | null>(null);
  // Read by the handlers, so a second click in the same frame sees the first.
  const confirmRef = useRef<Confirmation | null>(null);
  const busyRef = useRef<Busy | null>(null);

  const setConfirmation = (next: Confirmation | null) => {
    confirmRef.current = next;
    setConfirm(next);
  };
  const setBusyCard = (next: Busy | null) => {
    busyRef.current = next;
    setBusy(next);
  };
  const setError = (slug: string, message: string) => setErrors((all) => ({ ...all, [slug]: message }));

  const read = (item: CatalogItem) => {
    navigate(item.kind === 'book' ? `/leer/${item.slug}` : `/fasciculo/${item.slug}`);
  };

  const request = (item: CatalogItem, action: ConfirmAction) => {
    console.log(`[Descargas] request ${action}`, item.slug);
    setError(item.slug, '');
    setConfirmation({ slug: item.slug, action });
  };

  const cancel = () => {
    console.log('[Descargas] cancel confirm');
    setConfirmation(null);
  };

  const confirmAction = async (item: CatalogItem) => {
    const asked = confirmRef.current;
    if (!asked || asked.slug !== item.slug) return;
    // One deletion or refresh at a time: the confirmation waits for the running one.
    if (busyRef.current) return;
    const { slug, action } = asked;
    setConfirmation(null);
    setBusyCard({ slug, mode: action === 'delete' ? 'deleting' : 'refreshing' });
    console.log(`[Descargas] confirm ${action} ${slug}`);
    try {
      if (action === 'delete') await deleteDownload(item);
      else await refreshDownload(item);
      await refreshStatuses();
      console.log(`[Descargas] ${action} ${slug} OK`);
    } catch (e) {
      const message = failureDetail(e);
      console.error(`[Descargas] ${action} ${slug} failed:`, message);
      setError(slug, message);
    } finally {
      setBusyCard(null);
    }
  };

  const copyLogs = async (text: string) => {
    try {
      await navigator.clipboard.writeText(text);
      console.log('[Descargas] logs copied to clipboard');
    } catch (e) {
      console.error('[Descargas] clipboard write failed:', e);
    }
  };

  const card = (item: CatalogItem) => (
    <DownloadCard
      key={item.slug}
      item={item}
      state={libraryCardState(item.slug, progress, statuses)}
      progress={progress}
      online={online}
      busyMode={busy?.slug === item.slug ? busy.mode : null}
      errorMessage={errors[item.slug] ?? ''}
      confirmAction={confirm?.slug === item.slug ? confirm.action : null}
      onDownload={(target) => void downloadContent(target)}
      onRead={read}
      onRequestRefresh={(target) => request(target, 'refresh')}
      onRequestDelete={(target) => request(target, 'delete')}
      onCancelConfirm={cancel}
      onConfirm={(target) => void confirmAction(target)}
      onClearError={(slug) => setError(slug, '')}
    />
  );

  const books = catalog.filter((item) => item.kind === 'book');
  const fasciculos = catalog.filter((item) => item.kind === 'fasciculo');

  return (
    <div className="mx-auto flex w-full max-w-[80rem] flex-col gap-8 px-6 py-8 lg:px-8">
      {!online && (
        <div className="flex items-start gap-3 rounded-xl border border-blk-amber-200 bg-blk-amber-50 px-4 py-3">
          <WifiOff size={20} className="shrink-0 text-blk-amber-600" aria-hidden="true" />
          <div>
            <p className="text-sm font-semibold text-blk-amber-900">Sin conexión</p>
            <p className="text-xs text-blk-amber-700">
              Puedes eliminar descargas o leer contenido ya descargado. Para descargar o actualizar necesitas internet.
            </p>
          </div>
        </div>
      )}

      <header className="flex items-center gap-4">
        <div className="flex h-11 w-11 shrink-0 items-center justify-center rounded-xl bg-blk-primary-600/10">
          <Download size={24} className="text-blk-primary-600" aria-hidden="true" />
        </div>
        <div>
          <h2 className="text-2xl font-bold text-blk-text-strong">Descargas</h2>
          <p className="text-sm text-blk-text-muted">
            Descarga el contenido para leerlo sin internet, o libera espacio eliminando lo que ya no necesitas.
          </p>
        </div>
      </header>

      {books.length > 0 && (
        <CardSection title="Libros" count={countLabel(books.length, 'libro', 'libros')}>
          {books.map(card)}
        </CardSection>
      )}
      {fasciculos.length > 0 && (
        <CardSection title="Fascículos" count={countLabel(fasciculos.length, 'fascículo', 'fascículos')}>
          {fasciculos.map(card)}
        </CardSection>
      )}

      <footer className="flex justify-end border-t border-blk-line pt-4">
        <button
          type="button"
          onClick={() => setLogText(formatLogs())}
          className="inline-flex min-h-11 items-center gap-1.5 text-xs text-blk-text-muted hover:text-blk-text-body"
        >
          <ClipboardList size={14} aria-hidden="true" />
          Ver logs de diagnóstico
        </button>
      </footer>

      {logText !== null && (
        <LogViewer
          text={logText}
          onCopy={() => void copyLogs(logText)}
          onClear={() => {
            clearLogs();
            setLogText(formatLogs());
          }}
          onClose={() => setLogText(null)}
        />
      )}
    </div>
  );
}

function CardSection({ title, count, children }: { title: string; count: string; children: ReactNode }) {
  return (
    <section className="flex flex-col gap-4" aria-label={title}>
      <div className="flex items-center justify-between gap-3">
        <h3 className="text-lg font-bold text-blk-text-strong">{title}</h3>
        <p className="rounded-full bg-blk-primary-600/8 px-2.5 py-0.5 text-xs font-semibold text-blk-primary-600">{count}</p>
      </div>
      <div className="grid grid-cols-[repeat(auto-fill,minmax(230px,1fr))] gap-5">{children}</div>
    </section>
  );
}
