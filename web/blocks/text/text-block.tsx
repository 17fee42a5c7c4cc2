import type { ContentBlock } from '../../data/document-types';
import { ReadAlongText } from '../../shared/widgets/read-along-text';
import { renderRedMarks } from '../../shared/widgets/red-marks';
import { readTextBlock, textLayout, type TextBlockRecord } from './logic';
import { ParagraphReadAlongBox } from './paragraph-read-along-box';

function textClass(record: TextBlockRecord): string {
  return (
    'leading-relaxed ' +
    (record.bold ? 'font-semibold ' : '') +
    (record.italic ? 'italic text-gray-500' : 'text-gray-800')
  );
}

export function boxClass(record: TextBlockRecord): string {
  return (
    'rounded-xl px-5 py-4 sm:px-6 sm:py-5 ' +
    (record.boxVariant === 'blue-border'
      ? 'border-2 border-blue-200 bg-white text-lg font-bold sm:text-xl'
      : 'border border-amber-200 bg-amber-50/80 text-justify')
  );
}

/** "text": a paragraph, or a box of paragraphs, with red marks and read-along. */
export function TextBlock({ block }: { block: ContentBlock }) {
  const record = readTextBlock(block);
  const layout = textLayout(record);
  const style = textClass(record);

  if (layout.kind === 'line') {
    return (
      <p className={style}>
        {layout.readAlong ? (
          <ReadAlongText content={record.content} audioTimestamps={record.audioTimestamps} audioSrc={record.audioSrc} />
        ) : (
          renderRedMarks(record.content)
        )}
      </p>
    );
  }
  if (layout.kind === 'paragraph-box') {
    return <ParagraphReadAlongBox record={record} paragraphs={layout.paragraphs} className={`${boxClass(record)} ${style}`} />;
  }
  return (
    <div className={`${boxClass(record)} ${style} flex flex-col gap-3`}>
      {layout.paragraphs.map((paragraph, i) => (
        <p key={i}>
          {layout.readAlong ? (
            <ReadAlongText content={paragraph} audioTimestamps={record.audioTimestamps} audioSrc={record.audioSrc} />
          ) : (
            renderRedMarks(paragraph)
          )}
        </p>
      ))}
    </div>
  );
}
