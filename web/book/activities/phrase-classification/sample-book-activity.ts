// For tests: an activity of the sample book "el-pollito-pito" as the data
// layer builds it from the sample service's answer.
import { readFileSync } from 'node:fs';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { BookActivity } from '../../../data/document-types';
import { buildBookContent } from '../../../data/document-normalize';

const SAMPLE = `${dirname(fileURLToPath(import.meta.url))}/../../../../tools/sample-service/library/api/books/el-pollito-pito.json`;
export const SAMPLE_MEDIA = 'https://media.test';

export function sampleBookActivity(type: string): BookActivity {
  const answer = JSON.parse(readFileSync(SAMPLE, 'utf8').replaceAll('@MEDIA_BASE_URL@', SAMPLE_MEDIA));
  const book = buildBookContent('el-pollito-pito', answer.detail, answer.pages, answer.glossary);
  const found = book.activities.items.filter((item) => item.type === type);
  if (found.length !== 1) throw new Error(`the sample book has ${found.length} activities of type ${type}`);
  return found[0];
}
