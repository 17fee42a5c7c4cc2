// What each document card shows, read from the block record, and how the
// words it shows are numbered for the read-along of its full clip.
import type { WordTimestamp } from '../../data/document-types';
import { maybeText, nonEmptyText, wordTimings } from '../shared/fields';

export type DocumentIcon = 'cart' | 'newspaper' | 'book' | 'image' | 'categories';
export type TitleColor = 'red' | 'neutral';

export interface DocumentCategory {
  name: string;
  items: string[];
}

export interface SelectionDocument {
  icon: string;
  title: string;
  fullAudioSrc?: string;
  fullAudioTimestamps?: WordTimestamp[];
  titleAudioSrc?: string;
  feedback?: string;
  feedbackAudioSrc?: string;
  items?: string[];
  notebookStyle?: boolean;
  date?: string;
  publication?: string;
  leadText?: string;
  paragraphs?: string[];
  imageSrc?: string;
  imageAlt?: string;
  imageWidthPercent?: number;
  source?: string;
  inlineImage?: boolean;
  authorLine?: string;
  categories?: DocumentCategory[];
}

/** The first timing entry of a notepad list's first entry; the ones before it belong to no shown word. */
export const NOTEBOOK_FIRST_WORD = 3;

const texts = (value: unknown): string[] | undefined =>
  Array.isArray(value) ? value.filter((v): v is string => typeof v === 'string') : undefined;

/** One document of the record, with every field of the wrong shape dropped. */
export function readDocument(raw: unknown): SelectionDocument {
  const r = (raw && typeof raw === 'object' ? raw : {}) as Record<string, unknown>;
  const categories = Array.isArray(r.categories)
    ? r.categories
        .filter((c): c is Record<string, unknown> => !!c && typeof c === 'object')
        .map((c) => ({ name: maybeText(c.name) ?? '', items: texts(c.items) ?? [] }))
    : undefined;
  return {
    icon: maybeText(r.icon) ?? '',
    title: maybeText(r.title) ?? '',
    fullAudioSrc: nonEmptyText(r.fullAudioSrc),
    fullAudioTimestamps: Array.isArray(r.fullAudioTimestamps) ? wordTimings(r.fullAudioTimestamps) : undefined,
    titleAudioSrc: nonEmptyText(r.titleAudioSrc),
    feedback: maybeText(r.feedback),
    feedbackAudioSrc: nonEmptyText(r.feedbackAudioSrc),
    items: texts(r.items),
    notebookStyle: r.notebookStyle === true,
    date: maybeText(r.date),
    publication: maybeText(r.publication),
    leadText: maybeText(r.leadText),
    paragraphs: texts(r.paragraphs),
    imageSrc: nonEmptyText(r.imageSrc),
    imageAlt: maybeText(r.imageAlt),
    imageWidthPercent: typeof r.imageWidthPercent === 'number' && Number.isFinite(r.imageWidthPercent) ? r.imageWidthPercent : undefined,
    source: maybeText(r.source),
    inlineImage: r.inlineImage === true,
    authorLine: maybeText(r.authorLine),
    categories,
  };
}

/** The words of a text: split at runs of white space, empty pieces dropped. */
export function splitWords(value: string): string[] {
  return value.split(/\s+/).filter((w) => w !== '');
}

export function countWords(value: string): number {
  return splitWords(value).length;
}

/** The index of the first word of each text, numbering from `start`. */
export function wordOffsets(start: number, counts: readonly number[]): number[] {
  let next = start;
  return counts.map((count) => {
    const at = next;
    next += count;
    return at;
  });
}

/** A dialogue line without its dashes, its white space collapsed and trimmed. */
export function cleanDialogueText(value: string): string {
  return value.replaceAll('—', ' ').replace(/\s+/g, ' ').trim();
}

/** Title colour class: dark grey when neutral, else the error-dark red. */
export function titleColorClass(color: string | undefined): string {
  return color === 'neutral' ? 'text-blk-text-strong' : 'text-blk-wrong-strong';
}

/** Newspaper words in reading order: title, lead, then each paragraph. */
export function newspaperNumbering(doc: SelectionDocument): { title: number; lead: number; paragraphs: number[] } {
  const lead = countWords(doc.title);
  const paragraphs = doc.paragraphs ?? [];
  const first = lead + (doc.leadText ? countWords(doc.leadText) : 0);
  return { title: 0, lead, paragraphs: wordOffsets(first, paragraphs.map(countWords)) };
}

/** Book paragraphs split at the first one opening with a dash: narration before it, dialogue from it on. */
export function splitBookParagraphs(paragraphs: readonly string[]): { narration: string[]; dialogue: string[] } {
  const at = paragraphs.findIndex((p) => p.startsWith('—'));
  if (at < 0) return { narration: [...paragraphs], dialogue: [] };
  return { narration: paragraphs.slice(0, at), dialogue: paragraphs.slice(at) };
}

export interface BookReading {
  title: string;
  author: string | undefined;
  narration: string[];
  dialogue: string[];
  titleAt: number;
  authorAt: number;
  narrationAt: number[];
  dialogueAt: number[];
}

/** The texts a book shows with read-along, cleaned, and the index of each one's first word. */
export function bookReading(doc: SelectionDocument): BookReading {
  const { narration, dialogue } = splitBookParagraphs(doc.paragraphs ?? []);
  const author = doc.authorLine ? cleanDialogueText(doc.authorLine.replaceAll('**', '')) : undefined;
  const cleanNarration = narration.map(cleanDialogueText);
  const cleanDialogue = dialogue.map(cleanDialogueText);
  const authorAt = countWords(doc.title);
  const narrationStart = authorAt + (author ? countWords(author) : 0);
  const narrationAt = wordOffsets(narrationStart, cleanNarration.map(countWords));
  const dialogueStart = narrationStart + cleanNarration.reduce((sum, p) => sum + countWords(p), 0);
  return {
    title: doc.title,
    author,
    narration: cleanNarration,
    dialogue: cleanDialogue,
    titleAt: 0,
    authorAt,
    narrationAt,
    dialogueAt: wordOffsets(dialogueStart, cleanDialogue.map(countWords)),
  };
}

/** Category board words: each category's name, then its items. */
export function categoryNumbering(categories: readonly DocumentCategory[]): { name: number; items: number[] }[] {
  let next = 0;
  return categories.map((category) => {
    const name = next;
    next += countWords(category.name);
    const items = wordOffsets(next, category.items.map(countWords));
    next += category.items.reduce((sum, item) => sum + countWords(item), 0);
    return { name, items };
  });
}
