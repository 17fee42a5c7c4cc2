// A field that hands the focus on by itself (a right letter, a full blank)
// says why. Orca says the description of what takes the focus, and a
// description that changes while the focus stays is never said: the field
// the focus goes to is described by the reason until the focus leaves it.
// Focus it anew, the reason is said again.

let reasons = 0;

/**
 * Focuses `target` with `why` as the first words of its description, dropped
 * again when it loses the focus. No target does nothing.
 */
export function focusSaying(target: HTMLElement | null | undefined, why: string): void {
  if (!target) return;
  // A new element each time: Orca keeps a description it has read while the
  // relation stays the same, so new words on the same element go unheard.
  const note = document.createElement('span');
  note.id = `aul-why-${++reasons}`;
  // Out of sight but in the page's tree: WebKit describes nothing by a hidden element.
  note.className = 'sr-only';
  note.dataset.focusReason = '';
  note.textContent = why;
  document.body.append(note);
  const own = target.getAttribute('aria-describedby');
  target.setAttribute('aria-describedby', own ? `${note.id} ${own}` : note.id);
  const drop = () => {
    target.removeEventListener('blur', drop);
    note.remove();
    const left = (target.getAttribute('aria-describedby') ?? '').split(/\s+/).filter((id) => id !== '' && id !== note.id);
    if (left.length > 0) target.setAttribute('aria-describedby', left.join(' '));
    else target.removeAttribute('aria-describedby');
  };
  target.addEventListener('blur', drop);
  target.focus();
  // Laid out at once: WebKit tells of a focus change after the next layout,
  // and told after the caret, Orca takes the field as reached and says nothing.
  target.getBoundingClientRect();
  if (document.activeElement !== target) drop();
}
