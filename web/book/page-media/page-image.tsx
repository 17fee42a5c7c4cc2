import { useEffect, useLayoutEffect, useRef, useState, type CSSProperties } from 'react';
import clsx from 'clsx';
import { Icon } from '../../assets/icons/icon';
import { BOOK_STRINGS } from '../strings';
import { afterPictureError, attemptSrc, PICTURE_RETRY_DELAY_MS } from './picture-retry';

export interface PageImageProps {
  /** Address of the picture; empty for a page without one. */
  src: string;
  alt: string;
  /** Intrinsic size attributes of the picture. */
  width?: number;
  height?: number;
  /** Placed on the picture element; the widget itself fills its parent. */
  className?: string;
  style?: CSSProperties;
  /** Called after every change of either flag, and once after mounting. */
  onLoadStateChange?: (loaded: boolean, failed: boolean) => void;
}

const T = BOOK_STRINGS.bookReader;

/** A page picture with its loading cover, two automatic retries and a retry button. */
export function PageImage({
  src,
  alt,
  width,
  height,
  className = 'h-full w-full object-contain',
  style,
  onLoadStateChange,
}: PageImageProps) {
  const [loaded, setLoaded] = useState(false);
  const [failed, setFailed] = useState(false);
  const [attempt, setAttempt] = useState(0);
  // The attempt that failed and waits for its retry.
  const [waiting, setWaiting] = useState<number | null>(null);
  const imgRef = useRef<HTMLImageElement | null>(null);

  // A new source starts over; done while rendering so no request of the old
  // attempt number goes out for it.
  const [shownSrc, setShownSrc] = useState(src);
  if (shownSrc !== src) {
    setShownSrc(src);
    setLoaded(false);
    setFailed(false);
    setAttempt(0);
    setWaiting(null);
  }

  // A picture already in the cache shows at once.
  useLayoutEffect(() => {
    const img = imgRef.current;
    setLoaded(img !== null && img.complete && img.naturalWidth > 0);
  }, [src]);

  useEffect(() => {
    if (waiting === null) return;
    const timer = setTimeout(() => {
      setWaiting(null);
      setAttempt(waiting + 1);
    }, PICTURE_RETRY_DELAY_MS);
    return () => clearTimeout(timer);
  }, [waiting]);

  const report = useRef(onLoadStateChange);
  report.current = onLoadStateChange;
  useEffect(() => {
    report.current?.(loaded, failed);
  }, [loaded, failed]);

  if (!src) {
    // Open question what such a page shows: a plain area, never reported as loaded.
    return <div data-testid="page-image-empty" className="h-full w-full bg-gray-100" />;
  }

  const onError = () => {
    setLoaded(false);
    if (afterPictureError(attempt) === 'retry') setWaiting(attempt);
    else setFailed(true);
  };
  const retry = () => {
    setFailed(false);
    setAttempt(attempt + 1);
  };

  return (
    <div className="relative h-full w-full">
      <img
        key={`${attempt}:${src}`}
        ref={imgRef}
        src={attemptSrc(src, attempt)}
        alt={alt}
        width={width}
        height={height}
        onLoad={() => setLoaded(true)}
        onError={onError}
        className={clsx(className, 'transition-opacity duration-300', loaded ? 'opacity-100' : 'opacity-0')}
        style={style}
      />
      {!loaded && !failed && (
        <div role="status" className="absolute inset-0 flex flex-col items-center justify-center gap-3 bg-white">
          <span
            aria-hidden="true"
            className="h-16 w-16 animate-spin rounded-full border-4 border-book-primary-600 border-t-transparent"
          />
          <p className="text-gray-500">{T.loadingPage}</p>
        </div>
      )}
      {failed && (
        <div className="absolute inset-0 flex flex-col items-center justify-center gap-2 bg-white p-4 text-center">
          <Icon name="image" size={80} className="text-book-gray-300" />
          <p className="font-semibold text-gray-700">{T.imageNotAvailable}</p>
          <p className="text-sm text-gray-500">{T.tryLater}</p>
          <button
            type="button"
            onClick={retry}
            className="mt-2 min-h-11 rounded-lg bg-book-primary-600 px-5 font-semibold text-book-on-deep hover:bg-book-primary-700"
          >
            {T.retry}
          </button>
        </div>
      )}
    </div>
  );
}
