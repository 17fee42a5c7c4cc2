// The type-to-component table of the book activities.
import type { ComponentType } from 'react';
import type { BookActivityComponentProps } from '../framework/types';
import { PhraseClassificationActivity } from '../phrase-classification/phrase-classification-activity';
import { StoryEndingChoiceActivity } from '../story-ending/story-ending-choice-activity';

export const ACTIVITY_COMPONENTS: Readonly<Record<string, ComponentType<BookActivityComponentProps>>> = Object.freeze({
  phrase_classification: PhraseClassificationActivity,
  story_ending_choice: StoryEndingChoiceActivity,
});

/** The component of a type, or none for a type outside the table (own keys only). */
export function activityComponent(type: string): ComponentType<BookActivityComponentProps> | undefined {
  return Object.hasOwn(ACTIVITY_COMPONENTS, type) ? ACTIVITY_COMPONENTS[type] : undefined;
}
