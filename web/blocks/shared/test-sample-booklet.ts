// Tests read the sample booklet exactly as the sample service hands it out.
import { readFileSync } from 'node:fs';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { ContentBlock } from '../../data/document-types';

const SAMPLE = `${dirname(fileURLToPath(import.meta.url))}/../../../tools/sample-service/library/api/fasciculos/lengua-espanola.json`;
export const SAMPLE_MEDIA = 'https://media.test';

interface SampleActivity {
  slug: string;
  content: { pages: { content: ContentBlock[] }[] };
}

/** The sample's top-level blocks of one type, in one activity or in all of them, media address filled in. */
export function sampleBlocks(type: string, activitySlug?: string): ContentBlock[] {
  const booklet = JSON.parse(readFileSync(SAMPLE, 'utf8').replaceAll('@MEDIA_BASE_URL@', SAMPLE_MEDIA));
  return (booklet.sequences as { activities: SampleActivity[] }[])
    .flatMap((s) => s.activities)
    .filter((a) => activitySlug === undefined || a.slug === activitySlug)
    .flatMap((a) => a.content.pages)
    .flatMap((p) => p.content)
    .filter((b) => b.type === type);
}
