import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { TextButton } from './text-button';

describe('TextButton', () => {
  it.each([
    ['Enter', 'keyDown', 1],
    ['Enter', 'keyUp', 0],
    [' ', 'keyDown', 0],
    [' ', 'keyUp', 1],
    ['a', 'keyDown', 0],
    ['a', 'keyUp', 0],
  ] as const)('"%s" on %s presses it %i time(s), as on a button', (key, phase, presses) => {
    const press = vi.fn();
    render(<TextButton onClick={press}>A a</TextButton>);
    fireEvent[phase](screen.getByRole('button', { name: 'A a' }), { key });
    expect(press).toHaveBeenCalledTimes(presses);
  });

  it('Space keeps the page from scrolling; a locked one (no press) stays in the Tab order', () => {
    render(<TextButton aria-disabled="true" aria-label="Letra A">A</TextButton>);
    const button = screen.getByRole('button', { name: 'Letra A' });
    expect(fireEvent.keyDown(button, { key: ' ' })).toBe(false);
    fireEvent.keyUp(button, { key: ' ' });
    fireEvent.click(button);
    expect(button.tabIndex).toBe(0);
  });

  it('a disabled one is said so, out of the Tab order, and never pressed', () => {
    const press = vi.fn();
    render(<TextButton disabled onClick={press} aria-label="Tecla 5 bloqueada">5</TextButton>);
    const button = screen.getByRole('button', { name: 'Tecla 5 bloqueada' });
    expect(button).toHaveAttribute('aria-disabled', 'true');
    expect(button.tabIndex).toBe(-1);
    fireEvent.click(button);
    fireEvent.keyDown(button, { key: 'Enter' });
    fireEvent.keyUp(button, { key: ' ' });
    expect(press).not.toHaveBeenCalled();
  });

  it("keeps a caller's own key handlers", () => {
    const down = vi.fn();
    const press = vi.fn();
    render(<TextButton onClick={press} onKeyDown={down}>B</TextButton>);
    fireEvent.keyDown(screen.getByRole('button'), { key: 'Enter' });
    expect(down).toHaveBeenCalledOnce();
    expect(press).toHaveBeenCalledOnce();
  });
});
