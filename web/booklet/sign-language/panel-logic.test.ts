// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  dragOffset,
  panelLayout,
  playButtonState,
  snapOffset,
  stepClip,
  videoHeight,
  type SnapX,
  type SnapY,
} from './panel-logic';

describe('panelLayout', () => {
  it.each([
    ['free', true, 'float'],
    ['free', false, 'float'],
    ['side', true, 'side'],
    ['side', false, 'dock'],
  ] as const)('mode %s, desktop %s: %s', (mode, desktop, expected) => {
    expect(panelLayout(mode, desktop)).toBe(expected);
  });
});

describe('videoHeight', () => {
  it.each([
    ['float', false, 300],
    ['float', true, 420],
    ['side', false, 280],
    ['side', true, 420],
    ['dock', false, 220],
    ['dock', true, 340],
  ] as const)('%s, expanded %s: %i px', (layout, expanded, expected) => {
    expect(videoHeight(layout, expanded)).toBe(expected);
  });
});

describe('stepClip', () => {
  it.each([
    [0, -1, 3, 0],
    [0, 1, 3, 1],
    [2, 1, 3, 2],
    [2, -1, 3, 1],
    [0, 1, 1, 0],
  ])('from %i by %i of %i: %i', (index, step, count, expected) => {
    expect(stepClip(index, step, count)).toBe(expected);
  });
});

describe('playButtonState', () => {
  it.each([
    [true, false, 0, 2, 'next'],
    [true, false, 1, 2, 'play'],
    [false, true, 0, 2, 'pause'],
    [false, false, 0, 2, 'play'],
    [true, true, 1, 2, 'pause'],
  ] as const)('ended %s, playing %s, clip %i of %i: %s', (ended, playing, index, count, expected) => {
    expect(playButtonState(ended, playing, index, count)).toBe(expected);
  });
});

describe('snapOffset', () => {
  // A 300 px wide box anchored at (450, 500) in a 1200 px window.
  const anchored = { left: 450, top: 500, width: 300 };
  it.each<[SnapX, SnapY, { x: number; y: number }]>([
    ['right', 'bottom', { x: 370, y: 0 }],
    ['left', 'bottom', { x: -434, y: 0 }],
    ['center', 'top', { x: 0, y: -404 }],
    ['left', 'top', { x: -434, y: -404 }],
    ['center', 'bottom', { x: 0, y: 0 }],
  ])('%s %s from the anchor', (x, y, expected) => {
    expect(snapOffset(anchored, { x: 0, y: 0 }, x, y, 1200)).toEqual(expected);
  });

  it('measures from the anchor, not from where the box was moved to', () => {
    const moved = { left: 450 + 120.4, top: 500 - 60, width: 300 };
    expect(snapOffset(moved, { x: 120.4, y: -60 }, 'center', 'bottom', 1200)).toEqual({ x: 0, y: 0 });
    expect(snapOffset(moved, { x: 120.4, y: -60 }, 'right', 'top', 1200)).toEqual({ x: 370, y: -404 });
  });

  it('rounds to whole pixels', () => {
    expect(snapOffset({ left: 450.6, top: 500.3, width: 300 }, { x: 0, y: 0 }, 'left', 'top', 1200)).toEqual({ x: -435, y: -404 });
  });
});

describe('dragOffset', () => {
  it('adds the pointer travel to the offset the drag began with', () => {
    expect(dragOffset({ x: 10, y: -5 }, { x: 100, y: 100 }, { x: 130, y: 80 })).toEqual({ x: 40, y: -25 });
  });
});
