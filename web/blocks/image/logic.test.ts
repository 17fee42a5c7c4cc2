// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { cssUrl, LENS_AT_MOUNT, lensStep, lensStyle, lensVisible, MAGNIFIER_SIZE, MAGNIFIER_ZOOM, readImageBlock, type LensState } from './logic';

const AREA = { left: 100, top: 50, width: 600 };
const on: LensState = { ...LENS_AT_MOUNT, on: true };
const moveTo = (clientX: number, clientY: number) => ({ kind: 'move' as const, clientX, clientY, area: AREA });

describe('image record', () => {
  it.each([
    [{ fit: 'contain' }, 'contain'],
    [{ fit: 'cover' }, 'cover'],
    [{ fit: 'Contain' }, 'cover'],
    [{}, 'cover'],
  ])('fit %j lays out as %s', (fields, fit) => {
    expect(readImageBlock({ type: 'image', src: '/a.png', ...fields }).fit).toBe(fit);
  });

  it('reads a sparse record with defaults', () => {
    expect(readImageBlock({ type: 'image', caption: '' })).toEqual({ src: '', alt: '', fit: 'cover', caption: undefined });
  });
});

describe('lens state', () => {
  it.each<[string, LensState, Parameters<typeof lensStep>[1], Partial<LensState>]>([
    ['a move while off is ignored', LENS_AT_MOUNT, moveTo(400, 300), { on: false, x: 0, y: 0, inside: false }],
    ['a move while on follows the pointer inside the area', on, moveTo(400, 300), { x: 300, y: 250, width: 600, inside: true }],
    ['near the top-left corner the position goes below zero, unclamped', on, moveTo(90, 40), { x: -10, y: -10, inside: true }],
    ['past the right edge it goes beyond the width, unclamped', on, moveTo(720, 60), { x: 620, y: 10, inside: true }],
    ['toggling on hides the lens until the next move', { ...LENS_AT_MOUNT, inside: true }, { kind: 'toggle' }, { on: true, inside: false }],
    ['toggling off hides it too', { ...on, inside: true }, { kind: 'toggle' }, { on: false, inside: false }],
    ['leaving hides the lens and keeps it switched on', { ...on, inside: true, x: 5 }, { kind: 'leave' }, { on: true, inside: false, x: 5 }],
  ])('%s', (_name, state, event, expected) => {
    expect(lensStep(state, event)).toMatchObject(expected);
  });

  it.each([
    [false, false, false],
    [false, true, false],
    [true, false, false],
    [true, true, true],
  ])('lens on %s, pointer inside %s: visible %s', (isOn, inside, visible) => {
    expect(lensVisible({ ...LENS_AT_MOUNT, on: isOn, inside })).toBe(visible);
  });
});

// Pixel numbers out of "Apx Bpx".
const px = (value: unknown) => String(value).split(' ').map((part) => parseFloat(part));

describe('lens placement and image', () => {
  it.each([
    // x, y, width → left, top, background x, background y
    ['centre of a 600 × 777 contain picture', 300, 388.5, 600, 130, 218.5, -670, -917.8],
    ['top-left corner', 0, 0, 600, -170, -170, 170, 170],
    ['beyond the bottom-right corner', 610, 350, 600, 440, 180, 170 - 2.8 * 610, 170 - 980],
    ['cover box 800 wide', 400, 225, 800, 230, 55, -950, -460],
  ])('%s', (_name, x, y, width, left, top, bx, by) => {
    const style = lensStyle({ x, y, width }, '/p.png');
    expect(style).toMatchObject({ left, top, width: MAGNIFIER_SIZE, height: MAGNIFIER_SIZE, backgroundRepeat: 'no-repeat' });
    expect(px(style.backgroundSize)[0]).toBeCloseTo(width * MAGNIFIER_ZOOM);
    expect(String(style.backgroundSize)).toMatch(/px auto$/);
    const [gotX, gotY] = px(style.backgroundPosition);
    expect(gotX).toBeCloseTo(bx);
    expect(gotY).toBeCloseTo(by);
  });

  it('the lens centre shows the point under the pointer, enlarged', () => {
    const x = 123;
    const y = 77;
    const [bx, by] = px(lensStyle({ x, y, width: 500 }, '/p.png').backgroundPosition);
    // The lens centre (170, 170) maps back onto the picture laid out at the area's width.
    expect((MAGNIFIER_SIZE / 2 - bx) / MAGNIFIER_ZOOM).toBeCloseTo(x);
    expect((MAGNIFIER_SIZE / 2 - by) / MAGNIFIER_ZOOM).toBeCloseTo(y);
    expect(px(lensStyle({ x: 300, y: 388.5, width: 600 }, '/p.png').backgroundSize)[0]).toBeCloseTo(1680);
  });

  it('quotes the picture address inside url()', () => {
    expect(cssUrl('asset://x/a b.png')).toBe('url("asset://x/a b.png")');
    expect(cssUrl('/a").png')).toBe('url("/a\\").png")');
  });
});
