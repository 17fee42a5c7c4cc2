import { screen } from '@testing-library/react';
import { expect } from 'vitest';

/**
 * Whether a typed answer is told wrong in words: the try-again line seen,
 * said (an alert outside a status region) and describing the field.
 */
export function toldWrong(field: HTMLElement): boolean {
  const lines = screen.queryAllByRole('alert');
  if (lines.length === 0) {
    expect(field).not.toHaveAttribute('aria-describedby');
    return false;
  }
  expect(lines.map((l) => l.textContent)).toEqual(['Intenta de nuevo.']);
  expect(field).toHaveAccessibleDescription('Intenta de nuevo.');
  return true;
}
