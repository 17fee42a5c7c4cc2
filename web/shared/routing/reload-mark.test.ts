import { afterEach, describe, expect, it } from 'vitest';
import { forgetReloadMark, reloadedAfterCrash } from './reload-mark';

afterEach(() => {
  forgetReloadMark();
  history.replaceState(null, '', '/');
});

describe('reloadedAfterCrash', () => {
  it.each([
    ['marked by the host', '/index.html?aul-reloaded#/ajustes', true, '/index.html#/ajustes'],
    ['marked beside the start-up trace', '/index.html?aul-trace&aul-reloaded#/leer/x', true, '/index.html?aul-trace#/leer/x'],
    ['not marked', '/index.html?aul-trace#/ajustes', false, '/index.html?aul-trace#/ajustes'],
    ['a word that only starts like it', '/index.html?aul-reloadedx#/', false, '/index.html?aul-reloadedx#/'],
    ['the mark inside the route only', '/index.html#/buscar?aul-reloaded', false, '/index.html#/buscar?aul-reloaded'],
  ])('%s', (_case, address, reloaded, left) => {
    history.replaceState(null, '', address);
    expect(reloadedAfterCrash()).toBe(reloaded);
    expect(`${location.pathname}${location.search}${location.hash}`).toBe(left);
    // Taken once: the answer stays for the document, the address stays clean.
    expect(reloadedAfterCrash()).toBe(reloaded);
  });
});
