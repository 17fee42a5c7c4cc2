// The room a typed answer takes with larger letters (see the "answer-field"
// class of the reading style sheet): the field grows to show what was typed.
import type { CSSProperties } from 'react';

export interface FieldRoom {
  /** Letters the field holds before anything is typed. */
  least: number;
  /** The field's own padding and borders, in em. */
  pad?: string;
  /** The width it never goes below (its width at the default letters). */
  min?: string;
}

/** Custom properties for a field of class "answer-field" holding `text`. */
export function fieldRoom(text: string, { least, pad, min }: FieldRoom): CSSProperties {
  return {
    '--field-letters': Math.max(least, Array.from(text).length),
    '--field-spaces': text.split(' ').length - 1,
    ...(pad ? { '--field-pad': pad } : {}),
    ...(min ? { '--field-min': min } : {}),
  } as CSSProperties;
}
