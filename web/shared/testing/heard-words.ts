// A stand-in for the host (`vi.mock` of data/host with this module) that keeps
// what the page gave the screen reader to say.
import { vi } from 'vitest';

export const invoke = vi.fn(async (_command: string, _args?: unknown): Promise<unknown> => null);

/** The words sent to the window's announcement, in order, since the last `invoke.mockReset()`. */
export const said = (): string[] =>
  invoke.mock.calls.filter(([command]) => command === 'window|announce').map(([, args]) => (args as { text: string }).text);
