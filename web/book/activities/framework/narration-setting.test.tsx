// The frame under the reading setting "activity narration", as the activities
// screen wires it: the switch silences the title and pointer sounds, never the verdict.
import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const db = vi.hoisted(() => ({ getSetting: vi.fn(async () => null), setSetting: vi.fn(async () => {}) }));
vi.mock('../../../data/database', () => ({ getSetting: db.getSetting, setSetting: db.setSetting }));

import { FakeAudio, installFakeAudio } from '../../../shared/audio/fake-audio';
import { booksAccessibilityStore } from '../../settings';
import { scheduleVerdictFeedback } from './activity-clips';
import { BookActivityFrame } from './book-activity-frame';
import { sampleBookActivity } from './sample-activities';
import type { BookActivity } from './types';
import { useActivitySignVideo } from './use-activity-sign-video';
import { useInteractiveAudio } from './use-interactive-audio';

function SettingsHarness({ activity }: { activity: BookActivity }) {
  const activityNarrationOn = booksAccessibilityStore((s) => s.activityNarrationOn);
  const signVideo = useActivitySignVideo(activity.id, activity.interactiveVideos);
  const pointer = useInteractiveAudio(activityNarrationOn);
  return (
    <BookActivityFrame
      activity={activity}
      textSize={20}
      activityNarrationOn={activityNarrationOn}
      currentPage={0}
      totalPages={7}
      onChangePage={() => {}}
      showResult={false}
      isCorrect={false}
      onRetry={() => {}}
      onExit={() => {}}
      signVideo={signVideo}
    >
      <button
        type="button"
        onMouseEnter={() => pointer.play('/letra-p.mp3')}
        onClick={() => scheduleVerdictFeedback(true, activity, signVideo)}
      >
        p
      </button>
    </BookActivityFrame>
  );
}

const sources = () => FakeAudio.created.map((a) => a.src);

beforeEach(() => {
  installFakeAudio();
  vi.useFakeTimers();
});
afterEach(() => {
  act(() => {
    booksAccessibilityStore.getState().reset();
  });
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('the activity narration setting', () => {
  it('on (the default): the title is spoken after 400 ms, hovers speak, the instructions stay silent', () => {
    const activity = sampleBookActivity('letter_selection');
    render(<SettingsHarness activity={activity} />);
    act(() => vi.advanceTimersByTime(400));
    expect(sources()).toEqual([activity.interactiveAudios?.title]);
    fireEvent.mouseEnter(screen.getByTestId('activity-instructions'));
    expect(FakeAudio.created.every((a) => a.playCalls === 1)).toBe(true);
    fireEvent.mouseEnter(screen.getByRole('button', { name: 'p' }));
    expect(sources()).toEqual([activity.interactiveAudios?.title, '/letra-p.mp3']);
  });

  it('off: no title or pointer sound, while the verdict sound still plays', () => {
    act(() => {
      booksAccessibilityStore.getState().toggleActivityNarration();
    });
    expect(booksAccessibilityStore.getState().activityNarrationOn).toBe(false);
    const activity = sampleBookActivity('letter_selection');
    render(<SettingsHarness activity={activity} />);
    act(() => vi.advanceTimersByTime(1000));
    fireEvent.mouseEnter(screen.getByTestId('activity-title-chip'));
    fireEvent.mouseEnter(screen.getByRole('button', { name: 'p' }));
    expect(FakeAudio.created).toHaveLength(0);
    fireEvent.click(screen.getByRole('button', { name: 'p' }));
    act(() => vi.advanceTimersByTime(300));
    expect(sources()).toEqual([activity.feedbackAudios?.correct]);
  });

  it('switched off while an activity shows: its hovers fall silent at once', () => {
    const activity = sampleBookActivity('character_quote');
    render(<SettingsHarness activity={activity} />);
    act(() => {
      booksAccessibilityStore.getState().toggleActivityNarration();
    });
    act(() => vi.advanceTimersByTime(1000));
    fireEvent.mouseEnter(screen.getByTestId('activity-title-chip'));
    expect(FakeAudio.created).toHaveLength(0);
  });
});
