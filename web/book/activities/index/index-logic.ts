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
    gradientClass: 'from-[#2563EB] to-[#1D4ED8] hover:from-[#1D4ED8] hover:to-[#1E40AF]',
    icon: 'book_open',
  },
  syllable_completion: {
    gradientClass: 'from-[#15803D] to-[#166534] hover:from-[#166534] hover:to-[#14532D]',
    icon: 'puzzle',
  },
  character_quote: {
    gradientClass: 'from-[#9333EA] to-[#7E22CE] hover:from-[#7E22CE] hover:to-[#6B21A8]',
    icon: 'users',
  },
  sequence_ordering: {
    gradientClass: 'from-[#C2410C] to-[#9A3412] hover:from-[#9A3412] hover:to-[#7C2D12]',
    icon: 'list_ordered',
  },
  phrase_classification: {
    gradientClass: 'from-[#E11D48] to-[#BE123C] hover:from-[#BE123C] hover:to-[#9F1239]',
    icon: 'check_circle',
  },
  story_ending_choice: {
    gradientClass: 'from-[#0F766E] to-[#115E59] hover:from-[#115E59] hover:to-[#134E4A]',
    icon: 'lightbulb',
  },
});

const DEFAULT_CARD_LOOK: ActivityCardLook = Object.freeze({
  gradientClass: 'from-[#4B5563] to-[#374151] hover:from-[#374151] hover:to-[#1F2937]',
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
