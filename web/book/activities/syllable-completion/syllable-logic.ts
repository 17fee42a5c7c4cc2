// Rules of the syllable activity: empty slots are filled left to right from a
// bank of syllables, and the whole row is judged once no slot is empty.
import type { WordTimestamp } from '../../../data/document-types';

export interface SyllableSlot {
  position: number;
  syllable?: string | null;
}

export interface SyllableCompletionContent {
  instructions?: string;
  instructionsTimestamps?: WordTimestamp[];
  characterImage?: string;
  syllableSlots?: SyllableSlot[];
  availableSyllables?: string[];
  correctOrder?: string[];
  reusableBank?: boolean;
  wordBreaks?: number[];
}

export interface SyllableBoard {
  /** Slot texts in slot order; the empty text is a slot still to fill. */
  slots: string[];
  bank: string[];
}

/** The slots in position order (ties keep their list order) and the whole bank. */
export function initialBoard(content: SyllableCompletionContent): SyllableBoard {
  const slots = (content.syllableSlots ?? [])
    .slice()
    .sort((a, b) => a.position - b.position)
    .map((slot) => slot.syllable || '');
  return { slots, bank: (content.availableSyllables ?? []).slice() };
}

/**
 * The board after putting `syllable` into the first empty slot, taking the
 * first equal bank entry out unless the bank is reusable; null when no slot is empty.
 */
export function placeSyllable(board: SyllableBoard, syllable: string, reusableBank: boolean): SyllableBoard | null {
  const free = board.slots.indexOf('');
  if (free < 0) return null;
  const slots = board.slots.slice();
  slots[free] = syllable;
  if (reusableBank) return { slots, bank: board.bank };
  const bank = board.bank.slice();
  const used = bank.indexOf(syllable);
  if (used >= 0) bank.splice(used, 1);
  return { slots, bank };
}

export function boardFull(board: SyllableBoard): boolean {
  return !board.slots.includes('');
}

/** Compared as the texts joined with commas, exactly as written. */
export function judgeSyllables(slots: readonly string[], correctOrder: readonly string[] | undefined): boolean {
  return slots.join(',') === (correctOrder ?? []).join(',');
}

/** Whether a word ends after slot `index` (from 0); `wordBreaks` counts slots from 1. */
export function wordEndsAfter(wordBreaks: readonly number[] | undefined, index: number): boolean {
  return (wordBreaks ?? []).includes(index + 1);
}
