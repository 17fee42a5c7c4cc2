import { newspaperNumbering, titleColorClass, type SelectionDocument } from './logic';
import { DocumentListenButton, ReadAlongWords, useClickReadAlong } from './read-along';
import { BlockHeading } from '../shared/heading-level';

type Reading = ReturnType<typeof useClickReadAlong>;

/** Shows a text as read-along words when the document has its full clip, else as written. */
function Words({ text, at, reading, always = false }: { text: string; at: number; reading: Reading; always?: boolean }) {
  if (!always && !reading.audioSrc) return <>{text}</>;
  return <ReadAlongWords text={text} offset={at} activeIndex={reading.activeIndex} />;
}

/** A newspaper article: the picture in a column beside the text, or floated inside it. */
export function NewspaperDocument({ doc, titleColor }: { doc: SelectionDocument; titleColor?: string }) {
  const reading = useClickReadAlong(doc.fullAudioSrc, doc.fullAudioTimestamps);
  if (doc.inlineImage) return <InlineNewspaperBody doc={doc} reading={reading} />;
  const at = newspaperNumbering(doc);
  const width = doc.imageWidthPercent ?? 55;
  return (
    <div className="flex h-full w-full">
      <div className="flex min-w-0 flex-1 flex-col gap-1.5 p-3">
        <div className="flex items-start gap-2">
          <BlockHeading className={`flex-1 text-base font-black leading-tight ${titleColorClass(titleColor)}`}>
            <Words text={doc.title} at={at.title} reading={reading} />
          </BlockHeading>
          {reading.audioSrc && (
            <DocumentListenButton audioSrc={reading.audioSrc} label="Escuchar el artículo" onAudio={reading.setClickAudio} />
          )}
        </div>
        {doc.leadText && (
          <p className="text-xs font-bold text-blk-text-strong">
            <Words text={doc.leadText} at={at.lead} reading={reading} />
          </p>
        )}
        {(doc.paragraphs ?? []).map((paragraph, i) => (
          <p key={paragraph} className="text-[13px] text-blk-text">
            <Words text={paragraph} at={at.paragraphs[i]} reading={reading} />
          </p>
        ))}
        {doc.source && <p className="mt-auto whitespace-pre-line text-[10px] italic text-blk-text-muted">{doc.source}</p>}
      </div>
      {doc.imageSrc && (
        <div className="flex shrink-0 flex-col" style={{ width: `${width}%` }}>
          <img src={doc.imageSrc} alt={doc.imageAlt ?? ''} className="min-h-0 w-full flex-1 object-cover object-center" />
          {doc.imageAlt && <p className="text-right text-[11px]">{doc.imageAlt}</p>}
        </div>
      )}
    </div>
  );
}

/** The newspaper with a small picture floated inside its body and a date line on top. */
export function InlineNewspaperDocument({ doc }: { doc: SelectionDocument }) {
  const reading = useClickReadAlong(doc.fullAudioSrc, doc.fullAudioTimestamps);
  return <InlineNewspaperBody doc={doc} reading={reading} />;
}

function InlineNewspaperBody({ doc, reading }: { doc: SelectionDocument; reading: Reading }) {
  const at = newspaperNumbering(doc);
  const width = doc.imageWidthPercent ?? 30;
  return (
    <div className="flex h-full w-full flex-col gap-2 p-4 sm:p-5">
      <div className="flex items-center justify-between gap-2 border-b border-blk-border pb-1">
        <span className="text-[11px] text-blk-text-body">{doc.date}</span>
        <span className="flex items-center gap-2">
          {doc.publication && <span className="text-[11px] uppercase tracking-widest">{doc.publication}</span>}
          {reading.audioSrc && (
            <DocumentListenButton audioSrc={reading.audioSrc} label="Escuchar el artículo" onAudio={reading.setClickAudio} />
          )}
        </span>
      </div>
      <BlockHeading className="text-base font-black text-blk-text-strong sm:text-lg">
        <Words text={doc.title} at={at.title} reading={reading} always />
      </BlockHeading>
      {doc.leadText && (
        <p className="text-xs font-bold sm:text-sm">
          <Words text={doc.leadText} at={at.lead} reading={reading} always />
        </p>
      )}
      <div className="text-xs sm:text-[13px]">
        {doc.imageSrc && (
          <figure className="float-right ml-3" style={{ width: `${width}%` }}>
            <div className="aspect-[4/3] w-full overflow-hidden">
              <img src={doc.imageSrc} alt={doc.imageAlt ?? ''} className="h-full w-full object-cover" />
            </div>
            {doc.imageAlt && <figcaption className="text-center text-[10px]">{doc.imageAlt}</figcaption>}
          </figure>
        )}
        <div className="flex flex-col gap-1.5">
          {(doc.paragraphs ?? []).map((paragraph, i) => (
            <p key={paragraph}>
              <Words text={paragraph} at={at.paragraphs[i]} reading={reading} always />
            </p>
          ))}
        </div>
      </div>
      {doc.source && (
        <p className="mt-auto whitespace-pre-line border-t border-blk-line pt-1 text-[10px] italic">{doc.source}</p>
      )}
    </div>
  );
}
