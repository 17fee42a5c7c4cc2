import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import { nonEmptyText, textOrEmpty as text, wordTimings } from '../shared/fields';

/** A text of the cover: read along when timed, else plain. */
export interface CoverLine {
  text: string;
  /** Present only when the line reads along. */
  readAlong?: { audioTimestamps: WordTimestamp[]; audioSrc?: string };
}

export interface SequenceCoverRecord {
  badge: string;
  heading?: CoverLine;
  subtitle?: CoverLine;
  imageSrc?: string;
  imageAlt: string;
}

/** "Secuencia " and the number, written without leading zeros. */
export function sequenceBadge(sequenceNumber: unknown): string {
  const n =
    typeof sequenceNumber === 'number' ? sequenceNumber
    : typeof sequenceNumber === 'string' && sequenceNumber.trim() !== '' ? Number(sequenceNumber)
    : NaN;
  return Number.isFinite(n) ? `Secuencia ${n}` : 'Secuencia';
}

function coverLine(value: unknown, audioSrc: unknown, audioTimestamps: unknown): CoverLine | undefined {
  const content = text(value);
  if (content === '') return undefined;
  const timed = wordTimings(audioTimestamps);
  // A clip without timings is not played here: the line stays plain.
  return timed.length > 0 ? { text: content, readAlong: { audioTimestamps: timed, audioSrc: nonEmptyText(audioSrc) } } : { text: content };
}

export function readSequenceCover(block: ContentBlock): SequenceCoverRecord {
  return {
    badge: sequenceBadge(block.sequenceNumber),
    heading: coverLine(block.sequenceTitle, block.headingAudioSrc, block.headingAudioTimestamps),
    subtitle: coverLine(block.subtitle, block.subtitleAudioSrc, block.subtitleAudioTimestamps),
    imageSrc: nonEmptyText(block.imageSrc),
    imageAlt: text(block.imageAlt),
  };
}
