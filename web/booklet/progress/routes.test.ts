// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { FASCICULO_ROUTES } from './routes';

describe('FASCICULO_ROUTES', () => {
  it.each([
    ['home', FASCICULO_ROUTES.home(), '/'],
    ['fasciculo', FASCICULO_ROUTES.fasciculo('lengua-espanola'), '/fasciculo/lengua-espanola'],
    ['activity', FASCICULO_ROUTES.activity('lengua-espanola', 'secuencia-1-act-2'), '/fasciculo/lengua-espanola/secuencia-1-act-2'],
    ['slugs are not encoded', FASCICULO_ROUTES.activity('año 1', 'niño'), '/fasciculo/año 1/niño'],
  ])('%s', (_name, path, expected) => {
    expect(path).toBe(expected);
  });
});
