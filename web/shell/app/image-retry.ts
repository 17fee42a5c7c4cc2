export const IMAGE_RETRY_LIMIT = 3;
const FIRST_RETRY_MS = 400;

// Weak, so removed images are freed with their count; a count is never reset.
const imageRetryCounts = new WeakMap<HTMLImageElement, number>();

function onError(event: Event): void {
  const image = event.target;
  if (!(image instanceof HTMLImageElement)) return;
  const url = image.currentSrc || image.src;
  if (!url || url.startsWith('data:')) return;
  const count = imageRetryCounts.get(image) ?? 0;
  if (count >= IMAGE_RETRY_LIMIT) return;
  imageRetryCounts.set(image, count + 1);
  setTimeout(() => {
    // An image given a new address meanwhile keeps it: reloading the old one
    // would bring back the address that failed.
    if (!image.isConnected || (image.currentSrc || image.src) !== url) return;
    // Clearing first makes the browser load the same address again.
    image.src = '';
    image.src = url;
  }, FIRST_RETRY_MS * 2 ** count);
}

/**
 * Reloads images that fail, up to three times with growing pauses. An image's
 * error does not bubble, so only a capturing listener on the document sees all.
 */
export function installImageRetry(): () => void {
  document.addEventListener('error', onError, true);
  return () => document.removeEventListener('error', onError, true);
}
