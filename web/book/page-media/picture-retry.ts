/** Automatic retries of a page picture before the failure cover shows. */
export const AUTO_PICTURE_RETRIES = 2;
/** Wait before each automatic retry. */
export const PICTURE_RETRY_DELAY_MS = 1500;

/**
 * The address to request for one attempt. Retries add "r=<attempt>" so a
 * failed answer cached by the webview is not reused; asset addresses are
 * local files, which a query would break.
 */
export function attemptSrc(src: string, attempt: number): string {
  if (attempt === 0 || src.startsWith('asset:')) return src;
  return `${src}${src.includes('?') ? '&' : '?'}r=${attempt}`;
}

/** What a failed attempt leads to: another try after the wait, or the failure cover. */
export function afterPictureError(attempt: number): 'retry' | 'fail' {
  return attempt < AUTO_PICTURE_RETRIES ? 'retry' : 'fail';
}
