// Self-assessment: the child rates each statement with one of three
// choices. Nothing is judged, played or stored.
import type { ContentBlock } from '../../data/document-types';
import { recordEntries } from '../shared/fields';
export { nonEmptyText as optionalLine } from '../shared/fields';

export interface SelfAssessmentLevel {
  emoji: string;
  words: string;
  /** Fill of the chosen button. */
  selectedClass: string;
}

export const SELF_ASSESSMENT_LEVELS: readonly SelfAssessmentLevel[] = [
  { emoji: '😊', words: '¡Lo hago muy bien!', selectedClass: 'bg-[#fbbf24]' },
  { emoji: '🙂', words: 'Lo estoy aprendiendo', selectedClass: 'bg-[#22c55e]' },
  { emoji: '😟', words: 'Todavía me cuesta', selectedClass: 'bg-[#ef4444]' },
];

export const EMOJI_SETS = {
  sad: ['😟', '😐', '🙂'],
  hard: ['😣 Difícil', '😐 Medio', '🙂 Fácil'],
} as const satisfies Record<string, readonly string[]>;

export type TrafficLightKey = 'red' | 'yellow' | 'green';

export interface TrafficLightLevel {
  key: TrafficLightKey;
  words: string;
  discClass: string;
  outlineClass: string;
}

export const TRAFFIC_LIGHT_LEVELS: readonly TrafficLightLevel[] = [
  { key: 'red', words: 'No lo logré', discClass: 'bg-[#EF4444]', outlineClass: 'outline-[#B91C1C]' },
  { key: 'yellow', words: 'Más o menos', discClass: 'bg-[#FACC15]', outlineClass: 'outline-[#CA8A04]' },
  { key: 'green', words: 'Lo logré', discClass: 'bg-[#10B981]', outlineClass: 'outline-[#047857]' },
];

export const SELF_ASSESSMENT_NOTE =
  'Esta autoevaluación es solo para ti. Puedes cambiar tus respuestas en cualquier momento.';

export interface KeyedStatement {
  key: string;
  statement: string;
}

/** Bar-chart statements; an entry without both texts cannot be shown. */
export function readKeyedStatements(block: ContentBlock): KeyedStatement[] {
  return recordEntries(block.items).flatMap(({ key, statement }) =>
    typeof key === 'string' && typeof statement === 'string' ? [{ key, statement }] : [],
  );
}

/** Labels of the emoji and traffic-light statements. */
export function readStatementLabels(block: ContentBlock): string[] {
  return recordEntries(block.items).flatMap(({ label }) => (typeof label === 'string' ? [label] : []));
}

/** The difficulty set when `emojiSet` starts with "hard", otherwise the faces. */
export function emojiChoices(block: ContentBlock): readonly string[] {
  return Array.isArray(block.emojiSet) && block.emojiSet[0] === 'hard' ? EMOJI_SETS.hard : EMOJI_SETS.sad;
}

/** Sets one statement's choice; the others keep theirs. */
export function choose<K extends string | number, V>(choices: Readonly<Record<K, V>>, statement: K, choice: V): Record<K, V> {
  return { ...choices, [statement]: choice };
}
