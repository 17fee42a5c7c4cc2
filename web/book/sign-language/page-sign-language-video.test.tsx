import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { VideoSegment } from '../../data/document-types';
import { installFakeFrames, runFrame } from '../../shared/testing/fake-frames';

// The settings table in memory, so the real store can be wired in.
vi.mock('../../data/database', () => ({ getSetting: async () => null, setSetting: async () => {} }));

import { booksAccessibilityStore } from '../settings';
import { TRANSPARENT_GIF } from '../text/constants';
import { PageSignLanguageVideo, type PageSignLanguageVideoProps } from './page-sign-language-video';
import { getSignVideoPosition, resetSignVideoPosition } from './video-logic';

const BOTH: VideoSegment = { id: 'a', webmUrl: 'http://127.0.0.1:9/t/p1.webm', mp4Url: 'http://127.0.0.1:9/t/p1.mp4' };
const MP4_ONLY: VideoSegment = { id: 'b', mp4Url: 'https://media.example/p2.mp4' };

let played: HTMLMediaElement[] = [];
let refuseNextPlay = false;

beforeEach(() => {
  installFakeFrames();
  // No playback in jsdom: a start fires "play" unless refused, a pause fires "pause".
  played = [];
  refuseNextPlay = false;
  vi.spyOn(HTMLMediaElement.prototype, 'play').mockImplementation(function (this: HTMLMediaElement) {
    if (refuseNextPlay) {
      refuseNextPlay = false;
      return Promise.reject(new DOMException('refused', 'NotAllowedError'));
    }
    played.push(this);
    Object.defineProperty(this, 'paused', { configurable: true, value: false });
    this.dispatchEvent(new Event('play'));
    return Promise.resolve();
  });
  vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(function (this: HTMLMediaElement) {
    Object.defineProperty(this, 'paused', { configurable: true, value: true });
    this.dispatchEvent(new Event('pause'));
  });
  booksAccessibilityStore.setState({ videoLSEOn: false });
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
  resetSignVideoPosition();
});

const video = () => document.querySelector('video') as HTMLVideoElement | null;
const container = () => screen.queryByLabelText('Intérprete de lengua de señas. Arrastra para moverlo.');
const button = (name: string | RegExp) => screen.getByRole('button', { name });
const buttonNames = () => screen.getAllByRole('button').map((b) => b.getAttribute('aria-label'));
const flush = () => act(async () => {});

function renderVideo(props: Partial<PageSignLanguageVideoProps> = {}) {
  const all: PageSignLanguageVideoProps = { videoSegments: [BOTH], currentPage: 0, pageId: 1, ...props };
  const view = render(
    <div data-testid="box">
      <PageSignLanguageVideo {...all} />
    </div>,
  );
  return {
    ...view,
    update: (next: Partial<PageSignLanguageVideoProps>) =>
      view.rerender(
        <div data-testid="box">
          <PageSignLanguageVideo {...all} {...next} />
        </div>,
      ),
  };
}

describe('PageSignLanguageVideo', () => {
  it('while closed shows only the switch', () => {
    renderVideo();
    expect(buttonNames()).toEqual(['Activar LSE']);
    expect(button('Activar LSE')).toHaveAttribute('title', 'Activar LSE');
    expect(container()).toBeNull();
    expect(video()).toBeNull();
  });

  it('the switch opens the muted video with every source, starts it on the next frame and tells the reader', () => {
    const onToggle = vi.fn();
    renderVideo({ videoSegments: [BOTH, MP4_ONLY], onToggleVideoLSE: onToggle });
    fireEvent.click(button('Activar LSE'));
    expect(onToggle).toHaveBeenCalledTimes(1);
    expect(buttonNames()).toEqual(['Desactivar LSE', 'Pausa', 'Expandir video']);

    const element = video()!;
    expect(element.muted).toBe(true);
    expect(element).toHaveAttribute('poster', TRANSPARENT_GIF);
    expect(element).toHaveTextContent('Tu navegador no soporta videos.');
    expect([...element.querySelectorAll('source')].map((s) => [s.getAttribute('src'), s.getAttribute('type')])).toEqual([
      [BOTH.webmUrl, 'video/webm'],
      [BOTH.mp4Url, 'video/mp4'],
      [MP4_ONLY.mp4Url, 'video/mp4'],
    ]);

    // Started as it opened, and again on the next frame: a second start changes nothing.
    expect(played).toEqual([element]);
    runFrame();
    expect(played).toEqual([element, element]);
    expect(button('Pausa')).toBeInTheDocument();
  });

  it('the switch closes: pauses and rewinds the video, hides it and the controls, tells the reader', () => {
    const onToggle = vi.fn();
    renderVideo({ videoLSEOn: true, onToggleVideoLSE: onToggle });
    const element = video()!;
    element.currentTime = 4;
    expect(button('Pausa')).toBeInTheDocument();

    fireEvent.click(button('Desactivar LSE'));
    expect(element.pause).toHaveBeenCalled();
    expect(element.currentTime).toBe(0);
    expect(onToggle).toHaveBeenCalledTimes(1);
    expect(buttonNames()).toEqual(['Activar LSE']);
    expect(video()).toBeNull();
  });

  it('without a toggle action the switch still opens and closes the overlay itself', () => {
    renderVideo();
    fireEvent.click(button('Activar LSE'));
    expect(video()).not.toBeNull();
    fireEvent.click(button('Desactivar LSE'));
    expect(video()).toBeNull();
  });

  it('follows the setting: opening starts a fresh video, closing removes it', () => {
    const view = renderVideo();
    view.update({ videoLSEOn: true });
    const first = video()!;
    expect(played).toEqual([first]);

    view.update({ videoLSEOn: false });
    expect(video()).toBeNull();

    view.update({ videoLSEOn: true });
    expect(video()).not.toBe(first);
    expect(played.at(-1)).toBe(video());
  });

  it('switch and reading-options panel act on the one stored setting', () => {
    function Wired() {
      const on = booksAccessibilityStore((s) => s.videoLSEOn);
      const toggle = booksAccessibilityStore((s) => s.toggleVideoLSE);
      return <PageSignLanguageVideo videoSegments={[BOTH]} currentPage={2} pageId={3} videoLSEOn={on} onToggleVideoLSE={toggle} />;
    }
    render(<Wired />);
    fireEvent.click(button('Activar LSE'));
    expect(booksAccessibilityStore.getState().videoLSEOn).toBe(true);
    expect(video()).not.toBeNull();

    // The panel's switch turns it off.
    act(() => {
      booksAccessibilityStore.getState().toggleVideoLSE();
    });
    expect(video()).toBeNull();
    expect(buttonNames()).toEqual(['Activar LSE']);

    act(() => {
      booksAccessibilityStore.getState().toggleVideoLSE();
    });
    expect(played.at(-1)).toBe(video());
  });

  it('play/pause follows the element and leaves playing off when a start is refused', async () => {
    renderVideo({ videoLSEOn: true });
    const icon = () => button(/^(Pausa|Reproducir)$/).querySelector('svg')!;
    expect(icon().style.transform).toBe('rotate(90deg)');

    fireEvent.click(button('Pausa'));
    expect(button('Reproducir')).toBeInTheDocument();
    expect(icon().style.transform).toBe('');

    fireEvent.click(button('Reproducir'));
    expect(button('Pausa')).toBeInTheDocument();

    fireEvent.click(button('Pausa'));
    refuseNextPlay = true;
    fireEvent.click(button('Reproducir'));
    await flush();
    expect(button('Reproducir')).toBeInTheDocument();
  });

  it('a video that stops moving while it plays is loaded again; a paused one is left alone', () => {
    vi.useFakeTimers();
    try {
      const load = vi.spyOn(HTMLMediaElement.prototype, 'load').mockImplementation(() => {});
      renderVideo();
      fireEvent.click(button('Activar LSE'));
      Object.defineProperty(video()!, 'readyState', { get: () => 2 });
      video()!.currentTime = 0.2;
      act(() => vi.advanceTimersByTime(4_000));
      expect(load.mock.contexts).toEqual([video()]);

      fireEvent.click(button('Pausa'));
      act(() => vi.advanceTimersByTime(20_000));
      expect(load).toHaveBeenCalledTimes(1);
    } finally {
      vi.useRealTimers();
    }
  });

  it('an automatic start that is refused is ignored', async () => {
    refuseNextPlay = true;
    renderVideo({ videoLSEOn: true });
    await flush();
    expect(video()).not.toBeNull();
    expect(button('Reproducir')).toBeInTheDocument();
  });

  it('at its end the video goes back to its first frame, paused', () => {
    renderVideo({ videoLSEOn: true });
    const element = video()!;
    element.currentTime = 9;
    // A video that ends pauses first, then reports its end.
    act(() => {
      element.pause();
      element.dispatchEvent(new Event('ended'));
    });
    expect(element.currentTime).toBe(0);
    expect(button('Reproducir')).toBeInTheDocument();
  });

  it('expand flips the height and the icon; a new instance starts at the normal height', () => {
    const view = renderVideo({ videoLSEOn: true });
    expect(container()!.style.height).toBe('calc((100% - var(--ctl-strip, 0px)) * 0.57)');
    fireEvent.click(button('Expandir video'));
    expect(container()!.style.height).toBe('calc((100% - var(--ctl-strip, 0px)) * 0.71)');
    expect(button('Contraer video').querySelector('svg')!.style.transform).toBe('rotate(180deg)');

    fireEvent.click(button('Contraer video'));
    fireEvent.click(button('Expandir video'));
    view.unmount();
    renderVideo({ videoLSEOn: true, currentPage: 1, pageId: 2 });
    expect(button('Expandir video')).toBeInTheDocument();
    expect(container()!.style.height).toBe('calc((100% - var(--ctl-strip, 0px)) * 0.57)');
  });

  it.each([
    ['the last source fails', (v: HTMLVideoElement) => v.querySelectorAll('source')[1]],
    ['the element reports an error', (v: HTMLVideoElement) => v],
  ])('shows the notice when %s; the switch and controls stay', (_name, target) => {
    renderVideo({ videoLSEOn: true });
    fireEvent.error(target(video()!));
    expect(screen.getByRole('alert')).toHaveTextContent('Video no disponible por el momento.');
    expect(video()).toBeNull();
    expect(buttonNames()).toEqual(['Desactivar LSE', 'Reproducir', 'Expandir video']);
    // With no video the play button has nothing to start.
    fireEvent.click(button('Reproducir'));
    expect(button('Reproducir')).toBeInTheDocument();
  });

  it('a failing first source leaves the video to its fallback', () => {
    renderVideo({ videoLSEOn: true });
    fireEvent.error(video()!.querySelectorAll('source')[0]);
    expect(screen.queryByRole('alert')).toBeNull();
    expect(video()).not.toBeNull();
  });

  it('a new page clears the notice and starts its own video', () => {
    const view = renderVideo({ videoLSEOn: true, videoSegments: [MP4_ONLY] });
    fireEvent.error(video()!.querySelector('source')!);
    expect(screen.getByRole('alert')).toBeInTheDocument();

    view.update({ currentPage: 1, pageId: 2, videoSegments: [BOTH] });
    expect(screen.queryByRole('alert')).toBeNull();
    expect(played.at(-1)).toBe(video());
    expect(button('Pausa')).toBeInTheDocument();
  });

  it('reopening with the switch clears the notice', () => {
    renderVideo({ videoLSEOn: true });
    fireEvent.error(video()!);
    fireEvent.click(button('Desactivar LSE'));
    fireEvent.click(button('Activar LSE'));
    expect(screen.queryByRole('alert')).toBeNull();
    runFrame();
    expect(played.at(-1)).toBe(video());
  });

  it('a new page gets a new element', () => {
    const view = renderVideo({ videoLSEOn: true });
    const first = video();
    view.update({ currentPage: 0, pageId: 7 });
    expect(video()).not.toBe(first);
  });
});

describe('PageSignLanguageVideo drag', () => {
  function pageBox(width: number, height: number) {
    const box = screen.getByTestId('box');
    Object.defineProperty(box, 'clientWidth', { configurable: true, value: width });
    Object.defineProperty(box, 'clientHeight', { configurable: true, value: height });
    // jsdom does no layout: the positioned page box is the offset parent.
    Object.defineProperty(container()!, 'offsetParent', { configurable: true, value: box });
  }
  const place = () => ({ marginLeft: container()!.style.marginLeft, bottom: container()!.style.bottom });

  it('follows the pointer within bounds, keeps the place for the next page, and stops at pointer up', () => {
    const view = renderVideo({ videoLSEOn: true });
    pageBox(1000, 500);
    const target = container()!;
    target.setPointerCapture = vi.fn();
    expect(target).toHaveClass('cursor-grab');

    fireEvent.pointerDown(target, { clientX: 500, clientY: 400, pointerId: 1 });
    expect(target.setPointerCapture).toHaveBeenCalledWith(1);
    expect(target).toHaveClass('cursor-grabbing');
    fireEvent.pointerMove(target, { clientX: 400, clientY: 300, pointerId: 1 });
    expect(place()).toEqual({ marginLeft: '-10%', bottom: 'calc(var(--ctl-strip, 0px) + 22%)' });

    // Far beyond the top left: held at the bounds.
    fireEvent.pointerMove(target, { clientX: -9000, clientY: -9000, pointerId: 1 });
    expect(place()).toEqual({ marginLeft: '-45%', bottom: 'calc(var(--ctl-strip, 0px) + 42%)' });
    expect(getSignVideoPosition()).toEqual({ x: -0.45, y: -0.4 });

    fireEvent.pointerUp(target, { pointerId: 1 });
    fireEvent.pointerMove(target, { clientX: 500, clientY: 400, pointerId: 1 });
    expect(place().marginLeft).toBe('-45%');

    // The viewer makes a new overlay for the next page: it starts where the video was left.
    view.unmount();
    renderVideo({ videoLSEOn: true, currentPage: 3, pageId: 4 });
    expect(place()).toEqual({ marginLeft: '-45%', bottom: 'calc(var(--ctl-strip, 0px) + 42%)' });
  });

  it('dragging below the lowest place keeps it at the bottom; pointer cancel ends the drag', () => {
    renderVideo({ videoLSEOn: true });
    pageBox(800, 400);
    const target = container()!;
    fireEvent.pointerDown(target, { clientX: 100, clientY: 100, pointerId: 2 });
    fireEvent.pointerMove(target, { clientX: 180, clientY: 900, pointerId: 2 });
    expect(place()).toEqual({ marginLeft: '10%', bottom: 'calc(var(--ctl-strip, 0px) + 2%)' });
    fireEvent.pointerCancel(target, { pointerId: 2 });
    expect(target).toHaveClass('cursor-grab');
  });

  it('ignores a press when the container has no offset parent', () => {
    renderVideo({ videoLSEOn: true });
    const target = container()!;
    fireEvent.pointerDown(target, { clientX: 100, clientY: 100, pointerId: 1 });
    fireEvent.pointerMove(target, { clientX: 300, clientY: 0, pointerId: 1 });
    expect(place().marginLeft).toBe('0%');
    expect(getSignVideoPosition()).toEqual({ x: 0, y: 0 });
  });
});
