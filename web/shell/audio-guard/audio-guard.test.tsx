import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

// The guard installs once per page, so each test loads a fresh copy over a
// fresh built-in play.
let builtInPlay: ReturnType<typeof vi.fn>;
let activation: { isActive: boolean } | undefined;

async function loadGuard() {
  vi.resetModules();
  const guard = await import('./audio-guard');
  const notice = await import('./audio-blocked-notice');
  return { ...guard, ...notice };
}

// The notice's look loads on first use: a refused gesture shows it once that load is in.
async function refuse(event: string) {
  await act(async () => {
    window.dispatchEvent(new Event(event));
    await import('./audio-blocked-box');
  });
}

beforeEach(() => {
  builtInPlay = vi.fn(() => Promise.resolve());
  HTMLMediaElement.prototype.play = builtInPlay as unknown as HTMLMediaElement['play'];
  HTMLMediaElement.prototype.pause = function pause(this: HTMLMediaElement) {
    this.dispatchEvent(new Event('pause'));
  };
  activation = { isActive: false };
  Object.defineProperty(navigator, 'userActivation', { configurable: true, get: () => activation });
});

afterEach(() => {
  vi.useRealTimers();
  delete (navigator as unknown as Record<string, unknown>).userActivation;
});

describe('guarded play', () => {
  it.each([
    { active: true, notified: 1 },
    { active: false, notified: 0 },
  ])('refuses audio while blocked (user activation $active)', async ({ active, notified }) => {
    const { installAudioGuard, setAudioBlocked, AUDIO_BLOCKED_EVENT } = await loadGuard();
    installAudioGuard();
    setAudioBlocked(true);
    const events = vi.fn();
    window.addEventListener(AUDIO_BLOCKED_EVENT, events);
    activation = { isActive: active };

    const refusal = await document.createElement('audio').play().catch((e: unknown) => e);

    expect(refusal).toBeInstanceOf(DOMException);
    expect(refusal).toMatchObject({ name: 'NotAllowedError', message: 'Audio desactivado' });
    expect(builtInPlay).not.toHaveBeenCalled();
    expect(events).toHaveBeenCalledTimes(notified);
    window.removeEventListener(AUDIO_BLOCKED_EVENT, events);
  });

  it('lets video play while audio is blocked', async () => {
    const { installAudioGuard, setAudioBlocked } = await loadGuard();
    installAudioGuard();
    setAudioBlocked(true);
    const video = document.createElement('video');
    await video.play();
    expect(builtInPlay).toHaveBeenCalledTimes(1);
    expect(builtInPlay.mock.contexts[0]).toBe(video);
  });

  it('pauses playing audio when blocked and resumes nothing when unblocked', async () => {
    const { installAudioGuard, setAudioBlocked } = await loadGuard();
    installAudioGuard();
    const [playing, ended] = [document.createElement('audio'), document.createElement('audio')];
    await playing.play();
    await ended.play();
    ended.dispatchEvent(new Event('ended'));
    const pause = vi.spyOn(HTMLMediaElement.prototype, 'pause');

    setAudioBlocked(true);
    expect(pause.mock.contexts).toEqual([playing]);

    pause.mockClear();
    builtInPlay.mockClear();
    setAudioBlocked(false);
    setAudioBlocked(true);
    expect(pause).not.toHaveBeenCalled();
    expect(builtInPlay).not.toHaveBeenCalled();
  });

  it('installs once', async () => {
    const { installAudioGuard } = await loadGuard();
    installAudioGuard();
    const guarded = HTMLMediaElement.prototype.play;
    installAudioGuard();
    expect(HTMLMediaElement.prototype.play).toBe(guarded);
  });

  it('without a user-activation state, counts only trusted gestures', async () => {
    delete (navigator as unknown as Record<string, unknown>).userActivation;
    const { installAudioGuard, setAudioBlocked, AUDIO_BLOCKED_EVENT } = await loadGuard();
    installAudioGuard();
    setAudioBlocked(true);
    const events = vi.fn();
    window.addEventListener(AUDIO_BLOCKED_EVENT, events);
    // Synthetic events are not the user's.
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'a' }));
    await expect(document.createElement('audio').play()).rejects.toMatchObject({ name: 'NotAllowedError' });
    expect(events).not.toHaveBeenCalled();
    window.removeEventListener(AUDIO_BLOCKED_EVENT, events);
  });
});

describe('AudioBlockedNotice', () => {
  it('shows for 6 s after the last refused gesture and hides at once when audio comes back', async () => {
    vi.useFakeTimers();
    const { AudioBlockedNotice, AUDIO_BLOCKED_EVENT } = await loadGuard();
    const onEnable = vi.fn();
    const { rerender } = render(<AudioBlockedNotice off onEnable={onEnable} />);
    expect(screen.queryByRole('status')).toBeNull();

    await refuse(AUDIO_BLOCKED_EVENT);
    expect(screen.getByRole('status')).toHaveTextContent('El audio está desactivado');
    act(() => void vi.advanceTimersByTime(4000));
    act(() => void window.dispatchEvent(new Event(AUDIO_BLOCKED_EVENT)));
    act(() => void vi.advanceTimersByTime(5999));
    expect(screen.getByRole('status')).toBeInTheDocument();
    act(() => void vi.advanceTimersByTime(1));
    expect(screen.queryByRole('status')).toBeNull();

    act(() => void window.dispatchEvent(new Event(AUDIO_BLOCKED_EVENT)));
    rerender(<AudioBlockedNotice off={false} onEnable={onEnable} />);
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('"Activar audio" calls onEnable and hides the notice', async () => {
    const { AudioBlockedNotice, AUDIO_BLOCKED_EVENT } = await loadGuard();
    const onEnable = vi.fn();
    render(<AudioBlockedNotice off onEnable={onEnable} />);
    await refuse(AUDIO_BLOCKED_EVENT);
    await userEvent.click(screen.getByRole('button', { name: 'Activar audio' }));
    expect(onEnable).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('follows off: the guard refuses audio while off is true', async () => {
    const { AudioBlockedNotice } = await loadGuard();
    const { rerender } = render(<AudioBlockedNotice off onEnable={() => {}} />);
    await expect(document.createElement('audio').play()).rejects.toMatchObject({ message: 'Audio desactivado' });
    rerender(<AudioBlockedNotice off={false} onEnable={() => {}} />);
    await document.createElement('audio').play();
    expect(builtInPlay).toHaveBeenCalledTimes(1);
  });
});
