import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import { nonEmptyText, wordTimings } from '../shared/fields';

export interface IntruderList {
  title: string;
  items: string[];
  /** Outside the items, every tap in the list is wrong. */
  intruderIndex: number;
  fullAudioSrc?: string;
  fullAudioTimestamps: WordTimestamp[];
  itemAudioSrc: unknown;
}

export interface IntruderListsRecord {
  lists: IntruderList[];
  hint?: string;
  hintAudioSrc?: string;
  successMessage: string;
}

export interface WrongTap {
  listIdx: number;
  itemIdx: number;
}

/** Without an item clip the wrong mark lasts this long. */
export const WRONG_MARK_MS = 1500;
/** With one, it clears this long after the clip ends ... */
export const WRONG_MARK_AFTER_CLIP_MS = 1200;
/** ... or at this deadline from the tap, whichever comes first. */
export const WRONG_MARK_DEADLINE_MS = 5000;
/** A feedback still waiting for its item clip plays here unless that clip still plays. */
export const FEEDBACK_DEADLINE_MS = 4000;
export const DEFAULT_SUCCESS_MESSAGE = '¡Encontraste todos los intrusos!';

/** A list without a title or items is left out; null when the block has no lists. */
export function readIntruderLists(block: ContentBlock): IntruderListsRecord | null {
  if (!Array.isArray(block.lists)) return null;
  const lists = block.lists.flatMap((entry): IntruderList[] => {
    if (entry === null || typeof entry !== 'object') return [];
    const list = entry as Record<string, unknown>;
    const title = nonEmptyText(list.title);
    if (title === undefined || !Array.isArray(list.items)) return [];
    return [
      {
        title,
        items: list.items.filter((item): item is string => typeof item === 'string'),
        intruderIndex: typeof list.intruderIndex === 'number' ? list.intruderIndex : -1,
        fullAudioSrc: nonEmptyText(list.fullAudioSrc),
        fullAudioTimestamps: wordTimings(list.fullAudioTimestamps),
        itemAudioSrc: list.itemAudioSrc,
      },
    ];
  });
  return {
    lists,
    hint: nonEmptyText(block.hint),
    hintAudioSrc: nonEmptyText(block.hintAudioSrc),
    successMessage: nonEmptyText(block.successMessage) ?? DEFAULT_SUCCESS_MESSAGE,
  };
}

export function splitWords(text: string): string[] {
  return text.split(/\s+/).filter((w) => w !== '');
}

/** Read-along position of the title (0) and of each item's first word. */
export function wordOffsets(list: Pick<IntruderList, 'title' | 'items'>): { title: number; items: number[] } {
  let next = splitWords(list.title).length;
  const items = list.items.map((item) => {
    const at = next;
    next += splitWords(item).length;
    return at;
  });
  return { title: 0, items };
}

/** The clip of one item from a list or a map by item index. */
export function itemClip(itemAudioSrc: unknown, itemIdx: number): string | undefined {
  if (Array.isArray(itemAudioSrc)) return nonEmptyText(itemAudioSrc[itemIdx]);
  if (itemAudioSrc !== null && typeof itemAudioSrc === 'object') {
    const map = itemAudioSrc as Record<string, unknown>;
    return Object.hasOwn(map, String(itemIdx)) ? nonEmptyText(map[String(itemIdx)]) : undefined;
  }
  return undefined;
}

export function acceptsTap(done: ReadonlySet<number>, wrongTap: WrongTap | null, listIdx: number): boolean {
  return wrongTap === null && !done.has(listIdx);
}

export function hintShown(record: Pick<IntruderListsRecord, 'hint'>, misses: number, complete: boolean): boolean {
  return record.hint !== undefined && misses >= 2 && !complete;
}

export type ItemLook = 'intruder-found' | 'closed' | 'wrong' | 'open';

export function itemLook(list: Pick<IntruderList, 'intruderIndex'>, listIdx: number, itemIdx: number, listDone: boolean, wrongTap: WrongTap | null): ItemLook {
  if (listDone) return itemIdx === list.intruderIndex ? 'intruder-found' : 'closed';
  if (wrongTap?.listIdx === listIdx && wrongTap.itemIdx === itemIdx) return 'wrong';
  return 'open';
}
