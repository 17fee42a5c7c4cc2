import { fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { WrappingField } from './wrapping-field';

function Field({ paragraph = false, onKeyDown }: { paragraph?: boolean; onKeyDown?: () => void }) {
  const [text, setText] = useState('');
  return <WrappingField paragraph={paragraph} rows={3} value={text} onValueChange={setText} placeholder="Escribe aquí…" name="Nombre" onKeyDown={onKeyDown} />;
}

/** The unseen copy that gives the field its height. */
const copy = (container: HTMLElement) => container.querySelector('[aria-hidden="true"]')?.getAttribute('data-copy') ?? null;

describe('WrappingField', () => {
  it.each([
    // [paragraph, typed, kept]
    [false, 'Ana\nMaría', 'Ana María'],
    [false, 'Ana\r\n\nMaría', 'Ana María'],
    [true, 'Había una vez\nun barco', 'Había una vez\nun barco'],
  ])('paragraph %s: "%s" is kept as "%s"', (paragraph, typed, kept) => {
    render(<Field paragraph={paragraph} />);
    fireEvent.change(screen.getByRole('textbox', { name: 'Nombre' }), { target: { value: typed } });
    expect((screen.getByRole('textbox', { name: 'Nombre' }) as HTMLTextAreaElement).value).toBe(kept);
  });

  it.each([
    [false, true],
    [true, false],
  ])('paragraph %s: Enter reaches the handler, its line break taken: %s', (paragraph, taken) => {
    const onKeyDown = vi.fn();
    render(<Field paragraph={paragraph} onKeyDown={onKeyDown} />);
    const field = screen.getByRole('textbox', { name: 'Nombre' });
    expect(fireEvent.keyDown(field, { key: 'Enter' })).toBe(!taken);
    expect(onKeyDown).toHaveBeenCalledTimes(1);
    expect(field.getAttribute('aria-multiline')).toBe(String(paragraph));
  });

  it('a one-line field is as tall as its hint while empty, then as what was typed', () => {
    const { container } = render(<Field />);
    expect(copy(container)).toBe('Escribe aquí…');
    fireEvent.change(screen.getByRole('textbox', { name: 'Nombre' }), { target: { value: 'Luis' } });
    expect(copy(container)).toBe('Luis');
  });

  it('a paragraph grows for its hint only: once written it keeps its rows and scrolls', () => {
    const { container } = render(<Field paragraph />);
    expect(copy(container)).toBe('Escribe aquí…');
    const field = screen.getByRole('textbox', { name: 'Nombre' }) as HTMLTextAreaElement;
    expect(field.rows).toBe(3);
    fireEvent.change(field, { target: { value: 'Había una vez' } });
    expect(copy(container)).toBeNull();
  });

  it('the copy holds no text of its own: the page reads only the field', () => {
    const { container } = render(<Field />);
    expect(container.querySelector('[aria-hidden="true"]')?.textContent).toBe('');
  });

  it.each([false, true])('paragraph %s: the caret scrolling the field sideways is undone, so no line loses its start', (paragraph) => {
    render(<Field paragraph={paragraph} />);
    const field = screen.getByRole('textbox', { name: 'Nombre' }) as HTMLTextAreaElement;
    field.scrollLeft = 8;
    field.scrollTop = 5;
    fireEvent.scroll(field);
    expect(field.scrollLeft).toBe(0);
    expect(field.scrollTop).toBe(5);
  });
});
