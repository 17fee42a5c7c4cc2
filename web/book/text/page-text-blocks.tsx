// The text of a picture-book page over its picture, each block where the
// book places it, with the spoken word lit while the narration plays.
import { Fragment, useEffect, useLayoutEffect, useRef, useState, type CSSProperties, type ReactNode } from 'react';
import type { BookTextBlock } from '../../data/document-types';
import { HIGHLIGHT_COLORS } from './constants';
import { keepInView } from '../../shared/focus/lit-word-in-view';
import { useFollowedWords } from '../narration/use-followed-words';
import { blockBoxStyle, blockTextScale, lineEndIndices, pageTextColor, stackShifts, textBlockStyle } from './text-layout';

// No transition: the lit word shows in the frame its sound starts. The lit word
// drops the page text's halo: its own ground carries the contrast, and a dark
// halo round dark glyphs fills their counters in.
export function wordStyle(lit: boolean, plainColor: string): CSSProperties {
  return lit
    ? { backgroundColor: HIGHLIGHT_COLORS.bg, color: HIGHLIGHT_COLORS.color, textShadow: 'none' }
    : { backgroundColor: 'transparent', color: plainColor };
}

/** The block's words, one span each, with its line ends; plain text when untimed. */
export function renderTimedWords(block: BookTextBlock, active: number | null): ReactNode {
  const words = block.wordTimestamps;
  if (!words || words.length === 0) return block.text;
  const lineEnds = lineEndIndices(block.text ?? '');
  const plainColor = pageTextColor(block);
  return words.map((word, i) => (
    <Fragment key={i}>
      <span data-active={i === active ? 'true' : undefined} style={wordStyle(i === active, plainColor)}>
        {word.word ?? ''}
      </span>
      {lineEnds.has(i) ? <br /> : i < words.length - 1 ? ' ' : null}
    </Fragment>
  ));
}

export interface PageTextBlocksProps {
  textBlocks: BookTextBlock[] | undefined;
  currentAudioTime: number;
  activeSegmentId: string | number | null | undefined;
  /** Reader text size in pixels. */
  textSize: number;
  fontFamily: string;
  /** 0 to 100 per cent. */
  textBackgroundOpacity: number;
  /** Width of the page the area shows at once, in page units, when the page is zoomed wider than it. */
  visibleWidth?: number;
}

const sameShifts = (a: readonly number[], b: readonly number[]) => a.length === b.length && a.every((v, i) => v === b[i]);

/**
 * Moves down each block that larger letters grew into, measured in the page
 * layer's own units (a transform on it does not change them), and again on
 * every change of a block's size, as when the font arrives.
 */
function useStackedBlocks(count: number) {
  const boxes = useRef<(HTMLDivElement | null)[]>([]);
  const [shifts, setShifts] = useState<number[]>([]);
  useLayoutEffect(() => {
    const measure = () => {
      const elements = boxes.current.slice(0, count);
      if (elements.some((e) => !e)) return;
      const next = stackShifts(
        elements.map((e) => ({ top: e!.offsetTop, height: e!.offsetHeight, left: e!.offsetLeft, width: e!.offsetWidth })),
      );
      setShifts((old) => (sameShifts(old, next) ? old : next));
    };
    measure();
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(measure);
    for (const e of boxes.current.slice(0, count)) if (e) observer.observe(e);
    return () => observer.disconnect();
  });
  return { boxes, shifts };
}

/**
 * Brings the lit word back into its scrolling area's view when it leaves it
 * (a zoomed page larger than its area), the least way: while it stays in
 * view nothing moves.
 */
function useLitWordInView(boxes: { current: (HTMLDivElement | null)[] }, lit: readonly (number | null)[]) {
  const key = lit.join(',');
  useEffect(() => {
    for (const box of boxes.current) {
      keepInView(box?.querySelector('[data-active="true"]'));
    }
  }, [boxes, key]);
}

export function PageTextBlocks({
  textBlocks,
  currentAudioTime,
  activeSegmentId,
  textSize,
  fontFamily,
  textBackgroundOpacity,
  visibleWidth,
}: PageTextBlocksProps) {
  const lit = useFollowedWords(textBlocks, activeSegmentId, currentAudioTime);
  const { boxes, shifts } = useStackedBlocks(textBlocks?.length ?? 0);
  useLitWordInView(boxes, lit);
  if (!textBlocks || textBlocks.length === 0) return null;
  return (
    <>
      {textBlocks.map((block, i) => {
        const active = lit[i] ?? null;
        const style = textBlockStyle(block, textSize, fontFamily, textBackgroundOpacity);
        return (
          <div
            key={block.id}
            ref={(e) => {
              boxes.current[i] = e;
            }}
            className="book-text-block"
            style={{
              ...blockBoxStyle(block, style, blockTextScale(block, textSize), visibleWidth),
              ...(shifts[i] ? { translate: `0 ${shifts[i]}px` } : {}),
            }}
          >
            <div style={{ ...style, maxWidth: '100%' }}>{renderTimedWords(block, active)}</div>
          </div>
        );
      })}
    </>
  );
}
