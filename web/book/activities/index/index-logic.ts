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
    gradientClass: 'from-[#3B82F6] to-[#2563EB] hover:from-[#2563EB] hover:to-[#1D4ED8]',
    icon: 'book_open',
  },
  syllable_completion: {
    gradientClass: 'from-[#22C55E] to-[#16A34A] hover:from-[#16A34A] hover:to-[#15803D]',
    icon: 'puzzle',
  },
  character_quote: {
    gradientClass: 'from-[#A855F7] to-[#9333EA] hover:from-[#9333EA] hover:to-[#7E22CE]',
    icon: 'users',
  },
  sequence_ordering: {
    gradientClass: 'from-[#F97316] to-[#EA580C] hover:from-[#EA580C] hover:to-[#C2410C]',
    icon: 'list_ordered',
  },
  phrase_classification: {
    gradientClass: 'from-[#F43F5E] to-[#E11D48] hover:from-[#E11D48] hover:to-[#BE123C]',
    icon: 'check_circle',
  },
  story_ending_choice: {
    gradientClass: 'from-[#14B8A6] to-[#0D9488] hover:from-[#0D9488] hover:to-[#0F766E]',
    icon: 'lightbulb',
  },
});

const DEFAULT_CARD_LOOK: ActivityCardLook = Object.freeze({
  gradientClass: 'from-[#6B7280] to-[#4B5563] hover:from-[#4B5563] hover:to-[#374151]',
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
  };
}
