import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio, flush, installFakeAudio } from '../../../shared/audio/fake-audio';
import { TRANSPARENT_GIF } from '../../text/constants';
import { scheduleVerdictFeedback } from './activity-clips';
import { BookActivityFrame } from './book-activity-frame';
import type { ActivitySignVideo, BookActivity } from './types';
import { useActivitySignVideo } from './use-activity-sign-video';

const ACTIVITY: BookActivity = {
  id: 1,
  type: 'character_quote',
  title: '¿Quién lo dice?',
  content: { instructions: '¿Quién dice esta frase?' },
  audioSegments: [],
  interactiveAudios: { title: '/titulo.mp3' },
  interactiveVideos: { instructions: '/lse-1.webm', feedback: { correct: '/bien.webm', incorrect: '/mal.webm' } },
};

let shared: ActivitySignVideo;

// A type component in miniature: the state is its own, the frame shows it.
function TypeComponent({ activity, narration = false }: { activity: BookActivity; narration?: boolean }) {
  const signVideo = useActivitySignVideo(activity.id, activity.interactiveVideos);
  shared = signVideo;
  return (
    <BookActivityFrame
      activity={activity}
      textSize={20}
      activityNarrationOn={narration}
      currentPage={0}
      totalPages={2}
      onChangePage={() => {}}
      showResult={false}
      isCorrect={false}
      onRetry={() => {}}
      onExit={() => {}}
      signVideo={signVideo}
    >
      <button type="button" onMouseEnter={() => signVideo.playVideo('/lse-letra.webm')}>
        p
      </button>
    </BookActivityFrame>
  );
}

let play: ReturnType<typeof vi.spyOn>;
let pause: ReturnType<typeof vi.spyOn>;

beforeEach(() => {
  installFakeAudio();
  play = vi.spyOn(HTMLMediaElement.prototype, 'play').mockImplementation(() => Promise.resolve());
  pause = vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const video = () => screen.getByTestId('activity-sign-video').querySelector('video') as HTMLVideoElement;
const switchOn = () => fireEvent.click(screen.getByRole('button', { name: 'Activar LSE' }));

describe('the activity sign-language video', () => {
  it('switching on plays the instructions clip in the overlay', () => {
    render(<TypeComponent activity={ACTIVITY} />);
    expect(screen.queryByTestId('activity-sign-video')).toBeNull();
    expect(screen.queryByRole('button', { name: 'Expandir video' })).toBeNull();
    switchOn();
    expect(video()).toHaveAttribute('src', '/lse-1.webm');
    expect(video()).toHaveAttribute('poster', TRANSPARENT_GIF);
    expect(video()).not.toHaveAttribute('controls');
    expect(video()).not.toHaveAttribute('loop');
    expect(video()).toHaveTextContent('Tu navegador no soporta videos.');
    expect(play).toHaveBeenCalledTimes(1);
    expect(shared.videoRef.current).toBe(video());
    expect(screen.getByRole('button', { name: 'Desactivar LSE' })).toHaveAttribute('aria-pressed', 'true');
    expect(screen.getByRole('button', { name: 'Expandir video' })).toBeInTheDocument();
  });

  it('hovering the title while the clip plays starts it again from its beginning, with no sound while narration is off', () => {
    render(<TypeComponent activity={ACTIVITY} />);
    switchOn();
    video().currentTime = 3;
    fireEvent.mouseEnter(screen.getByTestId('activity-title-chip'));
    expect(video().currentTime).toBe(0);
    expect(play).toHaveBeenCalledTimes(2);
    fireEvent.mouseEnter(screen.getByTestId('activity-instructions'));
    expect(play).toHaveBeenCalledTimes(3);
    expect(FakeAudio.created).toHaveLength(0);
  });

  it('a type component\'s clip replaces the instructions clip', () => {
    render(<TypeComponent activity={ACTIVITY} />);
    switchOn();
    fireEvent.mouseEnter(screen.getByRole('button', { name: 'p' }));
    expect(video()).toHaveAttribute('src', '/lse-letra.webm');
    expect(play).toHaveBeenCalledTimes(2);
  });

  it('while off, asking for a clip does nothing', () => {
    render(<TypeComponent activity={ACTIVITY} />);
    fireEvent.mouseEnter(screen.getByRole('button', { name: 'p' }));
    fireEvent.mouseEnter(screen.getByTestId('activity-title-chip'));
    expect(screen.queryByTestId('activity-sign-video')).toBeNull();
    expect(play).not.toHaveBeenCalled();
  });

  it('switching off removes the overlay and stops the clip at position 0', () => {
    render(<TypeComponent activity={ACTIVITY} />);
    switchOn();
    const element = video();
    element.currentTime = 2;
    fireEvent.click(screen.getByRole('button', { name: 'Desactivar LSE' }));
    expect(screen.queryByTestId('activity-sign-video')).toBeNull();
    expect(pause).toHaveBeenCalled();
    expect(element.currentTime).toBe(0);
    expect(screen.getByRole('button', { name: 'Activar LSE' })).toHaveAttribute('aria-pressed', 'false');
  });

  it('keeps the expanded size across switching off and on', () => {
    render(<TypeComponent activity={ACTIVITY} />);
    switchOn();
    expect(screen.getByTestId('activity-sign-video')).toHaveClass('w-[280px]', 'lg:w-[360px]');
    fireEvent.click(screen.getByRole('button', { name: 'Expandir video' }));
    expect(screen.getByTestId('activity-sign-video')).toHaveClass('w-[320px]', 'lg:w-[420px]');
    fireEvent.click(screen.getByRole('button', { name: 'Desactivar LSE' }));
    switchOn();
    expect(screen.getByTestId('activity-sign-video')).toHaveClass('w-[320px]');
    expect(screen.getByRole('button', { name: 'Contraer video' })).toHaveAttribute('title', 'Contraer video');
  });

  it('an ended clip keeps showing its last picture', () => {
    render(<TypeComponent activity={ACTIVITY} />);
    switchOn();
    Object.defineProperty(video(), 'duration', { configurable: true, value: 4.2 });
    fireEvent.ended(video());
    expect(video().currentTime).toBe(4.2);
  });

  it('a refused start writes a warning only', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    play.mockImplementation(() => Promise.reject(new DOMException('no', 'NotAllowedError')));
    render(<TypeComponent activity={ACTIVITY} />);
    switchOn();
    await flush();
    expect(warn).toHaveBeenCalledWith('LSE video play failed:', expect.objectContaining({ name: 'NotAllowedError' }));
    expect(video()).toBeInTheDocument();
  });

  it('on another activity of the type, the old clip stays stopped at its start until the pointer asks', () => {
    const next: BookActivity = { ...ACTIVITY, id: 2, interactiveVideos: { instructions: '/lse-2.webm' } };
    const { rerender } = render(<TypeComponent activity={ACTIVITY} />);
    switchOn();
    video().currentTime = 1.5;
    pause.mockClear();
    rerender(<TypeComponent activity={next} />);
    expect(pause).toHaveBeenCalled();
    expect(video().currentTime).toBe(0);
    expect(video()).toHaveAttribute('src', '/lse-1.webm');
    expect(screen.getByRole('button', { name: 'Desactivar LSE' })).toBeInTheDocument();
    fireEvent.mouseEnter(screen.getByTestId('activity-title-chip'));
    expect(video()).toHaveAttribute('src', '/lse-2.webm');
  });

  it('plays the verdict clip 300 ms after an answer while on', () => {
    vi.useFakeTimers();
    render(<TypeComponent activity={ACTIVITY} />);
    switchOn();
    act(() => scheduleVerdictFeedback(true, ACTIVITY, shared));
    act(() => vi.advanceTimersByTime(300));
    expect(video()).toHaveAttribute('src', '/bien.webm');
    expect(FakeAudio.created.map((a) => a.src)).toEqual(['/audios/activities/VO_Muy bien.wav']);
  });

  it('has no buttons and no overlay without clips', () => {
    render(<TypeComponent activity={{ ...ACTIVITY, interactiveVideos: undefined }} />);
    expect(screen.queryByRole('button', { name: 'Activar LSE' })).toBeNull();
    act(() => shared.playVideo('/lse.webm'));
    expect(screen.queryByTestId('activity-sign-video')).toBeNull();
  });

  it('shows a switch that does nothing when the clips have no instructions', () => {
    const noInstructions = { ...ACTIVITY, interactiveVideos: { feedback: { correct: '/b.webm', incorrect: '/m.webm' } } };
    render(<TypeComponent activity={noInstructions as unknown as BookActivity} />);
    switchOn();
    expect(screen.getByRole('button', { name: 'Activar LSE' })).toHaveAttribute('aria-pressed', 'false');
    expect(screen.queryByTestId('activity-sign-video')).toBeNull();
  });
});
