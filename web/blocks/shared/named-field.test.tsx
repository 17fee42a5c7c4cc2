import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { NamedField } from './named-field';

describe('NamedField', () => {
  it('a field in a line says its blank and name in unseen words before it and is owned by an empty element after it', () => {
    const { container } = render(
      <p>
        El<NamedField inLine name="Palabra faltante en: El … tenía" />
        tenía
      </p>,
    );
    const field = screen.getByRole('textbox', { name: 'Palabra faltante en: El … tenía' });
    const words = field.previousElementSibling!;
    expect(words).toHaveClass('sr-only');
    expect(words.textContent).toBe('\u00a0(espacio en blanco: Palabra faltante en: El … tenía)\u00a0');
    const owner = field.nextElementSibling!;
    expect(owner.getAttribute('aria-owns')).toBe(field.id);
    expect(field.id).not.toBe('');
    expect(owner.childNodes).toHaveLength(0);
    expect(container.querySelectorAll('[aria-owns]')).toHaveLength(1);
  });

  it('keeps an id it is given, and a field not in a line gains nothing', () => {
    const { container, rerender } = render(<NamedField inLine id="mine" name="Letra 1 de _so" />);
    expect(container.querySelector('[aria-owns]')!.getAttribute('aria-owns')).toBe('mine');
    rerender(<NamedField name="Letra 1 de _so" />);
    expect(container.querySelector('[aria-owns], [data-blank-words]')).toBeNull();
    expect(Array.from(container.children, (e) => e.tagName)).toEqual(['INPUT']);
  });
});
