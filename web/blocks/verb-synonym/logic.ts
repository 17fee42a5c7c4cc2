import type { ContentBlock } from '../../data/document-types';
import { isRecord, nonEmptyText as text, printable } from '../shared/fields';

export const DEFAULT_SYNONYM_SUCCESS = 'Completaste todos los sinónimos.';

export interface SynonymItem {
  original: string;
  suffix?: string;
}

export interface VerbSynonym {
  example?: { original: string; answer: string };
  items: SynonymItem[];
  successMessage: string;
  successMessageAudioSrc?: string;
}

/** The record, or null when it has no list of items to answer. */
export function readVerbSynonym(block: ContentBlock): VerbSynonym | null {
  if (!Array.isArray(block.items)) return null;
  const items = block.items
    .filter(isRecord)
    .filter((i) => typeof i.original === 'string')
    .map((i) => ({ original: i.original as string, suffix: text(i.suffix) }));
  const example = isRecord(block.example) ? block.example : undefined;
  return {
    example: example ? { original: printable(example.original), answer: printable(example.answer) } : undefined,
    items,
    successMessage: text(block.successMessage) ?? DEFAULT_SYNONYM_SUCCESS,
    successMessageAudioSrc: text(block.successMessageAudioSrc),
  };
}

/** Any text counts as an answer; only blank ones do not. */
export const answered = (answer: string): boolean => answer.trim() !== '';

export const allAnswered = (answers: readonly string[]): boolean => answers.every(answered);
