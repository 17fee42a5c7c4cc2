// @vitest-environment node
// The colour style sheets are what the palette tools write now from their
// sources (web/assets/theme-colours.mjs, the light designs' tokens, the names
// the code uses): a colour changes in its source, then its tool runs.
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { expect, test } from 'vitest';
import { ROOT, read } from './test-colours';

test.each(['reading-palette', 'block-palette', 'book-palette', 'shell-palette'])(
  'the files tools/%s.mjs writes are up to date',
  async (tool) => {
    const { render } = await import(/* @vite-ignore */ pathToFileURL(path.join(ROOT, `tools/${tool}.mjs`)).href);
    const files = Object.entries(render() as Record<string, string>);
    expect(files.length).toBeGreaterThan(0);
    expect(files.filter(([file, text]) => read(file) !== text).map(([file]) => `${file}: run node tools/${tool}.mjs`)).toEqual([]);
  },
);
