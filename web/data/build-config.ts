// Values fixed when the interface is built (see vite.config.ts).
declare const __AUL_API_BASE_URL__: string;
declare const __AUL_MEDIA_BASE_URL__: string;
declare const __AUL_PORTAL_BASE_URL__: string;
declare const __AUL_SUPPORT_EMAIL__: string;
declare const __AUL_OPEN_FASCICULOS__: readonly string[];

/** Content API base: scheme and host, no trailing slash. */
export const API_BASE_URL: string = __AUL_API_BASE_URL__;
/** Media server base, ending in "/aulavera". */
export const MEDIA_BASE_URL: string = __AUL_MEDIA_BASE_URL__;
/** Online book portal base: scheme and host, no trailing slash. */
export const PORTAL_BASE_URL: string = __AUL_PORTAL_BASE_URL__;
export const SUPPORT_EMAIL: string = __AUL_SUPPORT_EMAIL__;
/** Slugs of the booklets open to readers; every other booklet is coming soon. */
export const OPEN_FASCICULOS: readonly string[] = __AUL_OPEN_FASCICULOS__;
