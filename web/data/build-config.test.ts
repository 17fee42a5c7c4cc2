// @vitest-environment node
import { expect, it } from 'vitest';
import { API_BASE_URL, MEDIA_BASE_URL, OPEN_FASCICULOS, PORTAL_BASE_URL, SUPPORT_EMAIL } from './build-config';

it('exposes the build values in the forms the rest of the interface relies on', () => {
  expect(API_BASE_URL).toMatch(/^https?:\/\/[^/]+$/);
  expect(MEDIA_BASE_URL).toMatch(/^https?:\/\/[^/]+\/aulavera$/);
  expect(PORTAL_BASE_URL).toMatch(/^https?:\/\/[^/]+$/);
  expect(SUPPORT_EMAIL).toMatch(/^[^@\s]+@[^@\s]+$/);
  expect(OPEN_FASCICULOS).toContain('lengua-espanola');
  for (const slug of OPEN_FASCICULOS) expect(slug).toMatch(/^\S+$/);
});
