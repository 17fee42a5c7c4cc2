import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio, flush, installFakeAudio } from '../../../booklet/base/fake-audio';
import { BookActivityFrame } from './book-activity-frame';
import { sampleBookActivities, sampleBookActivity } from './sample-activities';
import type { BookActivity, BookActivityFrameProps } from './types';
import { useActivitySignVideo } from './use-activity-sign-video';

type HarnessProps = Omit<BookActivityFrameProps, 'signVideo' | 'onRetry' | 'onExit' | 'showResult' | 'isCorrect'> &
  Partial<Pick<BookActivityFrameProps, 'onRetry' | 'onExit' | 'showResult' | 'isCorrect'>>;

// A type component in miniature: it owns the sign-language state and hands it to the frame.
function Harness({ onRetry = () => {}, onExit = () => {}, showResult = false, isCorrect = false, ...props }: HarnessProps) {
  const signVideo = useActivitySignVideo(props.activity.id, props.activity.interactiveVideos);
  return (
    <BookActivityFrame
      {...props}
      signVideo={signVideo}
      showResult={showResult}
      isCorrect={isCorrect}
      onRetry={onRetry}
      onExit={onExit}
    >
      <p>ejercicio</p>
    </BookActivityFrame>
  );
}

function frameProps(activity: BookActivity, extra: Partial<HarnessProps> = {}): HarnessProps {
  return {
    activity,
    textSize: 20,
    activityNarrationOn: true,
    currentPage: 0,
    totalPages: 7,
    onChangePage: () => {},
    ...extra,
  };
}

beforeEach(() => {
  installFakeAudio();
  vi.spyOn(HTMLMediaElement.prototype, 'play').mockImplementation(() => Promise.resolve());
  vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('BookActivityFrame with the sample book', () => {
  it.each(sampleBookActivities().map((a) => [a.type, a] as const))('draws the %s activity around its exercise', (_type, activity) => {
    render(<Harness {...frameProps(activity)} />);
    expect(screen.getByRole('heading', { level: 1, name: activity.title })).toBeInTheDocument();
    expect(screen.getByTestId('activity-instructions')).toHaveTextContent(activity.content.instructions);
    expect(screen.getByText('ejercicio')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Activar LSE' })).toBeInTheDocument();
  });

  it('speaks the title 400 ms after showing the activity', async () => {
    vi.useFakeTimers();
    const activity = sampleBookActivity('letter_selection');
    render(<Harness {...frameProps(activity)} />);
    act(() => vi.advanceTimersByTime(399));
    expect(FakeAudio.created).toHaveLength(0);
    act(() => vi.advanceTimersByTime(1));
    await flush();
    expect(FakeAudio.created).toHaveLength(1);
    expect(FakeAudio.created[0].src).toBe(activity.interactiveAudios?.title);
    expect(FakeAudio.created[0].playCalls).toBe(1);
  });

  it('hovering the title chip starts the title again', () => {
    const activity = sampleBookActivity('letter_selection');
    render(<Harness {...frameProps(activity)} />);
    fireEvent.mouseEnter(screen.getByTestId('activity-title-chip'));
    expect(FakeAudio.created[0].src).toBe(activity.interactiveAudios?.title);
  });
});
