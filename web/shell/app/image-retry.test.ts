import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { IMAGE_RETRY_LIMIT, installImageRetry } from './image-retry';

let uninstall: () => void;

beforeEach(() => {
  vi.useFakeTimers();
  uninstall = installImageRetry();
});

afterEach(() => {
  uninstall();
  vi.useRealTimers();
  document.body.replaceChildren();
});

function failingImage(src: string): { image: HTMLImageElement; loads: string[] } {
  const image = document.createElement('img');
  image.src = src;
  document.body.append(image);
  const loads: string[] = [];
  // Record every address the retry sets, skipping the clearing step.
  const descriptor = Object.getOwnPropertyDescriptor(HTMLImageElement.prototype, 'src')!;
  Object.defineProperty(image, 'src', {
    get: () => descriptor.get!.call(image),
    set: (value: string) => {
      if (value) loads.push(value);
      descriptor.set!.call(image, value);
    },
  });
  return { image, loads };
}

const fail = (image: HTMLImageElement) => image.dispatchEvent(new Event('error'));

describe('image retry', () => {
  it('reloads a failing image at 400, 800 and 1600 ms, then leaves it broken', () => {
    const { image, loads } = failingImage('http://media.test/a.webp');
    for (const wait of [400, 800, 1600]) {
      fail(image);
      vi.advanceTimersByTime(wait - 1);
      const before = loads.length;
      vi.advanceTimersByTime(1);
      expect(loads.length).toBe(before + 1);
    }
    fail(image);
    vi.advanceTimersByTime(10_000);
    expect(loads).toHaveLength(IMAGE_RETRY_LIMIT);
    expect(new Set(loads)).toEqual(new Set(['http://media.test/a.webp']));
  });

  it.each([
    ['a data: address', (image: HTMLImageElement) => void image, 'data:image/png;base64,AAAA'],
    ['an image removed before its retry', (image: HTMLImageElement) => image.remove(), 'http://media.test/b.webp'],
    ['an image given a new address before its retry', (image: HTMLImageElement) => (image.src = 'http://media.test/new.webp'), 'http://media.test/c.webp'],
  ])('does not reload %s', (_name, change, src) => {
    const { image, loads } = failingImage(src);
    fail(image);
    change(image);
    const before = loads.length;
    vi.advanceTimersByTime(10_000);
    expect(loads.length).toBe(before);
    if (image.isConnected && !src.startsWith('data:')) expect(image.src).toBe('http://media.test/new.webp');
  });
});
