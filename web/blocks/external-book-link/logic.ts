import { PORTAL_BASE_URL } from '../../data/build-config';
import type { ContentBlock } from '../../data/document-types';

/** The online book portal, fixed at build time: the only origin the program shows in a frame. */
export const BOOK_PORTAL_BASE_URL = PORTAL_BASE_URL;

/**
 * What the portal page may do in its frame: run its scripts and keep its own
 * origin (its pictures and clips); never navigate the window or open others.
 */
export const BOOK_FRAME_SANDBOX = 'allow-scripts allow-same-origin';

export interface ExternalBookLink {
  label?: string;
  /** The portal page of the book; null when the slug is missing or would leave "/books/". */
  frameUrl: string | null;
  coverImageSrc?: string;
}

function isSafeSlug(slug: unknown): slug is string {
  return typeof slug === 'string' && slug !== '' && slug !== '.' && !/[/\\?#]|\.\./.test(slug);
}

export function bookFrameUrl(bookSlug: unknown): string | null {
  return isSafeSlug(bookSlug) ? `${BOOK_PORTAL_BASE_URL}/books/${encodeURIComponent(bookSlug)}/` : null;
}

export function readExternalBookLink(block: ContentBlock): ExternalBookLink {
  return {
    label: typeof block.label === 'string' ? block.label : undefined,
    frameUrl: bookFrameUrl(block.bookSlug),
    coverImageSrc: typeof block.coverImageSrc === 'string' && block.coverImageSrc !== '' ? block.coverImageSrc : undefined,
  };
}
