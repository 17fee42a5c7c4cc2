// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { controlStripHeight, fitPage, formatPlaybackTime, pageLayerSize, pageOverflows, revealScroll } from './page-fit';

describe('fitPage', () => {
  it('fits a 1000 × 600 area at the base zoom and centres a 968 × 484 box', () => {
    const fit = fitPage({ width: 1000, height: 600 }, 0, 0.8, 1);
    expect(fit.scale).toBeCloseTo(968 / 1120, 6);
    expect(fit.scale).toBeCloseTo(0.864, 3);
    expect(fit.boxWidth).toBeCloseTo(968, 6);
    expect(fit.boxHeight).toBeCloseTo(484, 6);
  });

  it.each([
    // zoom, scale relative to the fitted one
    [1.0, 1.25],
    [0.6, 0.75],
    [0.8, 1],
  ])('at zoom %s the page is %s of its fitted size', (zoom, factor) => {
    const fitted = 968 / 1120;
    const fit = fitPage({ width: 1000, height: 600 }, 0, zoom, 1);
    expect(fit.scale).toBeCloseTo(fitted * factor, 6);
  });

  it('zoom 1.0 makes the box wider than the area', () => {
    const fit = fitPage({ width: 1000, height: 600 }, 0, 1, 1);
    expect(fit.scale).toBeCloseTo(1.08, 2);
    expect(fit.boxWidth).toBeCloseTo(1210, 0);
  });

  it('keeps room for the button strip under the picture', () => {
    const fit = fitPage({ width: 2000, height: 600 }, 56, 0.8, 1);
    expect(fit.scale).toBeCloseTo((600 - 32 - 56) / 560, 6);
    expect(fit.boxHeight).toBeCloseTo(560 * fit.scale + 56, 6);
  });

  it.each([
    [{ width: 10, height: 10 }],
    [{ width: 20, height: 5000 }],
  ])('an area smaller than the padding gives the smallest scale', (area) => {
    expect(fitPage(area, 0, 0.8, 1).scale).toBe(0.1);
  });

  it('draws at fit 1 before the area is measured, grown by the image scale', () => {
    const fit = fitPage(null, 0, 0.8, 1.5);
    expect(fit.scale).toBe(1);
    expect(fit.boxWidth).toBeCloseTo(1680, 6);
    expect(fit.boxHeight).toBeCloseTo(840, 6);
  });

  it('the unscaled layer is 1120 × 560 at image scale 1', () => {
    expect(pageLayerSize(1)).toEqual({ width: 1120, height: 560 });
  });
});

describe('controlStripHeight', () => {
  it.each([
    [{ videoSegments: [], descriptiveAudioUrl: undefined }, 0],
    [{ videoSegments: [], descriptiveAudioUrl: '' }, 0],
    [{ videoSegments: [], descriptiveAudioUrl: 'd.mp3' }, 56],
    [{ videoSegments: [{ id: 1, webmUrl: 'v.webm' }] }, 56],
  ])('%j -> %s', (page, strip) => {
    expect(controlStripHeight(page)).toBe(strip);
  });
});

describe('revealScroll', () => {
  // A view 500 px long; the margin is 16.
  it.each([
    { what: 'a span in view stays put', span: [100, 300], scroll: 50, to: 50 },
    { what: 'a span past the far end brings its end in, with the margin', span: [900, 1100], scroll: 0, to: 616 },
    { what: 'a span before the view brings its start in', span: [100, 200], scroll: 400, to: 84 },
    { what: 'a span longer than the view shows its start', span: [700, 1600], scroll: 0, to: 684 },
    { what: 'the margin never goes before the content', span: [5, 100], scroll: 300, to: 0 },
    { what: 'a span half out at the end moves the least way', span: [400, 560], scroll: 0, to: 76 },
  ])('$what', ({ span: [start, end], scroll, to }) => {
    expect(revealScroll(start, end, scroll, 500)).toBe(to);
  });
});

describe('formatPlaybackTime', () => {
  it.each([
    [0, '0:00'],
    [65.9, '1:05'],
    [4500, '75:00'],
    [59.99, '0:59'],
    [Number.NaN, '0:00'],
    [Number.POSITIVE_INFINITY, '0:00'],
    [-3, '0:00'],
    ['12' as unknown as number, '0:00'],
  ])('%s -> %s', (seconds, text) => {
    expect(formatPlaybackTime(seconds)).toBe(text);
  });
});

describe('pageOverflows', () => {
  const area = { width: 1000, height: 600 };
  it.each([
    { what: 'the fitting zoom', zoom: 0.8, image: 1, strip: 0, overflows: false },
    { what: 'the fitting zoom with the button strip', zoom: 0.8, image: 1, strip: 56, overflows: false },
    { what: 'a smaller zoom', zoom: 0.5, image: 1, strip: 0, overflows: false },
    { what: 'a larger zoom', zoom: 0.9, image: 1, strip: 0, overflows: true },
    { what: 'a larger picture', zoom: 0.8, image: 1.2, strip: 0, overflows: true },
  ])('$what: $overflows', ({ zoom, image, strip, overflows }) => {
    expect(pageOverflows(area, fitPage(area, strip, zoom, image))).toBe(overflows);
  });

  it('is false before the area is measured', () => {
    expect(pageOverflows(null, fitPage(null, 0, 1.5, 2))).toBe(false);
  });
});
