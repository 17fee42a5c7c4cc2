import type { ContentBlock } from '../../data/document-types';
import { nonEmptyText } from '../shared/fields';
import { HUE_CARDS } from '../shared/hue-cards';

/** One pair of a "matching-pairs" block. */
export interface MatchingPair {
  left: string;
  right: string;
  leftAudioSrc?: string;
  rightAudioSrc?: string;
  leftImageSrc?: string;
  rightImageSrc?: string;
}

export interface MatchingPairsRecord {
  pairs: MatchingPair[];
  hint?: string;
  hintAudioSrc?: string;
  successMessage?: string;
}

export const DEFAULT_MATCHING_SUCCESS = '¡Encontraste todas las parejas!';
export const DEFAULT_ARROW_SUCCESS = '¡Uniste correctamente cada imagen con su palabra!';

/** How long a picture card flies to its place. */
export const MATCH_FLY_MS = 620;
/** How long a wrong pick stays marked. */
export const WRONG_PICK_MS = 600;

export interface PairColor {
  name: string;
  /** border, background and text, as class names */
  look: string;
}

/** Colours of found pairs in the default variant, in the order they are found. */
export const MATCH_PAIR_PALETTE: readonly PairColor[] = (['violet', 'amber', 'sky', 'fuchsia', 'rose', 'orange'] as const).map((name) => ({
  name,
  look: HUE_CARDS[name],
}));

/** Arrow colours of found pairs in the arrow variant. */
export const ARROW_MATCH_COLORS: readonly string[] = ['var(--color-blk-indigo-500)', 'var(--color-blk-warning)', 'var(--color-blk-cyan-500)', 'var(--color-blk-pink-500)', 'var(--color-blk-rose-600)', 'var(--color-blk-violet-500)'];
export const ARROW_WRONG_COLOR = 'var(--color-blk-wrong)';

export const pairColor = (colorIdx: number): PairColor => MATCH_PAIR_PALETTE[colorIdx % MATCH_PAIR_PALETTE.length];

/** The pairs with their optional fields; an entry without both texts cannot be matched and is left out. */
export function readMatchingPairs(block: ContentBlock): MatchingPairsRecord {
  const raw = Array.isArray(block.pairs) ? block.pairs : [];
  const pairs = raw
    .filter((p): p is Record<string, unknown> => typeof p === 'object' && p !== null)
    .filter((p) => typeof p.left === 'string' && typeof p.right === 'string')
    .map((p) => ({
      left: p.left as string,
      right: p.right as string,
      leftAudioSrc: nonEmptyText(p.leftAudioSrc),
      rightAudioSrc: nonEmptyText(p.rightAudioSrc),
      leftImageSrc: nonEmptyText(p.leftImageSrc),
      rightImageSrc: nonEmptyText(p.rightImageSrc),
    }));
  return {
    pairs,
    hint: nonEmptyText(block.hint),
    hintAudioSrc: nonEmptyText(block.hintAudioSrc),
    successMessage: nonEmptyText(block.successMessage),
  };
}

/** The hint is up after two misses until every pair is found. */
export function hintShown(hint: string | undefined, misses: number, found: number, total: number): boolean {
  return hint !== undefined && misses >= 2 && found < total;
}

/** A new list with the entries at a and b exchanged. */
export function swapped<T>(items: readonly T[], a: number, b: number): T[] {
  const copy = items.slice();
  [copy[a], copy[b]] = [copy[b], copy[a]];
  return copy;
}

/** The picture of a top-row card: its own, else its partner's. */
export const leftPicture = (pair: MatchingPair): string | undefined => pair.leftImageSrc ?? pair.rightImageSrc;

export interface ArrowAttempt {
  id: number;
  fromIdx: number;
  toIdx: number;
  correct: boolean;
  colorIdx: number;
}

export const arrowColor = (arrow: ArrowAttempt): string =>
  arrow.correct ? ARROW_MATCH_COLORS[arrow.colorIdx % ARROW_MATCH_COLORS.length] : ARROW_WRONG_COLOR;

/** Right items of the default variant, one per pair. */
export interface RightItem {
  label: string;
  imageSrc?: string;
}

export const rightItems = (pairs: readonly MatchingPair[]): RightItem[] =>
  pairs.map((p) => ({ label: p.right, imageSrc: p.rightImageSrc }));

/** The first character of a label, for a card without a picture. */
export const initial = (label: string): string => Array.from(label)[0] ?? '';
