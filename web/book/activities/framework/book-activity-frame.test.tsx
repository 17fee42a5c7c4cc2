import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio, flush, installFakeAudio } from '../../../shared/audio/fake-audio';
import { installAudioGuard, setAudioBlocked } from '../../../shell/audio-guard/audio-guard';
import { BookActivityFrame } from './book-activity-frame';
import { sampleBookActivities, sampleBookActivity } from './sample-activities';
import type { BookActivity, BookActivityFrameProps } from './types';
import { useActivitySignVideo } from './use-activity-sign-video';
import { liveRegion } from '../../../shared/testing/live-region';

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

const ACTIVITY: BookActivity = {
  id: 1,
  type: 'letter_selection',
  title: 'La primera letra',
  content: { instructions: 'Toca la letra' },
  audioSegments: [],
  interactiveAudios: { title: '/titulo-1.mp3' },
  interactiveVideos: { instructions: '/lse-1.webm', feedback: { correct: '/bien.webm', incorrect: '/mal.webm' } },
};
const OTHER: BookActivity = { ...ACTIVITY, id: 2, title: 'Otra', interactiveAudios: { title: '/titulo-2.mp3' } };

describe('the title sound', () => {
  beforeEach(() => vi.useFakeTimers());

  it('stays silent with activity narration off, on showing and on hover', () => {
    render(<Harness {...frameProps(ACTIVITY, { activityNarrationOn: false })} />);
    act(() => vi.advanceTimersByTime(1000));
    fireEvent.mouseEnter(screen.getByTestId('activity-title-chip'));
    fireEvent.mouseEnter(screen.getByTestId('activity-instructions'));
    expect(FakeAudio.created).toHaveLength(0);
  });

  it('is not played for an activity left within 400 ms; the next one gets its own', () => {
    const { rerender } = render(<Harness {...frameProps(ACTIVITY)} />);
    act(() => vi.advanceTimersByTime(300));
    rerender(<Harness {...frameProps(OTHER, { currentPage: 1 })} />);
    act(() => vi.advanceTimersByTime(399));
    expect(FakeAudio.created).toHaveLength(0);
    act(() => vi.advanceTimersByTime(1));
    expect(FakeAudio.created.map((a) => a.src)).toEqual(['/titulo-2.mp3']);
  });

  it('is cancelled when the frame goes away', () => {
    const { unmount } = render(<Harness {...frameProps(ACTIVITY)} />);
    unmount();
    act(() => vi.advanceTimersByTime(1000));
    expect(FakeAudio.created).toHaveLength(0);
  });

  it('plays when the narration switch is turned on after showing', () => {
    const { rerender } = render(<Harness {...frameProps(ACTIVITY, { activityNarrationOn: false })} />);
    rerender(<Harness {...frameProps(ACTIVITY, { activityNarrationOn: true })} />);
    act(() => vi.advanceTimersByTime(400));
    expect(FakeAudio.created.map((a) => a.src)).toEqual(['/titulo-1.mp3']);
  });

  it('is left out for an activity without a spoken title', () => {
    render(<Harness {...frameProps({ ...ACTIVITY, interactiveAudios: undefined })} />);
    act(() => vi.advanceTimersByTime(1000));
    fireEvent.mouseEnter(screen.getByTestId('activity-title-chip'));
    expect(FakeAudio.created).toHaveLength(0);
  });

  it('is refused under the audio-off guard with a warning only', async () => {
    vi.unstubAllGlobals();
    installAudioGuard();
    setAudioBlocked(true);
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    render(<Harness {...frameProps(ACTIVITY)} />);
    act(() => vi.advanceTimersByTime(400));
    await flush();
    setAudioBlocked(false);
    expect(warn).toHaveBeenCalledWith('Interactive audio play failed:', expect.objectContaining({ message: 'Audio desactivado' }));
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent('La primera letra');
  });
});

describe('the verdict and the instructions', () => {
  it.each<[boolean, boolean, string | null]>([
    [false, false, null],
    [false, true, null],
    [true, true, '¡Muy bien!'],
    [true, false, '¡Intenta de nuevo!'],
  ])('showResult %s, isCorrect %s: %s', (showResult, isCorrect, verdict) => {
    render(<Harness {...frameProps(ACTIVITY, { showResult, isCorrect })} />);
    // The activity's status region is there from the start and says the verdict.
    const region = liveRegion();
    const line = document.querySelector('[data-verdict]');
    if (verdict === null) {
      expect(region).toHaveTextContent('');
      expect(line).toBeNull();
    } else {
      expect(region).toHaveTextContent(verdict);
      expect(line).toHaveTextContent(verdict);
      expect(line).toHaveStyle({ fontSize: '32px' });
      expect((line as HTMLElement).style.color).toBe(isCorrect ? 'var(--color-book-right)' : 'var(--color-book-wrong)');
    }
    expect(screen.getByTestId('activity-instructions')).toHaveTextContent('Toca la letra');
  });

  it('shows an empty instructions block without instructions, and an empty word between two spaces', () => {
    const { rerender } = render(<Harness {...frameProps({ ...ACTIVITY, content: {} })} />);
    expect(screen.getByTestId('activity-instructions')).toHaveTextContent('');
    rerender(<Harness {...frameProps({ ...ACTIVITY, content: { instructions: 'Toca  la' } })} />);
    const words = screen.getByTestId('activity-instructions').querySelectorAll('p > span');
    expect([...words].map((w) => w.textContent)).toEqual(['Toca', '', 'la']);
  });

  it('sizes title and instructions from the text size', () => {
    render(<Harness {...frameProps(ACTIVITY, { textSize: 30 })} />);
    expect(screen.getByRole('heading', { level: 1 })).toHaveStyle({ fontSize: '32px' });
    expect(screen.getByTestId('activity-instructions')).toHaveStyle({ fontSize: '28px' });
  });
});

describe('the end buttons and arrows', () => {
  // position, count → "Continuar" enabled, previous arrow enabled, next arrow enabled
  it.each<[number, number, boolean, boolean, boolean]>([
    [0, 7, true, false, true],
    [3, 7, true, true, true],
    [6, 7, false, true, false],
    [0, 1, false, false, false],
  ])('at %i of %i', (currentPage, totalPages, canContinue, canGoBack, canGoOn) => {
    const onChangePage = vi.fn();
    render(<Harness {...frameProps(ACTIVITY, { currentPage, totalPages, onChangePage })} />);
    const continueButton = screen.getByRole('button', { name: 'Continuar' });
    const previous = screen.getByRole('button', { name: 'Anterior' });
    const next = screen.getByRole('button', { name: 'Siguiente' });
    expect(continueButton.hasAttribute('disabled')).toBe(!canContinue);
    expect(previous.getAttribute('aria-disabled') === 'true').toBe(!canGoBack);
    expect(next.getAttribute('aria-disabled') === 'true').toBe(!canGoOn);
    fireEvent.click(continueButton);
    fireEvent.click(previous);
    fireEvent.click(next);
    const expected = [
      ...(canContinue ? [[currentPage + 1]] : []),
      ...(canGoBack ? [[currentPage - 1]] : []),
      ...(canGoOn ? [[currentPage + 1]] : []),
    ];
    expect(onChangePage.mock.calls).toEqual(expected);
  });

  it('greys "Continuar" at the last activity', () => {
    render(<Harness {...frameProps(ACTIVITY, { currentPage: 6, totalPages: 7 })} />);
    expect(screen.getByRole('button', { name: 'Continuar' })).toHaveClass('cursor-not-allowed', 'bg-book-surface-soft', 'text-book-ink-soft');
  });

  it('"Salir" and "Reintentar" call the type component\'s handlers', () => {
    const onExit = vi.fn();
    const onRetry = vi.fn();
    render(<Harness {...frameProps(ACTIVITY, { onExit, onRetry })} />);
    fireEvent.click(screen.getByRole('button', { name: 'Salir' }));
    fireEvent.click(screen.getByRole('button', { name: 'Reintentar' }));
    expect(onExit).toHaveBeenCalledTimes(1);
    expect(onRetry).toHaveBeenCalledTimes(1);
  });

  it('sizes the end buttons from the text size, 14 px at least', () => {
    render(<Harness {...frameProps(ACTIVITY, { textSize: 12 })} />);
    expect(screen.getByRole('button', { name: 'Salir' })).toHaveStyle({ fontSize: '14px' });
  });

  it.each([
    ['a right answer', { isCorrect: true }, 'Continuar'],
    ['a right answer at the last activity', { isCorrect: true, currentPage: 6 }, 'Salir'],
    ['a wrong answer', { isCorrect: false }, 'Reintentar'],
  ])('after %s, focus goes on to "%s"', (_what, extra, wanted) => {
    const { rerender } = render(<Harness {...frameProps(ACTIVITY, extra)} />);
    expect(document.body).toHaveFocus();
    rerender(<Harness {...frameProps(ACTIVITY, { ...extra, showResult: true })} />);
    expect(screen.getByRole('button', { name: wanted })).toHaveFocus();
  });
});
