import { expect } from 'vitest';

/** An answered control: it cannot be changed, yet keeps the keyboard and says it is locked. */
export function expectLocked(control: HTMLElement): void {
  expect(control, 'a disabled control drops the keyboard').not.toBeDisabled();
  expect(control).toHaveAttribute('aria-disabled', 'true');
  if (control instanceof HTMLInputElement || control instanceof HTMLTextAreaElement) expect(control).toHaveAttribute('readonly');
}

/** A control the child can use now. */
export function expectUnlocked(control: HTMLElement): void {
  expect(control).not.toBeDisabled();
  expect(control).not.toHaveAttribute('aria-disabled');
  if (control instanceof HTMLInputElement || control instanceof HTMLTextAreaElement) expect(control).not.toHaveAttribute('readonly');
}
