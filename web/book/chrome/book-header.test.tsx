import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { BookHeader, type BookHeaderProps } from './book-header';

function renderHeader(props: Partial<BookHeaderProps> = {}) {
  const all: BookHeaderProps = { title: 'La gallina y el pollito', backLabel: 'Volver a Biblioteca', onBack: vi.fn(), ...props };
  render(<BookHeader {...all} />);
  return all;
}

describe('BookHeader', () => {
  it('shows the title as the heading and goes back', () => {
    const props = renderHeader();
    expect(screen.getByRole('heading', { level: 1, name: 'La gallina y el pollito' })).toBeInTheDocument();
    const back = screen.getByRole('button', { name: 'Volver a Biblioteca' });
    expect(back).not.toHaveAttribute('aria-pressed');
    fireEvent.click(back);
    expect(props.onBack).toHaveBeenCalledTimes(1);
  });

  it('has no toggles without their actions', () => {
    const { container } = render(<BookHeader title="Glosario" backLabel="Volver al libro" onBack={() => {}} />);
    expect(screen.getAllByRole('button')).toHaveLength(1);
    const columns = container.querySelector('header')!.children;
    expect(columns).toHaveLength(3);
    expect(columns[2]).toBeEmptyDOMElement();
  });

  it.each([
    [false, false],
    [true, false],
    [false, true],
  ])('toggles show their state (contents %s, accessibility %s) and call back', (contentsOpen, accessibilityOpen) => {
    const props = renderHeader({ contentsOpen, accessibilityOpen, onToggleContents: vi.fn(), onToggleAccessibility: vi.fn() });
    const contents = screen.getByRole('button', { name: 'Contenidos' });
    const options = screen.getByRole('button', { name: 'Accesibilidad' });
    expect(contents).toHaveAttribute('aria-pressed', String(contentsOpen));
    expect(options).toHaveAttribute('aria-pressed', String(accessibilityOpen));
    fireEvent.click(contents);
    expect(props.onToggleContents).toHaveBeenCalledTimes(1);
    expect(props.onToggleAccessibility).not.toHaveBeenCalled();
    fireEvent.click(options);
    expect(props.onToggleAccessibility).toHaveBeenCalledTimes(1);
  });

  it('puts the contents toggle before the reading-options toggle', () => {
    renderHeader({ onToggleContents: () => {}, onToggleAccessibility: () => {} });
    const names = screen.getAllByRole('button').map((b) => b.getAttribute('aria-label'));
    expect(names).toEqual(['Volver a Biblioteca', 'Contenidos', 'Accesibilidad']);
  });

  it('draws each button with its icon', () => {
    renderHeader({ onToggleContents: () => {}, onToggleAccessibility: () => {} });
    const boxes = screen.getAllByRole('button').map((b) => b.querySelector('svg')!.getAttribute('viewBox'));
    expect(boxes).toEqual(['0 0 20 20', '0 0 22 22', '0 0 24 24']);
  });
});
