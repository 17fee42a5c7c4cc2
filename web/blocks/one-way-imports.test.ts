// @vitest-environment node
// Imports run one way: the readers and the shell use blocks and shared
// pieces, never the other way round; a cycle would come back otherwise.
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';

const WEB = resolve(dirname(fileURLToPath(import.meta.url)), '..');

function sources(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return sources(path);
    return /\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

/** The web folders a file's relative imports (and mocks) reach. */
function reachedFolders(file: string): string[] {
  const text = readFileSync(file, 'utf8');
  const specs = [...text.matchAll(/(?:from\s+|import\s*\(\s*|vi\.mock\(\s*|^import\s+)['"](\.{1,2}\/[^'"]+)['"]/gm)].map((m) => m[1]);
  return specs.map((spec) => relative(WEB, resolve(dirname(file), spec)).split('/')[0]);
}

describe('one-way imports', () => {
  it.each([
    ['blocks', ['book', 'booklet', 'shell']],
    ['shared', ['blocks', 'book', 'booklet', 'shell']],
  ])('nothing under web/%s imports from %j', (folder, forbidden) => {
    const offending = sources(join(WEB, folder)).flatMap((file) =>
      reachedFolders(file)
        .filter((top) => forbidden.includes(top))
        .map((top) => `${relative(WEB, file)} -> ${top}`),
    );
    expect(offending).toEqual([]);
  });

  it('sees the imports it checks', () => {
    expect(reachedFolders(join(WEB, 'blocks', 'block-renderer.tsx'))).toContain('data');
  });
});
