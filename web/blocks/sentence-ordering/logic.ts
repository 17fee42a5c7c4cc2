import type { ContentBlock } from '../../data/document-types';

export const SENTENCES_DONE = '¡Excelente! Ordenaste todas las frases correctamente.';
/** A wrong number flagged by Enter stays red this long. */
export const WRONG_NUMBER_MS = 700;

export interface Sentence {
  text: string;
  /** Only a JSON number can match; anything else leaves the sentence unsolvable. */
  correctPosition: unknown;
}

export interface SentenceOrdering {
  prompt?: string;
  items: Sentence[];
}

export type Status = 'idle' | 'correct' | 'incorrect';

export interface NumberField {
  value: string;
  status: Status;
}

export const EMPTY_FIELD: NumberField = { value: '', status: 'idle' };

export function readSentenceOrdering(block: ContentBlock): SentenceOrdering {
  const items = Array.isArray(block.items) ? block.items : [];
  return {
    prompt: typeof block.prompt === 'string' && block.prompt !== '' ? block.prompt : undefined,
    items: items
      .filter((item): item is Record<string, unknown> => typeof item === 'object' && item !== null)
      .map((item) => ({ text: typeof item.text === 'string' ? item.text : '', correctPosition: item.correctPosition })),
  };
}

/** Digits a field takes: as many as the item count has (1 up to 9 items, 2 up to 99). */
export const digitLimit = (itemCount: number): number => String(Math.max(itemCount, 0)).length;

const matches = (digits: string, correctPosition: unknown): boolean =>
  typeof correctPosition === 'number' && Number.parseInt(digits, 10) === correctPosition;

/**
 * One change of a number field: only its digits count; too many digits are
 * refused (null: the field keeps its value). The right number locks at once;
 * a wrong one is kept unflagged until Enter.
 */
export function changeNumber(text: string, correctPosition: unknown, limit: number): NumberField | null {
  const digits = text.replace(/[^0-9]/g, '');
  if (digits.length > limit) return null;
  if (digits === '') return EMPTY_FIELD;
  if (matches(digits, correctPosition)) return { value: digits, status: 'correct' };
  return { value: digits, status: 'idle' };
}

/** Enter flags a wrong number; on an empty or right field it changes nothing. */
export function pressEnter(field: NumberField, correctPosition: unknown): NumberField {
  if (field.value === '' || field.status === 'correct' || matches(field.value, correctPosition)) return field;
  return { value: field.value, status: 'incorrect' };
}

/** A flagged number is emptied once its time is up, unless it was changed meanwhile. */
export const clearIfFlagged = (field: NumberField): NumberField => (field.status === 'incorrect' ? EMPTY_FIELD : field);

export const allCorrect = (fields: readonly NumberField[]): boolean => fields.every((f) => f.status === 'correct');

/** The first open field after `k`, else the first open one before it; null when every field is right. */
export function nextOpenField(fields: readonly NumberField[], k: number): number | null {
  const order = [...fields.keys()].slice(k + 1).concat([...fields.keys()].slice(0, k));
  return order.find((i) => fields[i].status !== 'correct') ?? null;
}
