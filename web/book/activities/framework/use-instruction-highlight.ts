// Which word of a narrated text is being spoken. No screen narrates an
// activity yet, so today this finds no word; the rule is ready for one that does.
import type { WordTimestamp } from '../../../data/document-types';

export interface InstructionHighlightInput {
  timestamps?: readonly WordTimestamp[] | null;
  currentAudioTime?: number;
  activeSegmentId?: number | null;
  validSegmentIds: readonly number[];
}

/** The index of the word spoken at the time, or null between words and outside the segments. */
export function instructionHighlightIndex({
  timestamps,
  currentAudioTime = 0,
  activeSegmentId,
  validSegmentIds,
}: InstructionHighlightInput): number | null {
  if (!timestamps || timestamps.length === 0) return null;
  if (activeSegmentId === undefined || activeSegmentId === null) return null;
  if (!validSegmentIds.includes(activeSegmentId)) return null;
  if (!(currentAudioTime > 0)) return null;
  const index = timestamps.findIndex((t) => t.start <= currentAudioTime && currentAudioTime <= t.end);
  return index < 0 ? null : index;
}

/** The lit word of a narrated text; cheap enough to work out on every render. */
export function useInstructionHighlight(input: InstructionHighlightInput): number | null {
  return instructionHighlightIndex(input);
}
