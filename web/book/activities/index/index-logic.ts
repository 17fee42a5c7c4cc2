// What the activities index shows, apart from the drawing: each type's card
// look, the heading without its article and the totals.
import type { IconName } from '../../../assets/icons/icon';
import type { BookActivity } from '../../../data/document-types';
import { BOOK_STRINGS, bookActivityDescription, bookActivityTypeName } from '../../strings';

/** The book's activities of one type, in list order. */
export interface ActivityGroup {
  type: string;
  activities: BookActivity[];
  count: number;
}

export interface ActivityCardLook {
  /** Gradient top left to bottom right, and its hover pair; written out whole for the style sheet generator. */
  gradientClass: string;
  icon: IconName;
}

const CARD_LOOKS: Readonly<Record<string, ActivityCardLook>> = Object.freeze({
  letter_selection: {
    gradientClass: 'from-book-blue-600 to-book-blue-700 hover:from-book-blue-700 hover:to-book-blue-800',
    icon: 'book_open',
  },
  syllable_completion: {
    gradientClass: 'from-book-green-700 to-book-green-800 hover:from-book-green-800 hover:to-book-green-900',
    icon: 'puzzle',
  },
  character_quote: {
    gradientClass: 'from-book-purple-600 to-book-purple-700 hover:from-book-purple-700 hover:to-book-purple-800',
    icon: 'users',
  },
  sequence_ordering: {
    gradientClass: 'from-book-orange-700 to-book-orange-800 hover:from-book-orange-800 hover:to-book-orange-900',
    icon: 'list_ordered',
  },
  phrase_classification: {
    gradientClass: 'from-book-rose-600 to-book-rose-700 hover:from-book-rose-700 hover:to-book-rose-800',
    icon: 'check_circle',
  },
  story_ending_choice: {
    gradientClass: 'from-book-teal-700 to-book-teal-800 hover:from-book-teal-800 hover:to-book-teal-900',
    icon: 'lightbulb',
  },
});

const DEFAULT_CARD_LOOK: ActivityCardLook = Object.freeze({
  gradientClass: 'from-book-gray-600 to-book-gray-700 hover:from-book-gray-700 hover:to-book-gray-800',
  icon: 'puzzle',
});

/** Card look of a type; "image_word_match" and unknown types are grey. Own keys only. */
export function activityCardLook(type: string): ActivityCardLook {
  return Object.hasOwn(CARD_LOOKS, type) ? CARD_LOOKS[type] : DEFAULT_CARD_LOOK;
}

export interface ActivityCardTexts {
  title: string;
  /** The description with the count text in brackets. */
  description: string;
  pill: string;
}

export function activityCardTexts(group: Pick<ActivityGroup, 'type' | 'count'>): ActivityCardTexts {
  const texts = BOOK_STRINGS.activityIndex;
  return {
    title: bookActivityTypeName(group.type),
    description: `${bookActivityDescription(group.type)} (${texts.activityCount(group.count)})`,
    pill: `${group.count} ${texts.actAbbrev}`,
  };
}

/** The activities title without a leading word "El" and the space after it; "Elige…" stays whole. */
export function indexHeading(title: string | undefined): string {
  return (title ?? '').replace(/^el(?:\s+|$)/i, '');
}

export function indexSummary(groups: readonly Pick<ActivityGroup, 'count'>[]): string {
  const total = groups.reduce((sum, group) => sum + group.count, 0);
  return BOOK_STRINGS.activityIndex.totalSummary(total, groups.length);
}

export function indexFontSizes(textSize: number) {
  return {
    heading: Math.max(textSize + 6, 26),
    lead: Math.max(textSize - 3, 15),
    start: Math.max(textSize + 2, 20),
    cardTitle: Math.max(textSize, 18),
    cardDescription: Math.max(textSize - 4, 13),
    footer: Math.max(textSize - 6, 12),
    // The card's number and count badges.
    badge: Math.max(textSize - 4, 16),
    pill: Math.max(textSize - 6, 14),
  };
}
