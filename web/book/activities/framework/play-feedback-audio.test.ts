import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio, flush, installFakeAudio } from '../../../shared/audio/fake-audio';
import { installAudioGuard, setAudioBlocked } from '../../../shell/audio-guard/audio-guard';
import { activityClip, scheduleVerdictFeedback } from './activity-clips';
import { playFeedbackAudio } from './play-feedback-audio';
import { sampleBookActivity } from './sample-activities';

beforeEach(() => installFakeAudio());
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('playFeedbackAudio', () => {
  it('starts a new element at volume 0.8 for every call, leaving the earlier one playing', () => {
    playFeedbackAudio(true, { correct: '/bien.mp3' });
    playFeedbackAudio(false, { correct: '/bien.mp3' });
    expect(FakeAudio.created.map((a) => [a.src, (a as unknown as { volume: number }).volume, a.paused])).toEqual([
      ['/bien.mp3', 0.8, false],
      ['/audios/activities/VO_Intenta de nuevo.wav', 0.8, false],
    ]);
  });

  it('writes a warning when the start is refused and never throws', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    FakeAudio.answers = ['refuse'];
    expect(() => playFeedbackAudio(true)).not.toThrow();
    await flush();
    expect(warn).toHaveBeenCalledWith('Feedback audio failed:', expect.objectContaining({ name: 'NotAllowedError' }));
  });

  it('swallows an element that cannot be made', () => {
    vi.stubGlobal('Audio', function Broken() {
      throw new Error('no audio');
    });
    expect(() => playFeedbackAudio(false)).not.toThrow();
  });

  it('is refused while audio is off, with a warning only', async () => {
    vi.unstubAllGlobals();
    installAudioGuard();
    setAudioBlocked(true);
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    playFeedbackAudio(true);
    await flush();
    expect(warn).toHaveBeenCalledWith('Feedback audio failed:', expect.objectContaining({ message: 'Audio desactivado' }));
    setAudioBlocked(false);
  });
});

describe('scheduleVerdictFeedback', () => {
  it('plays the sample activity\'s verdict sound and sign clip 300 ms after the answer', () => {
    vi.useFakeTimers();
    const activity = sampleBookActivity('letter_selection');
    const playVideo = vi.fn();
    scheduleVerdictFeedback(false, activity, { playVideo });
    vi.advanceTimersByTime(299);
    expect(FakeAudio.created).toHaveLength(0);
    expect(playVideo).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(FakeAudio.created[0].src).toBe(activity.feedbackAudios?.incorrect);
    expect(playVideo).toHaveBeenCalledWith(activity.interactiveVideos?.feedback?.incorrect);
  });

  it('asks for no clip when the activity has no verdict clips, and falls back to the built-in sound', () => {
    vi.useFakeTimers();
    const playVideo = vi.fn();
    scheduleVerdictFeedback(true, { interactiveVideos: { instructions: '/lse.webm' } }, { playVideo });
    vi.advanceTimersByTime(300);
    expect(FakeAudio.created[0].src).toBe('/audios/activities/VO_Muy bien.wav');
    expect(playVideo).not.toHaveBeenCalled();
  });

  it('reads the sample\'s per-item clips', () => {
    const activity = sampleBookActivity('letter_selection');
    expect(activityClip(activity.interactiveAudios, 'letters', 'p')).toMatch(/^https:\/\/media\.test\//);
  });
});
