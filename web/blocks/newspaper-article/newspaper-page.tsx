import { useMemo, useState } from 'react';
import { AudioButton } from '../../shared/widgets/audio-button';
import { useWordTiming } from '../../shared/widgets/use-word-timing';
import { numberArticle, pictureParagraph, type NewspaperContent, type NumberedPart } from './logic';
import { BlockHeading } from '../shared/heading-level';

/** The small pages of the news exercises: beside label cards, or above question cards (larger type). */
export type CompactPage = 'labels' | 'questions';

export interface NewspaperPageProps {
  content: NewspaperContent;
  /** A small page for an exercise instead of the full article. */
  compact?: CompactPage;
  /** Prefix of the part identifiers; only a compact page carries them. */
  anchorPrefix?: string;
}

// Spacing and type of the two small pages; the rest of their look is shared.
const COMPACT_LOOKS: Record<CompactPage, Record<'listen' | 'parts' | 'dateline' | 'date' | 'headline' | 'body' | 'paragraph' | 'picture' | 'caption' | 'closing', string>> = {
  labels: {
    listen: 'right-1 top-1',
    parts: 'gap-1.5',
    dateline: 'pr-7',
    date: 'text-[9px] sm:text-[10px]',
    headline: 'text-xs sm:text-sm',
    body: 'text-[8px] font-semibold leading-snug sm:text-[9px]',
    paragraph: 'mb-1',
    picture: 'mb-1 ml-1.5',
    caption: 'text-[6px] sm:text-[7px]',
    closing: 'text-[8px] leading-snug sm:text-[9px]',
  },
  questions: {
    listen: 'right-1.5 top-1.5',
    parts: 'gap-2',
    dateline: 'pr-8',
    date: 'text-[10px] sm:text-xs',
    headline: 'text-sm sm:text-base',
    body: 'text-[10px] font-semibold leading-relaxed sm:text-xs',
    paragraph: 'mb-1.5',
    picture: 'mb-1.5 ml-2',
    caption: 'text-[7px] sm:text-[8px]',
    closing: 'text-[10px] leading-relaxed sm:text-xs',
  },
};

const SPOKEN = 'bg-blk-spoken text-blk-on-spoken';

/** A read part as word elements; the spoken word takes the read-along colours. */
function Words({ part, spoken }: { part: NumberedPart; spoken: number | null }) {
  return (
    <>
      {part.words.map((word, k) => (
        <span key={k}>
          {k > 0 && ' '}
          <span
            data-word={part.offset + k}
            className={`rounded px-0.5 transition-colors duration-100 ${spoken === part.offset + k ? SPOKEN : ''}`}
          >
            {word}
          </span>
        </span>
      ))}
    </>
  );
}

/** Three thin rules beside the date. */
function Band({ compact }: { compact: boolean }) {
  const lines = compact ? ['h-[2px]', 'h-px', 'h-[2px]'] : ['h-[2.5px]', 'h-[2px]', 'h-[2.5px]'];
  return (
    <div aria-hidden="true" className={`flex flex-1 flex-col ${compact ? 'gap-px' : 'gap-[0.1875rem]'}`}>
      {lines.map((height, k) => (
        <span key={k} className={`block rounded-full bg-blk-border-strong ${height}`} />
      ))}
    </div>
  );
}

/** A news item laid out as a printed page, read along with its own narration. */
export function NewspaperPage({ content, compact: small, anchorPrefix }: NewspaperPageProps) {
  const compact = small !== undefined;
  const look = small === undefined ? undefined : COMPACT_LOOKS[small];
  const article = useMemo(() => numberArticle(content), [content]);
  const pictureAt = pictureParagraph(content);
  // Only this page's own clip drives the highlight, never the page narration.
  const [audio, setAudio] = useState<HTMLAudioElement | null>(null);
  const spoken = useWordTiming(audio, content.audioTimestamps);
  const id = (part: string) => (compact && anchorPrefix !== undefined ? `${anchorPrefix}-${part}` : undefined);

  const picture = pictureAt !== null && (
    <div
      className={
        look
          ? `float-right w-20 sm:w-24 ${look.picture}`
          : 'float-right mb-3 ml-5 w-48 sm:w-60'
      }
    >
      <img
        id={id('image')}
        src={content.imageSrc}
        alt={content.imageAlt}
        width={compact ? 120 : 320}
        height={compact ? 90 : 240}
        className={`h-auto w-full ${compact ? 'rounded-sm' : 'rounded-md'}`}
      />
      {content.imageCaption && (
        <p
          id={id('caption')}
          className={
            look
              ? `mt-0.5 text-center font-semibold leading-tight text-blk-text-strong ${look.caption}`
              : 'mt-1.5 text-center text-xs leading-tight text-blk-text-soft sm:text-sm'
          }
        >
          {content.imageCaption}
        </p>
      )}
    </div>
  );

  // Narrower than 16 letters (large letters, a zoomed page), the full page's listen button takes
  // a line of its own above the date, which then has the whole width, and the margins narrow.
  const listen = content.audioSrc && (
    <div className={`absolute z-10 ${look ? look.listen : 'right-3 top-3 @max-[16em]:static @max-[16em]:flex @max-[16em]:justify-end @max-[16em]:px-3 @max-[16em]:pt-3'}`}>
      <AudioButton audioSrc={content.audioSrc} label="Escuchar la noticia completa" onAudio={setAudio} />
    </div>
  );

  const sheet = (
    <div
      className={
        compact
          ? 'mx-2 my-2.5 rounded border border-blk-line bg-white hyphens-none sm:m-3'
          : 'relative mx-3 my-4 rounded-lg border border-blk-line bg-white sm:m-5 @max-[16em]:mx-1.5'
      }
    >
      {!compact && listen}
      <div
        className={
          look
            ? `flex flex-col px-3 py-2.5 sm:px-4 sm:py-3 ${look.parts}`
            : 'flex flex-col gap-4 p-5 sm:gap-5 sm:px-8 sm:py-7'
        }
      >
        <div className={look ? `flex items-center gap-2 ${look.dateline}` : 'flex items-center gap-4 pr-12 @max-[16em]:pr-0'}>
          <Band compact={compact} />
          <span
            id={id('date')}
            className={
              look
                ? `text-center font-bold text-blk-text-body ${look.date}`
                : 'text-center text-sm font-bold text-blk-text-body sm:text-base'
            }
          >
            <Words part={article.date} spoken={spoken} />
          </span>
          <Band compact={compact} />
        </div>
        {look ? (
          <BlockHeading id={id('headline')} className={`font-black leading-tight text-blk-text-strong ${look.headline}`}>
            <Words part={article.headline} spoken={spoken} />
          </BlockHeading>
        ) : (
          <BlockHeading className="text-2xl font-black leading-tight text-blk-text-strong sm:text-3xl lg:text-4xl">
            <Words part={article.headline} spoken={spoken} />
          </BlockHeading>
        )}
        <div
          id={id('body')}
          className={
            look
              ? `text-justify text-blk-text-strong ${look.body}`
              : 'text-justify text-base leading-relaxed text-blk-text hyphens-none sm:text-lg'
          }
        >
          {content.paragraphs.map((paragraph, k) => (
            <div key={k} className={look ? look.paragraph : 'mb-3'}>
              {k === pictureAt && picture}
              <p id={id(`paragraph-${k}`)} className={paragraph.bold ? `${look ? 'font-bold' : 'font-semibold'} italic` : undefined}>
                <Words part={article.paragraphs[k]} spoken={spoken} />
              </p>
            </div>
          ))}
          <div className="clear-both" />
        </div>
        {article.closing && (
          <p
            id={id('closing')}
            className={
              look
                ? `font-bold text-blk-text-strong ${look.closing}`
                : 'text-base font-bold leading-relaxed text-blk-text-strong hyphens-none sm:text-lg'
            }
          >
            <Words part={article.closing} spoken={spoken} />
          </p>
        )}
      </div>
    </div>
  );

  if (compact) {
    return (
      <div className="relative w-full rounded-lg border border-blk-border bg-blk-line/80 shadow-sm">
        {listen}
        {sheet}
      </div>
    );
  }
  // The size container of the narrow look is a box of the block's width: the page itself
  // keeps to its text's width.
  return (
    <div className="@container">
      <article
        aria-label="Artículo de periódico"
        className="mx-auto w-fit max-w-[min(100%,56rem)] rounded-xl border border-blk-border bg-blk-line/80 shadow-sm"
      >
        {sheet}
      </article>
    </div>
  );
}
