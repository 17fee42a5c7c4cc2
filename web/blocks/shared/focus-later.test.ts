import { afterEach, describe, expect, it, vi } from 'vitest';
import { focusLater } from './focus-later';

describe('focusLater', () => {
  let frames: FrameRequestCallback[] = [];
  const runFrame = () => frames.splice(0).forEach((f) => f(0));
  const field = (name: string) => {
    const input = document.createElement('input');
    input.name = name;
    document.body.append(input);
    return input;
  };
  vi.stubGlobal('requestAnimationFrame', (f: FrameRequestCallback) => frames.push(f));
  afterEach(() => {
    document.body.replaceChildren();
    frames = [];
  });

  it.each([
    ['the focus stays where it was', (first: HTMLElement) => first.focus(), 'next'],
    ['the focus was lost to the page (the field re-drawn)', (first: HTMLElement) => first.blur(), 'next'],
    ['the child moved on to another control', (_: HTMLElement, other: HTMLElement) => other.focus(), 'other'],
  ])('when %s, the focus ends where the child expects it', (_, meanwhile, expected) => {
    const first = field('first');
    const next = field('next');
    const other = field('other');
    first.focus();
    focusLater(() => next);
    meanwhile(first, other);
    runFrame();
    expect((document.activeElement as HTMLInputElement).name).toBe(expected);
  });

  it('moves queued for the same frame follow each other', () => {
    const [a, b, c] = ['a', 'b', 'c'].map(field);
    a.focus();
    focusLater(() => b);
    focusLater(() => c);
    runFrame();
    expect(document.activeElement).toBe(c);
  });
});
