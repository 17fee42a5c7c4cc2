import type { ContentBlock } from '../../data/document-types';
import { ReadAlongText } from '../../shared/widgets/read-along-text';
import { renderRedMarks } from '../../shared/widgets/red-marks';
import { plainText } from '../../shared/widgets/inline-marks';
import { useHeadingLevel } from '../shared/heading-level';
import { headingLook, readHeadingBlock } from './logic';

/** "heading": a heading of level 1 to 3, with red marks or read-along. */
export function HeadingBlock({ block }: { block: ContentBlock }) {
  const record = readHeadingBlock(block);
  const { tag: Tag, size } = headingLook(record.level, useHeadingLevel());
  return (
    // With a listen button inside, the heading is named by its words alone.
    <Tag className={`text-gray-900 ${size}`} aria-label={record.audioSrc ? plainText(record.content) : undefined}>
      {record.audioTimestamps.length > 0 ? (
        <ReadAlongText content={record.content} audioTimestamps={record.audioTimestamps} audioSrc={record.audioSrc} />
      ) : (
        renderRedMarks(record.content)
      )}
    </Tag>
  );
}
