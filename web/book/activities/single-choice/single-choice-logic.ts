// Judging and looks of the three single-choice book activities: one click on
// an option answers. Ids of options are JSON scalars and texts are compared
// exactly, so nothing here trims, folds case or converts types.
import type { BookActivity } from '../../../data/document-types';

/** An option id as the content gives it: a number or a text. */
export type OptionId = number | string;

/** Where an option stands in the answer cycle. */
export type OptionLook = 'open' | 'right' | 'wrong' | 'dimmed';

/** Only an id of the same type and value matches: 3 is not "3". */
export function sameId(a: unknown, b: unknown): boolean {
  return a !== null && a !== undefined && a === b;
}

/**
 * The look of one option: open before the answer; after it, the chosen
 * option is right or wrong and every other one is dimmed, so the right
 * option is never revealed by a wrong choice.
 */
export function optionLook(completed: boolean, chosen: boolean, isCorrect: boolean): OptionLook {
  if (!completed) return 'open';
  if (!chosen) return 'dimmed';
  return isCorrect ? 'right' : 'wrong';
}

export interface AnswerColors {
  fill: string;
  border: string;
  text: string;
}

/** Letters and characters; "open" is each type's own look before the answer. */
export const ANSWER_COLORS: Readonly<Record<Exclude<OptionLook, 'open'>, AnswerColors>> = Object.freeze({
  right: { fill: 'var(--color-book-green-700)', border: 'var(--color-book-green-800)', text: 'var(--color-book-on-deep)' },
  wrong: { fill: 'var(--color-book-red-600)', border: 'var(--color-book-red-700)', text: 'var(--color-book-on-deep)' },
  dimmed: { fill: 'var(--color-book-surface-dim)', border: 'var(--color-book-line-soft)', text: 'var(--color-book-ink-soft)' },
});

/** A media address, or nothing when it is absent, empty or not a text. */
function mediaText(value: unknown): string | undefined {
  return typeof value === 'string' && value !== '' ? value : undefined;
}

export interface LetterSelectionContent {
  targetWord: string;
  characterImage?: string;
  letters: string[];
  correctAnswer: unknown;
}

export interface QuoteCharacter {
  id: OptionId | null;
  name: string;
  image: string;
}

export interface CharacterQuoteContent {
  quote: string;
  quoteTimestamps: { start: number; end: number; word?: string }[];
  characters: QuoteCharacter[];
  correctCharacterId: unknown;
}

export interface MatchImage {
  id: OptionId | null;
  name: string;
  image: string;
}

export interface ImageWordMatchContent {
  targetWord: string;
  images: MatchImage[];
  correctImageId: unknown;
}

/** The option list of a content record, or null when it is malformed. */
function optionList(content: Record<string, unknown>, field: string): unknown[] | null {
  const value = content[field];
  return Array.isArray(value) ? value : null;
}

function text(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

/** Result of reading a content record: `missing` names a lacking option list. */
export interface ReadContent<T> {
  content: T;
  missing?: string;
}

function contentOf(activity: BookActivity): Record<string, unknown> {
  const content = activity.content as unknown;
  return typeof content === 'object' && content !== null ? (content as Record<string, unknown>) : {};
}

export function readLetterSelection(activity: BookActivity): ReadContent<LetterSelectionContent> {
  const content = contentOf(activity);
  const letters = optionList(content, 'letters');
  return {
    content: {
      targetWord: text(content.targetWord),
      characterImage: mediaText(content.characterImage),
      letters: (letters ?? []).map((letter) => text(letter)),
      correctAnswer: content.correctAnswer,
    },
    missing: letters ? undefined : 'letters',
  };
}

// An item without a scalar id keeps its place but can match nothing.
function readItems(list: unknown[] | null): { id: OptionId | null; name: string; image: string }[] {
  return (list ?? [])
    .filter((item): item is Record<string, unknown> => typeof item === 'object' && item !== null)
    .map((item) => ({
      id: typeof item.id === 'number' || typeof item.id === 'string' ? item.id : null,
      name: text(item.name),
      image: text(item.image),
    }));
}

export function readCharacterQuote(activity: BookActivity): ReadContent<CharacterQuoteContent> {
  const content = contentOf(activity);
  const characters = optionList(content, 'characters');
  return {
    content: {
      quote: text(content.quote),
      quoteTimestamps: Array.isArray(content.quoteTimestamps) ? content.quoteTimestamps : [],
      characters: readItems(characters),
      correctCharacterId: content.correctCharacterId,
    },
    missing: characters ? undefined : 'characters',
  };
}

export function readImageWordMatch(activity: BookActivity): ReadContent<ImageWordMatchContent> {
  const content = contentOf(activity);
  const images = optionList(content, 'images');
  return {
    content: {
      targetWord: text(content.targetWord),
      images: readItems(images),
      correctImageId: content.correctImageId,
    },
    missing: images ? undefined : 'images',
  };
}

/** Font sizes in px, all derived from the activity's base text size. */
export function singleChoiceSizes(textSize: number) {
  return {
    word: Math.max(textSize * 2.5, 48),
    letter: Math.max(textSize + 6, 24),
    quoteHeading: Math.max(textSize - 2, 16),
    quote: Math.max(textSize * 1.2, 24),
    characterName: Math.max(textSize - 2, 16),
    caption: Math.max(textSize - 2, 14),
  };
}

/** The quote's words are highlighted only while narration segments 3 to 5 play. */
export const QUOTE_SEGMENT_IDS: readonly number[] = Object.freeze([3, 4, 5]);
