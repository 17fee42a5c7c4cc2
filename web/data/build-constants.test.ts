// @vitest-environment node
import { expect, it } from 'vitest';
import { buildConstants } from '../../vite.config';

const openFasciculos = (value?: string) =>
  JSON.parse(buildConstants(value === undefined ? {} : { AUL_OPEN_FASCICULOS: value }).__AUL_OPEN_FASCICULOS__);

it.each([
  ['unset: every sample booklet', undefined, ['lengua-espanola', 'lectura-y-escritura', 'juegos-de-palabras', 'matematicas']],
  ['empty: the same', '', ['lengua-espanola', 'lectura-y-escritura', 'juegos-de-palabras', 'matematicas']],
  ['the real service', 'lengua-espanola', ['lengua-espanola']],
  ['spaces and empty entries dropped', ' lengua-espanola , ,matematicas,', ['lengua-espanola', 'matematicas']],
])('the open booklets, %s', (_case, value, expected) => {
  expect(openFasciculos(value)).toEqual(expected);
});
