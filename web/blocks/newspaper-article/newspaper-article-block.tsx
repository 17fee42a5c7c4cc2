import { useMemo } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { readNewspaper } from './logic';
import { NewspaperPage } from './newspaper-page';

/** "newspaper-article": a news item to read, with no exercise. */
export function NewspaperArticleBlock({ block }: { block: ContentBlock }) {
  const content = useMemo(() => readNewspaper(block), [block]);
  return <NewspaperPage content={content} />;
}
