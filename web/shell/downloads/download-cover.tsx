import { BookOpen } from 'lucide-react';
import { useEffect, useState } from 'react';
import { resolveAssetUrl } from '../../data/media-lookup';

/** The cover to show: the local file once the item is downloaded, else the remote one. */
export function useDownloadCoverUrl(coverUrl: string | undefined, downloaded: boolean): string | undefined {
  const [url, setUrl] = useState<string | undefined>(undefined);
  useEffect(() => {
    if (!coverUrl) {
      setUrl(undefined);
      return;
    }
    if (!downloaded) {
      setUrl(coverUrl);
      return;
    }
    let live = true;
    resolveAssetUrl(coverUrl).then(
      (resolved) => {
        if (live) setUrl(resolved);
      },
      () => {
        // Without the lookup the remote cover is still worth showing.
        if (live) setUrl(coverUrl);
      },
    );
    return () => {
      live = false;
    };
  }, [coverUrl, downloaded]);
  return url;
}

export function DownloadCover({ src, alt }: { src: string | undefined; alt: string }) {
  const [failed, setFailed] = useState<string | null>(null);
  return (
    <div className="flex h-44 items-center justify-center bg-gradient-to-br from-shl-cover-top to-shl-cover-bottom p-4">
      {src ? (
        failed !== src && (
          <img
            src={src}
            alt={alt}
            loading="lazy"
            onError={() => setFailed(src)}
            className="max-h-full max-w-full rounded-lg object-contain shadow-md"
          />
        )
      ) : (
        <BookOpen size={40} className="text-blk-primary-600 opacity-25" aria-hidden="true" />
      )}
    </div>
  );
}
