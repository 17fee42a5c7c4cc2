import { useEffect, useState } from 'react';
import { ShellIcon } from '../../assets/icons/shell-icon';
import { resolveAssetUrl } from '../../data/media-lookup';

/**
 * The address to show for a cover: the remote one, or the downloaded file's
 * once the lookup answers. A failed lookup keeps the remote address.
 */
export function useCoverUrl(url: string | undefined, downloaded: boolean): string | undefined {
  const [shown, setShown] = useState<string | undefined>(url);
  useEffect(() => {
    setShown(url);
    if (!url || !downloaded) return;
    let current = true;
    resolveAssetUrl(url).then(
      (local) => {
        if (current) setShown(local);
      },
      () => {},
    );
    return () => {
      current = false;
    };
  }, [url, downloaded]);
  return url ? shown : undefined;
}

export function CoverImage({ src, alt }: { src?: string; alt: string }) {
  // A new element per address: a late retry of a failed earlier address must
  // not overwrite the newer one.
  if (src) return <img key={src} src={src} alt={alt} loading="lazy" className="h-full w-full object-cover" />;
  return (
    <div className="flex h-full w-full items-center justify-center bg-shl-slate-100 text-shl-slate-300">
      <ShellIcon name="book_open" size={48} />
    </div>
  );
}
