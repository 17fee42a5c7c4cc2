// @vitest-environment node
import { readFileSync, readdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { narrowPseudoReset, PSEUDO_RESET_SELECTOR } from '../../vite.config';

const RESET = '{box-sizing:border-box;border:0 solid;margin:0;padding:0}';

describe('narrowPseudoReset', () => {
  it.each([
    ['minified', `@layer base{*,:after,:before,::backdrop${RESET}::file-selector-button${RESET}}`],
    ['other order', `@layer base{*,:before,:after,::backdrop${RESET}}`],
    ['spaced, at the start', `*, ::before, ::after, ::backdrop ${RESET}`],
  ])('narrows the reset (%s)', (_case, css) => {
    const out = narrowPseudoReset(css);
    expect(out).toContain(`${PSEUDO_RESET_SELECTOR}${RESET}`);
    expect(out).not.toMatch(/\*,\s*:{1,2}(before|after)/);
  });

  it('narrows the fallback of registered properties too', () => {
    const css = `@supports (x:y){*,:before,:after,::backdrop{--tw-shadow:0 0 #0000}}@layer base{*,:after,:before,::backdrop${RESET}}`;
    expect(narrowPseudoReset(css).split(PSEUDO_RESET_SELECTOR)).toHaveLength(3);
  });

  it('fails loudly when the sheet has no such reset', () => {
    expect(() => narrowPseudoReset(`*{margin:0}.a:before{content:''}`)).toThrow(/reset/);
  });
});

// The sheet's own pseudo-elements no longer get the reset: none may depend on it.
describe('hand-written pseudo-elements', () => {
  const dir = fileURLToPath(new URL('./styles/', import.meta.url));
  const rules = readdirSync(dir)
    .filter((name) => name.endsWith('.css'))
    .flatMap((name) => [...readFileSync(dir + name, 'utf8').matchAll(/([^{}]*::?(?:before|after)[^{}]*)\{([^{}]*)\}/g)])
    .filter(([, selector]) => !/^\s*\*/.test(selector));

  it('exist, and set no padding, border or box sizing', () => {
    expect(rules.length).toBeGreaterThan(0);
    for (const [, selector, body] of rules) expect(body, selector.trim()).not.toMatch(/(^|[;\s])(padding|border(?!-radius)|box-sizing)[\w-]*\s*:/);
  });
});
