import { Fragment, useCallback, useLayoutEffect, useMemo, useState } from 'react';
import { type ElementSize, useElementSize } from '../../shared/widgets/use-element-size';
import type { ActivityPage, WordTimestamp } from '../../data/document-types';
import { BlockRenderer } from '../../blocks/block-renderer';
import { HeadingLevel } from '../../blocks/shared/heading-level';
import { whiteTextFill } from '../../blocks/shared/record-colour';
import { useTitleFit } from '../../blocks/shared/title-fit';
import { useWordTiming } from '../../shared/widgets/use-word-timing';
import {
  badgeText,
  coverTitle,
  isCoverPage,
  labelWidthFor,
  rainbowChars,
  rainbowWords,
  STAR_CLIP_PATH,
  starBoxFor,
  titlePieces,
  titleWords,
  type ColoredChar,
} from './logic';

export { RAINBOW_COLORS, STAR_CLIP_PATH } from './logic';

const ENTRANCE = 'fade-in-up 320ms cubic-bezier(0.25, 0.46, 0.45, 0.94)';
// Once, then still: nothing on a page moves on its own for more than five seconds.
const EVALUATION_GLOW = 'eval-neon-glow 3.6s ease-in-out 0.32s';
const HIGHLIGHT = 'bg-blk-spoken text-blk-on-spoken';

export interface ActivityPageArticleProps {
  page: ActivityPage;
  rainbowTitle?: boolean;
  activityLabel?: string;
  sequenceColor?: string;
  /** The title clip while the narration plays it. */
  pageAudio: HTMLAudioElement | null;
  isEvaluation?: boolean;
}

/** One page of an activity: title and badge on a card, then its blocks. */
export function ActivityPageArticle({
  page,
  rainbowTitle = false,
  activityLabel,
  sequenceColor,
  pageAudio,
  isEvaluation = false,
}: ActivityPageArticleProps) {
  // Narration changes reach the blocks through the page-audio context; they do not draw every block again.
  const blocks = useMemo(
    () => <BlockRenderer blocks={page.content} instructionTimestamps={page.instructionTimestamps} />,
    [page.content, page.instructionTimestamps],
  );
  if (isCoverPage(page)) {
    return (
      // Named by the cover's title words alone: WebKit named it by the heading's text, listen button
      // included and two words glued where the title's line wraps.
      <article className="mx-auto w-full max-w-[64rem]" style={{ animation: ENTRANCE }} aria-label={coverTitle(page)}>
        {/* A cover page has no title of its own: the cover's heading is the page's. */}
        <HeadingLevel level={1}>{blocks}</HeadingLevel>
      </article>
    );
  }
  const badge = badgeText(page, activityLabel);
  return (
    <article
      className={
        // The card is its own ground: what stands on it does not take the sequence colour's ink.
        'page-card mx-auto w-full max-w-[64rem] rounded-3xl bg-white px-6 py-10 [--on-sequence:initial] [--on-sequence-opposite:initial]' +
        (isEvaluation ? ' eval-body-shine' : '')
      }
      style={{ animation: isEvaluation ? `${ENTRANCE}, ${EVALUATION_GLOW}` : ENTRANCE }}
    >
      {/* In a narrow window the badge goes under the title. */}
      <div className="mb-10 flex flex-wrap items-center justify-center gap-4">
        <ActivityPageTitle text={page.title ?? ''} audio={pageAudio} timestamps={page.audioTimestamps} rainbow={rainbowTitle} />
        {badge !== null && <SubActivityBadge label={badge} color={sequenceColor} />}
      </div>
      <hr className="mb-6 border-gray-200" />
      {blocks}
    </article>
  );
}

export interface ActivityPageTitleProps {
  text: string;
  audio: HTMLAudioElement | null;
  timestamps?: WordTimestamp[];
  rainbow?: boolean;
}

const TITLE = 'min-w-0 max-w-full text-[2em] font-black leading-tight tracking-tight';
// Each word a box of its own that no line breaks inside; useTitleFit keeps the widest one within the row,
// down to the reader's letter size, where a word still too wide breaks.
const wordClass = (breaks: boolean) => (breaks ? 'inline' : 'inline-block whitespace-nowrap');

function Letters({ chars }: { chars: ColoredChar[] }) {
  return chars.map((c, i) => (c.color === null ? c.char : <span key={i} style={{ color: c.color }}>{c.char}</span>));
}

/** A title without timings, as it comes: rainbow letters take a colour step for every letter but spaces. */
function UntimedWords({ text, rainbow, breaks }: { text: string; rainbow: boolean; breaks: boolean }) {
  const pieces = useMemo(() => {
    const chars = rainbow ? rainbowChars(text) : null;
    let at = 0;
    return titlePieces(text).map((piece) => {
      const length = Array.from(piece.text).length;
      const letters = chars?.slice(at, at + length) ?? null;
      at += length;
      return { ...piece, letters };
    });
  }, [text, rainbow]);
  return pieces.map((piece, i) =>
    piece.word ? (
      <span key={i} className={wordClass(breaks)}>
        {piece.letters ? <Letters chars={piece.letters} /> : piece.text}
      </span>
    ) : (
      piece.text
    ),
  );
}

/** The page title; with timings its words light up as the title clip speaks them. */
export function ActivityPageTitle({ text, audio, timestamps, rainbow = false }: ActivityPageTitleProps) {
  const timed = !!timestamps && timestamps.length > 0;
  const words = useMemo(() => titleWords(text), [text]);
  const letters = useMemo(() => (rainbow ? rainbowWords(words) : null), [rainbow, words]);
  const active = useWordTiming(timed ? audio : null, timestamps);
  const [heading, setHeading] = useState<HTMLHeadingElement | null>(null);
  const { scale, breaks } = useTitleFit(heading, heading?.parentElement ?? null, `${timed} ${text}`, 2);
  const size = scale < 1 ? { fontSize: `${2 * scale}em` } : undefined;

  if (!timed) {
    return rainbow ? (
      <h1
        ref={setHeading}
        className={`${TITLE} rainbow-title uppercase`}
        style={{ ...size, textShadow: '0 2px 3px color-mix(in srgb, var(--color-blk-shadow) 15%, transparent)' }}
      >
        <UntimedWords text={text} rainbow breaks={breaks} />
      </h1>
    ) : (
      <h1 ref={setHeading} className={`${TITLE} text-gray-900`} style={size}>
        <UntimedWords text={text} rainbow={false} breaks={breaks} />
      </h1>
    );
  }
  return (
    <h1 ref={setHeading} className={rainbow ? `${TITLE} rainbow-title` : `${TITLE} text-gray-900`} style={size}>
      {words.map((word, i) => (
        <Fragment key={i}>
          {i > 0 && ' '}
          <span className={`${wordClass(breaks)} rounded-sm` + (active === i ? ` ${HIGHLIGHT}` : '')}>
            {/* The spoken word is read black on yellow, rainbow or not. */}
            {letters && active !== i ? <Letters chars={letters[i]} /> : word}
          </span>
        </Fragment>
      ))}
    </h1>
  );
}

/** A star with the sub-activity letter, in the sequence colour. */
export function SubActivityBadge({ label, color }: { label: string; color?: string }) {
  // A label of words ("Para pensar") puts one word a line. The star is sized
  // round the text as drawn (any font, letter size and spacing), so every
  // line stays inside its inner points; until measured, sizes in em.
  const words = label.trim().length > 2;
  const [text, setText] = useState<HTMLSpanElement | null>(null);
  const [observe, textSize] = useElementSize<HTMLSpanElement>();
  // A single letter keeps its em square: measuring it would only cost the
  // page a forced layout and two more renders as it opens.
  const ref = useCallback(
    (span: HTMLSpanElement | null) => {
      const measured = words ? span : null;
      setText(measured);
      observe(measured);
    },
    [observe, words],
  );
  const { box, labelWidth } = useStarBox(text, textSize);
  const size = words ? 'text-base leading-tight' : 'min-h-[2.7em] min-w-[2.7em] text-lg sm:text-xl';
  const fallback = words ? 'px-[1.9em] py-[1.35em]' : 'h-[2.7em] w-[2.7em]';
  return (
    <div
      role="img"
      aria-label={`Sub-actividad ${label}`}
      className={`flex shrink-0 select-none items-center justify-center font-black text-white ${size}${box ? '' : ` ${fallback}`}`}
      style={{
        clipPath: STAR_CLIP_PATH,
        backgroundColor: color ? whiteTextFill(color) : 'var(--color-primary)',
        ...(box && { width: `${box.width}px`, height: `${box.height}px` }),
      }}
    >
      <span
        ref={ref}
        className={labelWidth !== null ? 'text-center [overflow-wrap:anywhere]' : words ? 'w-min text-center' : 'text-center'}
        style={labelWidth !== null ? { width: `${labelWidth}px` } : undefined}
      >
        {label}
      </span>
    </div>
  );
}

/**
 * The star's box for the text in `span`, in layout pixels, measured from the
 * glyphs' own boxes and again whenever the text changes size (`size`: letter
 * size, spacing, font, a font that loads late). A star wider than the row
 * that holds it (large letters in a narrow window) gets a narrower label,
 * `labelWidth`, whose lines (a long word broken) make a star that fits; the
 * label tries its own width again when the row or the letters change.
 */
function useStarBox(
  span: HTMLSpanElement | null,
  size: ElementSize | null,
): { box: { width: number; height: number } | null; labelWidth: number | null } {
  const [box, setBox] = useState<{ width: number; height: number } | null>(null);
  // The label's width, the width of the star it last made, and the letters it was made for.
  const [fit, setFit] = useState<{ labelWidth: number; star: number; letters: string } | null>(null);
  const [observeRow, rowSize] = useElementSize<HTMLElement>();
  useLayoutEffect(() => observeRow(span?.parentElement?.parentElement ?? null), [span, observeRow]);
  useLayoutEffect(() => setFit(null), [rowSize?.width]);
  useLayoutEffect(() => {
    // `size` only calls for a new measure: the glyph boxes are read here.
    if (!span) return;
    // Other letters (size, spacing, font) try the label's own width again.
    const style = getComputedStyle(span);
    const letters = `${style.fontSize} ${style.letterSpacing} ${style.wordSpacing} ${style.fontFamily}`;
    if (fit !== null && fit.letters !== letters) {
      setFit(null);
      return;
    }
    const shown = span.getBoundingClientRect();
    // The page may be zoomed by a transform: glyph boxes come back to layout pixels.
    if (span.offsetWidth === 0 || shown.width === 0) return;
    const scale = shown.width / span.offsetWidth;
    const cx = (shown.left + shown.right) / 2;
    const cy = (shown.top + shown.bottom) / 2;
    const range = document.createRange();
    range.selectNodeContents(span);
    let halfWidth = 0;
    let halfHeight = 0;
    for (const r of range.getClientRects()) {
      halfWidth = Math.max(halfWidth, cx - r.left, r.right - cx);
      halfHeight = Math.max(halfHeight, cy - r.top, r.bottom - cy);
    }
    if (halfWidth === 0 || halfHeight === 0) return;
    const next = starBoxFor(halfWidth / scale, halfHeight / scale);
    const width = Math.ceil(next.width);
    const height = Math.ceil(next.height);
    setBox((old) => (old && old.width === width && old.height === height ? old : { width, height }));
    // Narrowed again only while each narrowing makes the star narrower: more
    // lines make it taller, and a star is at least half as wide as tall.
    const row = span.parentElement?.parentElement;
    const labelWidth = row ? labelWidthFor(span.offsetWidth, width, row.clientWidth) : null;
    if (labelWidth !== null && (fit === null || width < fit.star)) setFit({ labelWidth, star: width, letters });
  }, [span, size, fit]);
  return { box, labelWidth: fit?.labelWidth ?? null };
}
