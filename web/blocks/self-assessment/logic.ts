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
  { emoji: '😊', words: '¡Lo hago muy bien!', selectedClass: 'bg-blk-amber-700' },
  { emoji: '🙂', words: 'Lo estoy aprendiendo', selectedClass: 'bg-blk-right-strong' },
  { emoji: '😟', words: 'Todavía me cuesta', selectedClass: 'bg-blk-wrong-strong' },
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
  { key: 'red', words: 'No lo logré', discClass: 'bg-blk-wrong', outlineClass: 'outline-blk-wrong-strong' },
  { key: 'yellow', words: 'Más o menos', discClass: 'bg-blk-yellow-400', outlineClass: 'outline-blk-yellow-600' },
  { key: 'green', words: 'Lo logré', discClass: 'bg-blk-emerald-500', outlineClass: 'outline-blk-emerald-700' },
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
