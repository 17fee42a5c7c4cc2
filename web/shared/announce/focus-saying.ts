// A field that hands the focus on by itself (a right letter, a full blank)
// says why, then which field has the focus now. The words go through the
// window's announcement path: a description on the field was said only when
// WebKit told of the focus before the caret, and then Orca said nothing of
// the field at all.
import { announce } from './announce';

/** What the field is called, as a screen reader names it: labelled by, label, its labels. */
export function fieldName(field: HTMLElement): string {
  const by = (field.getAttribute('aria-labelledby') ?? '')
    .split(/\s+/)
    .filter(Boolean)
    .map((id) => document.getElementById(id)?.textContent ?? '')
    .join(' ');
  const label = field.getAttribute('aria-label') ?? '';
  const labels = 'labels' in field ? [...((field as HTMLInputElement).labels ?? [])].map((l) => l.textContent ?? '').join(' ') : '';
  return [by, label, labels].map((t) => t.replace(/\s+/g, ' ').trim()).find((t) => t !== '') ?? '';
}

// A page with no frames to wait for (a test's document) still says the words.
const afterFrame = (run: () => void): void => {
  if (typeof requestAnimationFrame === 'function') requestAnimationFrame(run);
  else setTimeout(run, 0);
};

/**
 * Focuses `target`, then has the screen reader say `words` once WebKit has
 * told of the focus (it does after the next layout), so the words of the
 * focus do not cut them short. No target, or one that cannot take the focus,
 * says nothing.
 */
export function focusThenSay(target: HTMLElement | null | undefined, words: string): void {
  if (!target) return;
  target.focus();
  if (document.activeElement !== target) return;
  // Laid out at once: WebKit tells of a focus change after the next layout,
  // and told after the caret, Orca says nothing of a field.
  target.getBoundingClientRect();
  afterFrame(() => afterFrame(() => announce(words)));
}

/** `words` as a sentence: a full stop after them, unless they end in a mark already ("regalo.", "¿Dónde?", "abuela:"). */
export function asSentence(words: string): string {
  return /[.!?…:;,]$/u.test(words) ? words : `${words}.`;
}

/** Focuses the field `target` and says `why` it took the focus, then its name. */
export function focusSaying(target: HTMLElement | null | undefined, why: string): void {
  const name = target ? fieldName(target) : '';
  focusThenSay(target, name ? `${why} ${asSentence(name)}` : why);
}
