// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { startMedia } from './start-media';

describe('startMedia', () => {
  const refused = new DOMException('not allowed', 'NotAllowedError');
  it.each([
    ['a start that resolves', () => Promise.resolve(), 'started'],
    ['an element that returns no promise', () => undefined, 'started'],
    ['a start the webview refuses', () => Promise.reject(refused), 'refused'],
    ['a start that throws at once', () => { throw refused; }, 'refused'],
  ])('%s answers with a promise', async (_, play, outcome) => {
    const element = { play } as unknown as HTMLMediaElement;
    let answer: Promise<void> | undefined;
    expect(() => (answer = startMedia(element))).not.toThrow();
    await expect(answer!.then(() => 'started', () => 'refused')).resolves.toBe(outcome);
  });
});
