// For tests: the sample book's activity records, exactly as the sample
// service hands them out, with its media address filled in.
import { readFileSync } from 'node:fs';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { BookActivity } from '../../../data/document-types';

const SAMPLE = `${dirname(fileURLToPath(import.meta.url))}/../../../../tools/sample-service/library/api/books/el-pollito-pito.json`;
export const SAMPLE_MEDIA_BASE = 'https://media.test';

/** Every activity of "el-pollito-pito", in the book's order. */
export function sampleBookActivities(): BookActivity[] {
  const text = readFileSync(SAMPLE, 'utf8').replaceAll('@MEDIA_BASE_URL@', SAMPLE_MEDIA_BASE);
  return JSON.parse(text).detail.metadata.activities.items;
}

/** The sample's first activity of a type. */
export function sampleBookActivity(type: string): BookActivity {
  const found = sampleBookActivities().find((a) => a.type === type);
  if (!found) throw new Error(`the sample book has no ${type} activity`);
  return found;
}
