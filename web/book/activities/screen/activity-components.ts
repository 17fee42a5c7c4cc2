// The type-to-component table of the book activities.
import type { ComponentType } from 'react';
import type { BookActivityComponentProps } from '../framework/types';
import { PhraseClassificationActivity } from '../phrase-classification/phrase-classification-activity';
import { SequenceOrderingActivity } from '../sequence-ordering/sequence-ordering-activity';
import { CharacterQuoteActivity } from '../single-choice/character-quote-activity';
import { ImageWordMatchActivity } from '../single-choice/image-word-match-activity';
import { LetterSelectionActivity } from '../single-choice/letter-selection-activity';
import { StoryEndingChoiceActivity } from '../story-ending/story-ending-choice-activity';
import { SyllableCompletionActivity } from '../syllable-completion/syllable-completion-activity';

export const ACTIVITY_COMPONENTS: Readonly<Record<string, ComponentType<BookActivityComponentProps>>> = Object.freeze({
  letter_selection: LetterSelectionActivity,
  syllable_completion: SyllableCompletionActivity,
  character_quote: CharacterQuoteActivity,
  sequence_ordering: SequenceOrderingActivity,
  image_word_match: ImageWordMatchActivity,
  phrase_classification: PhraseClassificationActivity,
  story_ending_choice: StoryEndingChoiceActivity,
});

/** The component of a type, or none for a type outside the table (own keys only). */
export function activityComponent(type: string): ComponentType<BookActivityComponentProps> | undefined {
  return Object.hasOwn(ACTIVITY_COMPONENTS, type) ? ACTIVITY_COMPONENTS[type] : undefined;
}
