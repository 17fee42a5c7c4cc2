import { useState } from 'react';
import { Sparkles } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { plainText } from '../../shared/widgets/inline-marks';
import { ReadAlongText } from '../../shared/widgets/read-along-text';
import { readSequenceCover, type CoverLine } from './logic';
import { BlockHeading } from '../shared/heading-level';
import { useTitleFit } from '../shared/title-fit';

// The cover writes in the ink of the ground it stands on: the page sets it for
// the sequence colour; on any other ground (a theme's, a card) it is the
// theme's text colour. The opposite ink sets things off from that ground.
const INKS =
  '[--cover-ink:var(--on-sequence,var(--color-text-primary))] ' +
  '[--cover-opposite:var(--on-sequence-opposite,var(--color-background))]';
const INK = 'text-(color:--cover-ink)';

// Listen buttons ringed in the ink, so their edge shows on any ground.
const COVER_BUTTONS =
  '[&_button]:border-2 [&_button]:border-(color:--cover-ink) [&_button]:bg-transparent [&_button]:text-(color:--cover-ink) ' +
  '[&_button:hover]:bg-[color-mix(in_srgb,var(--cover-ink)_15%,transparent)] ' +
  '[&_button:active]:bg-[color-mix(in_srgb,var(--cover-ink)_25%,transparent)] ' +
  '[&_button[aria-pressed=true]]:bg-(color:--cover-ink) [&_button[aria-pressed=true]]:text-(color:--cover-opposite)';

function Line({ line, audioLabel }: { line: CoverLine; audioLabel: string }) {
  if (!line.readAlong) return <>{line.text}</>;
  return (
    <ReadAlongText
      content={line.text}
      audioTimestamps={line.readAlong.audioTimestamps}
      audioSrc={line.readAlong.audioSrc}
      audioLabel={audioLabel}
    />
  );
}

/** "sequence-cover": the opening page of a sequence, standing on the page's own ground. */
export function SequenceCoverBlock({ block }: { block: ContentBlock }) {
  const cover = readSequenceCover(block);
  const [title, setTitle] = useState<HTMLSpanElement | null>(null);
  const { scale } = useTitleFit(title, title?.parentElement?.parentElement ?? null, cover.heading?.text ?? '');
  return (
    <div
      className={
        `sequence-cover ${INKS} flex min-h-[420px] flex-col items-center justify-center gap-6 overflow-hidden px-8 py-10 ` +
        'sm:min-h-[480px] sm:flex-row sm:flex-wrap sm:gap-10 sm:px-12 sm:py-14 lg:gap-16'
      }
    >
      {/* With large letters the title takes the whole width and the picture goes below it; a word
          wider than the cover itself draws the title smaller, down to the reader's letter size,
          and breaks only there rather than running out of it. */}
      <div className={`flex min-w-0 max-w-full flex-1 flex-col sm:min-w-[min(100%,calc(18rem_*_var(--reading-scale,1)))] items-center gap-4 text-center sm:items-start sm:gap-6 sm:text-left ${COVER_BUTTONS}`}>
        <span className={`inline-flex max-w-full items-center gap-2 rounded-full bg-[color-mix(in_srgb,var(--cover-opposite)_20%,transparent)] px-4 py-1.5 text-lg font-bold ${INK} backdrop-blur-xs sm:text-xl`}>
          <Sparkles size={20} aria-hidden="true" className="shrink-0" />
          <span className="min-w-0">{cover.badge}</span>
        </span>
        {/* A heading that reads along is named by its words alone: its listen button is no word of
            it, and where its line wraps the words' own spaces are lost to the screen reader's name
            ("Númeroshasta"), so Orca took no place at the heading the page focuses. */}
        {cover.heading && (
          <BlockHeading
            className={`max-w-full text-4xl font-extrabold leading-tight ${INK} drop-shadow-sm sm:text-5xl lg:text-6xl`}
            aria-label={cover.heading.readAlong ? plainText(cover.heading.text) : undefined}
          >
            <span ref={setTitle} style={scale < 1 ? { fontSize: `${scale}em` } : undefined}>
              <Line line={cover.heading} audioLabel="Escuchar título" />
            </span>
          </BlockHeading>
        )}
        {cover.subtitle && (
          <p className={`max-w-[min(100%,24rem)] text-base leading-relaxed ${INK} hyphens-none sm:text-lg`}>
            <Line line={cover.subtitle} audioLabel="Escuchar subtítulo" />
          </p>
        )}
      </div>
      {cover.imageSrc && (
        <div className="aspect-square w-56 max-w-full shrink-0 sm:w-64 lg:w-80">
          <img
            src={cover.imageSrc}
            alt={cover.imageAlt}
            className="h-full w-full object-contain drop-shadow-[0_25px_25px_color-mix(in_srgb,_var(--color-blk-shadow)_15%,_transparent)]"
          />
        </div>
      )}
    </div>
  );
}
