// Words said through the window: one call to the host per announcement,
// tidy words, never a failure for the caller.
import { afterEach, describe, expect, it, vi } from 'vitest';

const invoke = vi.fn(async (_command: string, _args: Record<string, unknown>) => null);
vi.mock('../../data/host', () => ({ invoke: (command: string, args: Record<string, unknown>) => invoke(command, args) }));

const { ANNOUNCE_COMMAND, MAX_ANNOUNCED_CHARS, announce, spokenWords } = await import('./announce');

afterEach(() => invoke.mockReset());

describe('announce', () => {
  it.each([
    ['words as they are', '¡Muy bien!', '¡Muy bien!'],
    ['runs of white space and the no-break space that marks a repeat', '  ¡Intenta\n de   nuevo!\u00a0', '¡Intenta de nuevo!'],
    ['nothing but white space', ' \u00a0\n', ''],
    ['words past the limit, cut with an ellipsis', 'palabra '.repeat(200), `${'palabra '.repeat(200).slice(0, MAX_ANNOUNCED_CHARS - 1).trimEnd()}…`],
  ])('sends %s', (_name, text, words) => {
    expect(spokenWords(text)).toBe(words);
    announce(text);
    if (words) expect(invoke.mock.calls).toEqual([[ANNOUNCE_COMMAND, { text: words }]]);
    else expect(invoke).not.toHaveBeenCalled();
    expect(spokenWords(text).length).toBeLessThanOrEqual(MAX_ANNOUNCED_CHARS);
  });

  it('says the same words again each time it is called', () => {
    announce('¡Muy bien!');
    announce('¡Muy bien!');
    expect(invoke).toHaveBeenCalledTimes(2);
  });

  it('a host that refuses or is missing costs the caller nothing', async () => {
    invoke.mockRejectedValueOnce('host bridge unavailable');
    expect(() => announce('¡Muy bien!')).not.toThrow();
    await Promise.resolve();
  });
});
