// A field that takes the focus from another by itself says why: the reason
// describes it while it has the focus, and only then.
import { afterEach, describe, expect, it } from 'vitest';
import { focusSaying } from './focus-saying';

const field = (describedBy?: string) => {
  const input = document.createElement('input');
  if (describedBy) input.setAttribute('aria-describedby', describedBy);
  document.body.append(input);
  return input;
};
const description = (el: Element) =>
  (el.getAttribute('aria-describedby') ?? '')
    .split(/\s+/)
    .filter(Boolean)
    .map((id) => document.getElementById(id)?.textContent ?? `(missing ${id})`);

afterEach(() => {
  document.body.replaceChildren();
});

describe('focusSaying', () => {
  it.each([
    ['a field with no description of its own', undefined, ['Letra correcta.'], []],
    ['a field with its own description, which stays after it', 'own', ['Letra correcta.', 'Intenta de nuevo.'], ['Intenta de nuevo.']],
  ])('%s: described by the reason while focused, as before once the focus leaves', (_name, own, during, after) => {
    const line = document.createElement('p');
    line.id = 'own';
    line.textContent = 'Intenta de nuevo.';
    document.body.append(line);
    const [from, to] = [field(), field(own)];
    from.focus();
    focusSaying(to, 'Letra correcta.');
    expect(document.activeElement).toBe(to);
    expect(description(to)).toEqual(during);
    from.focus();
    expect(description(to)).toEqual(after);
    expect(document.querySelectorAll('[data-focus-reason]')).toHaveLength(0);
  });

  it('each move is a new description element, so the same words on the same field are read anew', () => {
    const [a, b] = [field(), field()];
    focusSaying(b, 'Letra correcta.');
    const first = b.getAttribute('aria-describedby');
    a.focus();
    focusSaying(b, 'Letra correcta.');
    expect(b.getAttribute('aria-describedby')).not.toBe(first);
    expect(description(b)).toEqual(['Letra correcta.']);
  });

  it('a field that cannot take the focus keeps no reason, and no field does nothing', () => {
    const locked = field();
    locked.disabled = true;
    focusSaying(locked, 'Letra correcta.');
    expect(locked).not.toHaveAttribute('aria-describedby');
    expect(() => focusSaying(null, 'Letra correcta.')).not.toThrow();
    expect(document.querySelectorAll('[data-focus-reason]')).toHaveLength(0);
  });
});
