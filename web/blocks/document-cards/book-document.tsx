import { bookReading, splitBookParagraphs, titleColorClass, type SelectionDocument } from './logic';
import { DocumentListenButton, ReadAlongWords, renderBoldMarks, useClickReadAlong } from './read-along';
import { BlockHeading } from '../shared/heading-level';

/** A page of a story book: narration, then dialogue lines beside the picture. */
export function BookDocument({ doc, titleColor }: { doc: SelectionDocument; titleColor?: string }) {
  const { audioSrc, activeIndex, setClickAudio } = useClickReadAlong(doc.fullAudioSrc, doc.fullAudioTimestamps);
  const reading = bookReading(doc);
  const written = splitBookParagraphs(doc.paragraphs ?? []);
  const narration = audioSrc ? reading.narration : written.narration;
  const dialogue = audioSrc ? reading.dialogue : written.dialogue;
  const words = (text: string, at: number) =>
    audioSrc ? <ReadAlongWords text={text} offset={at} activeIndex={activeIndex} /> : text;
  return (
    <div className="flex h-full w-full flex-col gap-2 p-4">
      <div className="flex items-start gap-2">
        <BlockHeading className={`flex-1 text-lg font-bold ${titleColorClass(titleColor)}`}>{words(doc.title, reading.titleAt)}</BlockHeading>
        {audioSrc && <DocumentListenButton audioSrc={audioSrc} label="Escuchar el cuento" onAudio={setClickAudio} />}
      </div>
      {doc.authorLine && (
        <>
          <p className="text-xs text-blk-text-muted">
            {audioSrc ? words(reading.author ?? '', reading.authorAt) : renderBoldMarks(doc.authorLine)}
          </p>
          <hr className="border-blk-border" />
        </>
      )}
      <div className="flex flex-col gap-2">
        {narration.map((paragraph, i) => (
          <p key={i} className="text-sm leading-relaxed">
            {words(paragraph, reading.narrationAt[i])}
          </p>
        ))}
      </div>
      {dialogue.length > 0 && (
        <div className="flex items-end gap-2">
          <div className="flex min-w-0 flex-1 flex-col gap-0.5">
            {dialogue.map((line, i) => (
              <p key={i} className="text-sm">
                {words(line, reading.dialogueAt[i])}
              </p>
            ))}
          </div>
          {doc.imageSrc && <img src={doc.imageSrc} alt={doc.imageAlt ?? ''} className="h-auto w-28 shrink-0 sm:w-36" />}
        </div>
      )}
    </div>
  );
}
