// Test helper: the audio a block component test starts from.
import { vi } from 'vitest';
import { resetAudioManagerForTests } from '../../shared/audio/audio-manager';
import { installFakeAudio } from '../../shared/audio/fake-audio';
import { installFakeFrames } from '../../shared/testing/fake-frames';

/**
 * A fake audio element and an idle audio manager; with `frames`, animation
 * frames that run only when the test says so. Call in beforeEach.
 */
export function installBlockAudio({ frames = false }: { frames?: boolean } = {}): void {
  installFakeAudio();
  resetAudioManagerForTests();
  if (frames) {
    installFakeFrames();
    vi.stubGlobal('cancelAnimationFrame', () => {});
  }
}
