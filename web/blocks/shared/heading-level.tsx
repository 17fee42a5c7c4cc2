// Headings inside blocks fit the page's outline: a block's own title sits one
// level under the nearest heading before it (the page's title, a "heading"
// block, an overlay's title), its inner headings one more below, so a reader
// moving by headings never meets a skipped level.
import { createContext, useContext, type HTMLAttributes, type ReactNode } from 'react';

export type HeadingTag = 'h1' | 'h2' | 'h3' | 'h4' | 'h5' | 'h6';

/** Under the page's level-one title. */
export const BLOCK_HEADING_LEVEL = 2;

const HeadingLevelContext = createContext(BLOCK_HEADING_LEVEL);

export function clampLevel(level: number): number {
  return Math.min(Math.max(Math.trunc(level), 1), 6);
}

export function headingTag(level: number): HeadingTag {
  return `h${clampLevel(level)}` as HeadingTag;
}

/** The level a block's own title takes here; `depth` steps further down for its inner headings. */
export function useHeadingLevel(depth = 0): number {
  return clampLevel(useContext(HeadingLevelContext) + depth);
}

/** Sets the level the headings of the blocks inside take. */
export function HeadingLevel({ level, children }: { level: number; children: ReactNode }) {
  return <HeadingLevelContext.Provider value={clampLevel(level)}>{children}</HeadingLevelContext.Provider>;
}

/** Blocks drawn under one of this block's headings start a level below it. */
export function HeadingLevelBelow({ children, depth = 0 }: { children: ReactNode; depth?: number }) {
  return <HeadingLevel level={useHeadingLevel(depth) + 1}>{children}</HeadingLevel>;
}

export interface BlockHeadingProps extends HTMLAttributes<HTMLHeadingElement> {
  /** 0 for the block's own title, 1 for a heading under it, and so on. */
  depth?: number;
}

/** A heading at the block's place in the outline; its look stays the caller's. */
export function BlockHeading({ depth = 0, children, ...props }: BlockHeadingProps) {
  const Tag = headingTag(useHeadingLevel(depth));
  return <Tag {...props}>{children}</Tag>;
}
