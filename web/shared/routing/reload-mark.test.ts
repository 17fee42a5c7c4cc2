import { afterEach, describe, expect, it } from 'vitest';
import { PLACE_KEY, forgetPlace, forgetReloadMark, keepPlace, pageAfterCrash, reloadedAfterCrash } from './reload-mark';

afterEach(() => {
  forgetReloadMark();
  sessionStorage.clear();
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

describe('pageAfterCrash', () => {
  const SCREEN = '/fasciculo/lectura/cartas';
  it.each([
    ['the page kept at the screen loaded again', '/?aul-reloaded#/fasciculo/lectura/cartas', { screen: SCREEN, page: 2 }, 2],
    ['the first page kept', '/?aul-reloaded#/fasciculo/lectura/cartas', { screen: SCREEN, page: 0 }, 0],
    ['a route with its query', '/?aul-reloaded#/fasciculo/lectura/cartas?x=1', { screen: SCREEN, page: 1 }, 1],
    ['an encoded route', '/?aul-reloaded#/fasciculo/lectura/%63artas', { screen: SCREEN, page: 1 }, 1],
    ['a document not loaded again', '/#/fasciculo/lectura/cartas', { screen: SCREEN, page: 2 }, null],
    ['loaded again at another screen (the library)', '/?aul-reloaded#/', { screen: SCREEN, page: 2 }, null],
    ['a page kept for another screen', '/?aul-reloaded#/fasciculo/lectura/cartas', { screen: '/fasciculo/lectura/otra', page: 2 }, null],
    ['a page past the last', '/?aul-reloaded#/fasciculo/lectura/cartas', { screen: SCREEN, page: 5 }, null],
    ['a negative page', '/?aul-reloaded#/fasciculo/lectura/cartas', { screen: SCREEN, page: -1 }, null],
    ['a page that is no whole number', '/?aul-reloaded#/fasciculo/lectura/cartas', { screen: SCREEN, page: 1.5 }, null],
    ['a page that is text', '/?aul-reloaded#/fasciculo/lectura/cartas', { screen: SCREEN, page: '2' }, null],
    ['nothing kept', '/?aul-reloaded#/fasciculo/lectura/cartas', null, null],
  ])('%s', (_case, address, kept, wanted) => {
    if (kept) sessionStorage.setItem(PLACE_KEY, JSON.stringify(kept));
    history.replaceState(null, '', address);
    expect(pageAfterCrash(SCREEN, 5)).toBe(wanted);
  });

  it('keeps the page of one screen at a time and forgets it when that screen is left', () => {
    keepPlace(SCREEN, 3);
    keepPlace('/leer/pito', 1);
    forgetPlace(SCREEN);
    expect(JSON.parse(sessionStorage.getItem(PLACE_KEY)!)).toEqual({ screen: '/leer/pito', page: 1 });
    forgetPlace('/leer/pito');
    expect(sessionStorage.getItem(PLACE_KEY)).toBeNull();
  });

  it('a text kept that is no JSON counts as nothing kept', () => {
    sessionStorage.setItem(PLACE_KEY, '{roto');
    history.replaceState(null, '', '/?aul-reloaded#/fasciculo/lectura/cartas');
    expect(pageAfterCrash(SCREEN, 5)).toBeNull();
    forgetPlace(SCREEN);
    expect(sessionStorage.getItem(PLACE_KEY)).toBe('{roto');
  });
});
