// Where the reference alphabet and its mascot come from, and how the
// alphabet block is taken out of its document.
import type { ContentBlock } from '../../data/document-types';
import { MEDIA_BASE_URL } from '../../data/build-config';
import { isPlainRecord } from '../shared/fields';

/** The floating button's name; the sign-language panel moves its controls up above it. */
export const ALPHABET_REFERENCE_LABEL = 'Ver abecedario de referencia';

/** An activity document on our own origin; it is not among the built-in assets. */
export const ALPHABET_DOCUMENT_URL = '/data/activities/lengua-espanola/el-abecedario.json';

const MASCOT_PATH = '/fasciculos/lengua-espanola/images/abecedario/mascota-abecedario.png';

/** Always the media server's copy, never a downloaded one. */
export function mascotUrl(base: string = MEDIA_BASE_URL): string {
  return base + MASCOT_PATH;
}

/** The first block of the first page, taken as stored; its type is not looked at. */
export function firstBlockOf(document: unknown): ContentBlock | null {
  if (!isPlainRecord(document) || !Array.isArray(document.pages)) return null;
  const page: unknown = document.pages[0];
  if (!isPlainRecord(page) || !Array.isArray(page.content)) return null;
  const block: unknown = page.content[0];
  return isPlainRecord(block) ? (block as ContentBlock) : null;
}

/** The alphabet block, or null on any failure; the answer's status is not looked at. */
export async function loadReferenceBlock(fetcher: typeof fetch = fetch): Promise<ContentBlock | null> {
  try {
    const response = await fetcher(ALPHABET_DOCUMENT_URL);
    return firstBlockOf(await response.json());
  } catch {
    return null;
  }
}
