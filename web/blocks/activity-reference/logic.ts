// Where a referenced activity lives and which of its blocks the overlay shows.
import type { ContentBlock } from '../../data/document-types';
import { isPlainRecord } from '../shared/fields';

export type ReferenceIcon = 'newspaper' | 'book-open' | 'eye';

const ICONS: Readonly<Record<string, ReferenceIcon>> = { newspaper: 'newspaper', book: 'book-open', eye: 'eye' };

/** The record's `icon` as a picture of the icon set; unknown or absent values show the eye. */
export function referenceIcon(icon: unknown): ReferenceIcon {
  return typeof icon === 'string' && Object.hasOwn(ICONS, icon) ? ICONS[icon] : 'eye';
}

function isSafeSlug(slug: unknown): slug is string {
  return typeof slug === 'string' && slug !== '' && slug !== '.' && !/[/\\]|\.\./.test(slug);
}

/** The document's path on our own origin, or null when a slug could leave its folder. */
export function referencePath(fasciculoSlug: unknown, targetSlug: unknown): string | null {
  if (!isSafeSlug(fasciculoSlug) || !isSafeSlug(targetSlug)) return null;
  return `/data/activities/${encodeURIComponent(fasciculoSlug)}/${encodeURIComponent(targetSlug)}.json`;
}

export interface ReferencedPage {
  blocks: ContentBlock[];
  /** The activity's own title, when it has a non-empty one. */
  title?: string;
}

/**
 * The first page's blocks of a parsed document: the activity sits at the top
 * level or under `content`. null when there is no first page with a list.
 */
export function readReferencedPage(document: unknown): ReferencedPage | null {
  if (!isPlainRecord(document)) return null;
  const activity = isPlainRecord(document.content) ? document.content : document;
  const pages = activity.pages;
  const first = Array.isArray(pages) ? pages[0] : undefined;
  if (!isPlainRecord(first) || !Array.isArray(first.content)) return null;
  const title = typeof activity.title === 'string' && activity.title !== '' ? activity.title : undefined;
  return { blocks: first.content as ContentBlock[], title };
}
