import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { HardcoverBook } from './hardcover-book';
import { openBookAndGo } from './open-book';

function setup({ withBook = true } = {}) {
  const go = vi.fn();
  render(
    <button type="button" onClick={(e) => openBookAndGo(e, { title: 'La Yuca', go })}>
      {withBook && <HardcoverBook aspect={1} color="#000" note={{ top: 'Adentro:', main: '16 pág.' }} className="ds-hb-fit" />}
      La Yuca
    </button>,
  );
  return { go, button: screen.getByRole('button', { name: /La Yuca/ }) };
}

const overlay = () => document.querySelector('.ds-opener');

function preferReducedMotion(reduce: boolean) {
  vi.stubGlobal('matchMedia', (query: string) => ({ matches: reduce && query === '(prefers-reduced-motion: reduce)' }));
}

beforeEach(() => {
  vi.useFakeTimers();
  preferReducedMotion(false);
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  document.querySelectorAll('.ds-opener').forEach((o) => o.remove());
});

describe('openBookAndGo', () => {
  it('zooms a copy of the book, navigates at 640 ms and removes the overlay at 900 ms', () => {
    const { go, button } = setup();
    fireEvent.click(button);

    const opener = overlay() as HTMLElement;
    expect(opener).toHaveClass('ds-opener', 'ds-keep');
    expect(opener).toHaveAttribute('role', 'status');
    expect(opener).toHaveAttribute('aria-label', 'Abriendo La Yuca');
    const copy = opener.querySelector('.ds-hb') as HTMLElement;
    expect(copy).not.toHaveClass('ds-hb-fit');
    expect(copy.querySelector('.ds-hb-inside')?.textContent).toBe('');
    expect(copy.style.position).toBe('fixed');
    expect(copy).not.toHaveClass('is-opening');
    // The book in the button keeps its note.
    expect(button.querySelector('.ds-hb-inside')).toHaveTextContent('16 pág.');

    vi.advanceTimersToNextFrame();
    vi.advanceTimersToNextFrame();
    expect(copy).toHaveClass('is-opening');
    expect(copy.style.transform).toMatch(/^translate\(.+px, .+px\) scale\(.+\)$/);

    vi.advanceTimersByTime(639);
    expect(go).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(go).toHaveBeenCalledTimes(1);
    expect(opener.style.opacity).toBe('0');
    expect(opener.style.transition).toBe('opacity 220ms linear');

    vi.advanceTimersByTime(259);
    expect(overlay()).not.toBeNull();
    vi.advanceTimersByTime(1);
    expect(overlay()).toBeNull();
    expect(go).toHaveBeenCalledTimes(1);
  });

  it('navigates at once with reduced motion, without an overlay', () => {
    preferReducedMotion(true);
    const { go, button } = setup();
    fireEvent.click(button);
    expect(go).toHaveBeenCalledTimes(1);
    expect(overlay()).toBeNull();
  });

  it('navigates at once when the button holds no book', () => {
    const { go, button } = setup({ withBook: false });
    fireEvent.click(button);
    expect(go).toHaveBeenCalledTimes(1);
    expect(overlay()).toBeNull();
  });

  it('ignores a middle-button click', () => {
    const { go, button } = setup();
    fireEvent.click(button, { button: 1 });
    vi.runAllTimers();
    expect(go).not.toHaveBeenCalled();
    expect(overlay()).toBeNull();
  });

  it('ignores an event already handled', () => {
    const { go, button } = setup();
    button.addEventListener('click', (e) => e.preventDefault(), { capture: true });
    fireEvent.click(button);
    vi.runAllTimers();
    expect(go).not.toHaveBeenCalled();
  });
});
