import { renderHook } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { useBookContrast } from './use-book-contrast';

const root = document.documentElement;
const attribute = () => root.getAttribute('data-contrast');

afterEach(() => root.removeAttribute('data-contrast'));

describe('useBookContrast', () => {
  it('follows the level and leaves it in force after unmount', () => {
    const { rerender, unmount } = renderHook(({ level }) => useBookContrast(level), { initialProps: { level: 3 } });
    expect(attribute()).toBe('3');
    rerender({ level: 1 });
    expect(attribute()).toBe('1');
    rerender({ level: 0 });
    expect(root.hasAttribute('data-contrast')).toBe(false);
    rerender({ level: 4 });
    unmount();
    expect(attribute()).toBe('4');
  });
});
