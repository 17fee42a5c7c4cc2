import { expect } from 'vitest';

/** An answered control: it cannot be changed, yet keeps the keyboard and says it is locked. */
export function expectLocked(control: HTMLElement): void {
  expect(control, 'a disabled control drops the keyboard').not.toBeDisabled();
  expect(control).toHaveAttribute('aria-disabled', 'true');
  if (control instanceof HTMLInputElement || control instanceof HTMLTextAreaElement) expect(control).toHaveAttribute('readonly');
}
