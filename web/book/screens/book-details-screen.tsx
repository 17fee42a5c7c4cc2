// A book's page in the library: cover, description, whether it is on the
// device, and the ways to read it or download it.
import { useEffect, useState } from 'react';
import { useNavigate, useParams } from '../../shared/routing/router';
import { useCatalog } from '../../data/catalog';
import type { BookContent } from '../../data/document-types';
import { loadBook } from '../../data/documents';
import { useDownloads } from '../../data/download-store';
import { resolveAssetUrl } from '../../data/media-lookup';
import {
  DETAILS_TEXTS,
  authorOf,
  coverSourceOf,
  descriptionOf,
  detailsView,
  pageCountOf,
} from '../details/details-logic';
import { CoverBox, DetailsButtons, DetailsTiles, DetailsTopBar, StatusPills } from '../details/details-parts';
import { useBookStatus } from '../details/use-book-status';
import { useOnlineStatus } from '../reader/use-online-status';
import { DownloadAnnouncer, downloadItemState } from '../../shared/widgets/download-announcer';
import { StatusRegion } from '../../shared/widgets/status-region';
import { ErrorNotice } from '../../shared/widgets/error-notice';
import { mayBeTheConnection, reportFailure } from '../../data/failure-text';
import { LOAD_FAILED_TITLE } from '../reader/reader-logic';

// `connectionHint`: whether the failure may be the connection's, so suggesting it (or a download) helps.
type Loaded = { slug: string | undefined; book: BookContent | null; error: string | null; connectionHint?: boolean };

export function BookDetailsScreen() {
  const { bookSlug } = useParams();
  const navigate = useNavigate();
  const online = useOnlineStatus();
  const catalog = useCatalog();
  const { progress, downloadContent } = useDownloads();
  const status = useBookStatus(bookSlug, progress);
  const entry = catalog.find((item) => item.slug === bookSlug);

  const [loaded, setLoaded] = useState<Loaded | null>(null);
  useEffect(() => {
    if (!bookSlug) {
      setLoaded({ slug: bookSlug, book: null, error: DETAILS_TEXTS.noSlug });
      return;
    }
    let current = true;
    loadBook(bookSlug).then(
      (book) => current && setLoaded({ slug: bookSlug, book, error: null }),
      (e: unknown) =>
        current &&
        setLoaded({ slug: bookSlug, book: null, error: reportFailure('[book-details] load failed:', e), connectionHint: mayBeTheConnection(e) }),
    );
    return () => {
      current = false;
    };
  }, [bookSlug]);
  // A load for another slug is as good as none.
  const shown = loaded !== null && loaded.slug === bookSlug ? loaded : null;
  const book = shown?.book ?? null;

  const coverSource = book ? coverSourceOf(entry, book) : null;
  const [cover, setCover] = useState<{ source: string; src: string } | null>(null);
  useEffect(() => {
    if (!coverSource) return;
    let current = true;
    resolveAssetUrl(coverSource).then(
      (src) => current && setCover({ source: coverSource, src }),
      () => {
        // The open-book sign stays.
      },
    );
    return () => {
      current = false;
    };
  }, [book, coverSource]);
  const coverSrc = cover !== null && cover.source === coverSource ? cover.src : null;

  const download = bookSlug && Object.hasOwn(progress, bookSlug) ? progress[bookSlug] : undefined;
  const view = detailsView({ status, download, online, inCatalog: entry !== undefined });

  return (
    // Its own ground, which the reader's levels re-tint, over the shell's.
    <div className="min-h-full bg-white">
      <DetailsTopBar title={book ? book.title : null} onBack={() => navigate('/')} />
      <div className="max-w-5xl px-6 py-8 lg:px-8">
        {shown === null && <p role="status" className="text-base text-gray-500">{DETAILS_TEXTS.loading}</p>}
        {shown !== null && book === null && (
          <ErrorNotice
            className="my-12"
            level={2}
            title={LOAD_FAILED_TITLE}
            message={shown.error ?? ''}
            hint={shown.connectionHint ? DETAILS_TEXTS.connectionHint : undefined}
          />
        )}
        {book !== null && bookSlug && (
          <div className="grid grid-cols-1 gap-8 lg:grid-cols-[minmax(0,420px)_1fr]">
            <CoverBox src={coverSrc} title={book.title} />
            <div className="flex flex-col gap-6">
              <h2 className="text-title font-bold text-primary-600">{book.title}</h2>
              <StatusPills pills={view.pills} />
              <p className="text-sm leading-[1.625] text-gray-700">{descriptionOf(book)}</p>
              <DetailsTiles author={authorOf(entry, book)} pageCount={pageCountOf(entry, book)} />
              {/* Its start and its end are said, not each step between. */}
              <StatusRegion>
                <DownloadAnnouncer
                  title={book.title}
                  state={downloadItemState(download, status)}
                  error={download?.errorMessage ?? ''}
                />
                <DetailsButtons
                  view={view}
                  download={download}
                  onRead={() => navigate(`/leer/${bookSlug}`)}
                  onDownload={() => {
                    if (entry) void downloadContent(entry);
                  }}
                />
              </StatusRegion>
            </div>
          </div>
        )}
      </div>
    </div>
  );
}
