// @vitest-environment node
import { afterEach, describe, expect, it } from 'vitest';
import {
  clampSignVideoPosition,
  dragSignVideo,
  getSignVideoPosition,
  resetSignVideoPosition,
  setSignVideoPosition,
  signVideoHome,
  signVideoPlacement,
  signVideoSources,
  type SignVideoDrag,
} from './video-logic';

afterEach(() => resetSignVideoPosition());

describe('clampSignVideoPosition', () => {
  it.each([
    ['inside stays', { x: 0.2, y: -0.1 }, { x: 0.2, y: -0.1 }],
    ['far right', { x: 3, y: 0 }, { x: 0.45, y: 0 }],
    ['far left', { x: -3, y: 0 }, { x: -0.45, y: 0 }],
    ['far up', { x: 0, y: -2 }, { x: 0, y: -0.4 }],
    ['below the lowest place', { x: 0, y: 0.3 }, { x: 0, y: 0 }],
    ['both corners at once', { x: -1, y: -1 }, { x: -0.45, y: -0.4 }],
    ['exact limits', { x: 0.45, y: -0.4 }, { x: 0.45, y: -0.4 }],
    ['negative zero', { x: -0, y: -0 }, { x: 0, y: 0 }],
  ])('%s', (_name, input, expected) => {
    expect(clampSignVideoPosition(input)).toStrictEqual(expected);
  });
});

describe('dragSignVideo', () => {
  const drag: SignVideoDrag = { startX: 500, startY: 400, from: { x: 0.1, y: -0.1 }, width: 1000, height: 500 };

  it.each([
    ['no travel keeps the start', 500, 400, { x: 0.1, y: -0.1 }],
    ['travel counts as a share of the box', 600, 350, { x: 0.2, y: -0.2 }],
    ['far beyond the right and top stops at the bounds', 5000, -5000, { x: 0.45, y: -0.4 }],
    ['far beyond the left stops at the bound', -5000, 400, { x: -0.45, y: -0.1 }],
    ['below the lowest place keeps y at 0', 500, 2000, { x: 0.1, y: 0 }],
  ])('%s', (_name, clientX, clientY, expected) => {
    const result = dragSignVideo(drag, clientX, clientY);
    expect(result.x).toBeCloseTo(expected.x, 10);
    expect(result.y).toBeCloseTo(expected.y, 10);
  });
});

describe('signVideoPosition', () => {
  it('starts at the bottom centre and keeps what was set for every later reader', () => {
    expect(getSignVideoPosition()).toStrictEqual({ x: 0, y: 0 });
    setSignVideoPosition({ x: -0.45, y: -0.4 });
    expect(getSignVideoPosition()).toStrictEqual({ x: -0.45, y: -0.4 });
    resetSignVideoPosition();
    expect(getSignVideoPosition()).toStrictEqual({ x: 0, y: 0 });
  });
});

describe('signVideoSources', () => {
  it.each([
    ['no segments', [], []],
    [
      'both files: WebM first',
      [{ id: 1, webmUrl: 'a.webm', mp4Url: 'a.mp4' }],
      [
        { src: 'a.webm', type: 'video/webm' },
        { src: 'a.mp4', type: 'video/mp4' },
      ],
    ],
    ['only an MP4', [{ id: 1, mp4Url: 'a.mp4' }], [{ src: 'a.mp4', type: 'video/mp4' }]],
    ['empty addresses are skipped', [{ id: 1, webmUrl: '', mp4Url: 'a.mp4' }, { id: 2 }], [{ src: 'a.mp4', type: 'video/mp4' }]],
    [
      'all segments in order into one list',
      [
        { id: 1, webmUrl: 'a.webm' },
        { id: 2, webmUrl: 'b.webm', mp4Url: 'b.mp4' },
      ],
      [
        { src: 'a.webm', type: 'video/webm' },
        { src: 'b.webm', type: 'video/webm' },
        { src: 'b.mp4', type: 'video/mp4' },
      ],
    ],
  ])('%s', (_name, segments, expected) => {
    expect(signVideoSources(segments)).toStrictEqual(expected);
  });
});

describe('signVideoPlacement', () => {
  it.each([
    ['bottom centre', { x: 0, y: 0 }, false, '0%', 'calc(var(--ctl-strip, 0px) + 2%)', 0.57],
    ['top left', { x: -0.45, y: -0.4 }, false, '-45%', 'calc(var(--ctl-strip, 0px) + 42%)', 0.57],
    ['right, halfway up, expanded', { x: 0.45, y: -0.2 }, true, '45%', 'calc(var(--ctl-strip, 0px) + 22%)', 0.71],
  ])('%s', (_name, position, expanded, marginLeft, bottom, share) => {
    expect(signVideoPlacement(position, expanded)).toStrictEqual({
      left: '50%',
      transform: 'translateX(-50%)',
      marginLeft,
      bottom,
      height: `calc((100% - var(--ctl-strip, 0px)) * ${share})`,
    });
  });

  it.each([
    ['right', '98%', 'translateX(-100%)'],
    ['left', '2%', 'translateX(0%)'],
  ] as const)('from the bottom %s corner', (home, left, transform) => {
    expect(signVideoPlacement({ x: -0.1, y: 0 }, true, home)).toMatchObject({ left, transform, marginLeft: '-10%' });
  });
});

describe('signVideoHome', () => {
  const at = (side: 'left' | 'right' | null): { position: { left?: string; right?: string } } => ({
    position: side === 'left' ? { left: '4%' } : side === 'right' ? { right: '4%' } : {},
  });
  it.each([
    ['text at the left: the right corner', [at('left'), at('left')], 'right'],
    ['text at the right: the left corner', [at('right')], 'left'],
    ['text at both sides: the centre', [at('left'), at('right')], 'centre'],
    ['text placed by neither side: the centre', [at(null)], 'centre'],
    ['no text: the centre', [], 'centre'],
    ['no blocks: the centre', undefined, 'centre'],
  ])('%s', (_name, blocks, home) => {
    expect(signVideoHome(blocks)).toBe(home);
  });
});
