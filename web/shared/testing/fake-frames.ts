// Test helper: animation frames that run only when a test says so.
import { act } from '@testing-library/react';
import { vi } from 'vitest';

let frames: FrameRequestCallback[] = [];

/** Replaces requestAnimationFrame with a queue; call in beforeEach. */
export function installFakeFrames(): void {
  frames = [];
  vi.stubGlobal('requestAnimationFrame', (cb: FrameRequestCallback) => frames.push(cb));
}

/** Runs the frames queued so far. */
export function runFrame(): void {
  act(() => {
    const pending = frames;
    frames = [];
    pending.forEach((cb) => cb(0));
  });
}
