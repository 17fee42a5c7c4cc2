// Block records come from content files: every field is read defensively.

/** A text field, or "" when it is missing or not text. */
export const textOrEmpty = (value: unknown): string => (typeof value === 'string' ? value : '');

/** A text field that says something, or undefined. */
export const nonEmptyText = (value: unknown): string | undefined =>
  typeof value === 'string' && value !== '' ? value : undefined;

/** The text entries of a list field; anything else is dropped. */
export const textList = (value: unknown): string[] =>
  Array.isArray(value) ? value.filter((v): v is string => typeof v === 'string') : [];

/**
 * A whole number within [min, max], or undefined for anything else (text,
 * fractions, NaN, infinities, out of range). Counts and positions that size
 * a loop or a layout are read through it, so content cannot make them huge.
 */
export function boundedInt(value: unknown, { min, max }: { min: number; max: number }): number | undefined {
  return typeof value === 'number' && Number.isInteger(value) && value >= min && value <= max ? value : undefined;
}
