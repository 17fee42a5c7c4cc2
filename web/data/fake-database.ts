// Test double of the database handle: records every statement and answers
// selects through a function the test supplies.
import { vi } from 'vitest';

export type Values = unknown[];
export type SelectAnswer = (query: string, values: Values) => unknown[];

export function createFakeDatabase(answer: SelectAnswer = () => []) {
  const log: Array<{ op: 'execute' | 'select'; query: string; values: Values }> = [];
  const handle = {
    execute: vi.fn(async (query: string, values: Values = []) => {
      log.push({ op: 'execute', query, values });
    }),
    select: vi.fn(async (query: string, values: Values = []) => {
      log.push({ op: 'select', query, values });
      return answer(query, values);
    }),
    close: vi.fn(async () => {}),
  };
  return { handle, log };
}

/** SQLite's LIKE: ASCII letters ignore case, "%" and "_" are wildcards. */
export function sqliteLike(pattern: string, text: string, escape?: string): boolean {
  const lower = (s: string) => s.replace(/[A-Z]/g, (ch) => ch.toLowerCase());
  const literal = (c: string) => lower(c).replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  let source = '';
  for (let i = 0; i < pattern.length; i++) {
    const c = pattern[i];
    if (escape !== undefined && c === escape && i + 1 < pattern.length) source += literal(pattern[++i]);
    else if (c === '%') source += '[\\s\\S]*';
    else if (c === '_') source += '[\\s\\S]';
    else source += literal(c);
  }
  return new RegExp(`^${source}$`).test(lower(text));
}
