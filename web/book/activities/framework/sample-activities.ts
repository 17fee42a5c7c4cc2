// For tests: the sample book's activity records, exactly as the sample
// service hands them out, with its media address filled in.
import { readFileSync } from 'node:fs';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { BookActivity } from '../../../data/document-types';
import { buildBookContent } from '../../../data/document-normalize';

const SAMPLE = `${dirname(fileURLToPath(import.meta.url))}/../../../../tools/sample-service/library/api/books/el-pollito-pito.json`;
export const SAMPLE_MEDIA_BASE = 'https://media.test';

function sampleAnswer() {
  return JSON.parse(readFileSync(SAMPLE, 'utf8').replaceAll('@MEDIA_BASE_URL@', SAMPLE_MEDIA_BASE));
}

/** Every activity of "el-pollito-pito", in the book's order. */
export function sampleBookActivities(): BookActivity[] {
  return sampleAnswer().detail.metadata.activities.items;
}

/** The sample's first activity of a type. */
export function sampleBookActivity(type: string): BookActivity {
  const found = sampleBookActivities().find((a) => a.type === type);
  if (!found) throw new Error(`the sample book has no ${type} activity`);
  return found;
}

/** The sample's one activity of a type, as the data layer builds the book from the answer. */
export function builtSampleBookActivity(type: string): BookActivity {
  const answer = sampleAnswer();
  const book = buildBookContent('el-pollito-pito', answer.detail, answer.pages, answer.glossary);
  const found = book.activities.items.filter((item) => item.type === type);
  if (found.length !== 1) throw new Error(`the sample book has ${found.length} activities of type ${type}`);
  return found[0];
}
