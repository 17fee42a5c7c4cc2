import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DescriptiveAudioButton } from './descriptive-audio-button';

// The element's own play and pause, as the webview would answer them.
let refuse = false;
let play: ReturnType<typeof vi.fn>;
let pause: ReturnType<typeof vi.fn>;
let startPositions: number[];

beforeEach(() => {
  vi.useFakeTimers();
  refuse = false;
  startPositions = [];
  play = vi.fn(function (this: HTMLMediaElement) {
    startPositions.push(this.currentTime);
    return refuse ? Promise.reject(new DOMException('Audio desactivado', 'NotAllowedError')) : Promise.resolve();
  });
  pause = vi.fn();
  vi.spyOn(HTMLMediaElement.prototype, 'play').mockImplementation(play as never);
  vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(pause as never);
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const PLAY = 'Reproducir descripción de audio';
const PAUSE = 'Pausar descripción de audio';
const audioElement = (container: HTMLElement) => container.querySelector('audio') as HTMLAudioElement;

function renderButton(audioUrl: string | null = '/libros/desc-1.mp3', currentPage = 0) {
  const view = render(<DescriptiveAudioButton audioUrl={audioUrl} currentPage={currentPage} />);
  return {
    ...view,
    audio: () => audioElement(view.container),
    update: (url: string | null, page: number) => view.rerender(<DescriptiveAudioButton audioUrl={url} currentPage={page} />),
  };
}

async function pressAndStart(label = PLAY) {
  fireEvent.click(screen.getByRole('button', { name: label }));
  await act(() => vi.advanceTimersByTimeAsync(10));
}

describe('DescriptiveAudioButton', () => {
  it('renders nothing without an address', () => {
    const { container } = renderButton(null);
    expect(container).toBeEmptyDOMElement();
  });

  it('renders its own audio element with the description', () => {
    const { audio } = renderButton();
    expect(audio()).toHaveAttribute('src', '/libros/desc-1.mp3');
    expect(audio()).toHaveAttribute('preload', 'metadata');
    expect(screen.getByRole('button', { name: PLAY })).toHaveAttribute('title', PLAY);
  });

  it('starts after 10 ms from the beginning, pauses, and restarts from the beginning', async () => {
    const { audio } = renderButton();
    fireEvent.click(screen.getByRole('button', { name: PLAY }));
    expect(screen.getByRole('button', { name: PLAY })).toHaveAttribute('aria-disabled', 'true');
    expect(screen.getByTestId('description-starting')).toBeInTheDocument();
    await act(() => vi.advanceTimersByTimeAsync(9));
    expect(play).not.toHaveBeenCalled();
    await act(() => vi.advanceTimersByTimeAsync(1));

    const playing = screen.getByRole('button', { name: PAUSE });
    expect(playing).not.toHaveAttribute('aria-disabled');
    expect(playing).toHaveAttribute('title', PAUSE);
    audio().currentTime = 4.5;
    fireEvent.click(playing);
    expect(pause).toHaveBeenCalledTimes(1);
    expect(screen.getByRole('button', { name: PLAY })).toBeEnabled();

    await pressAndStart();
    expect(startPositions).toEqual([0, 0]);
    expect(screen.getByRole('button', { name: PAUSE })).toBeInTheDocument();
  });

  it('stays idle when the start is refused', async () => {
    refuse = true;
    renderButton();
    await pressAndStart();
    expect(play).toHaveBeenCalledTimes(1);
    expect(screen.getByRole('button', { name: PLAY })).toBeEnabled();
  });

  it('stops and rewinds on a page change; the new page plays from the start', async () => {
    const { audio, update } = renderButton('/libros/desc-1.mp3', 0);
    await pressAndStart();
    audio().currentTime = 3;
    update('/libros/desc-1.mp3', 1);
    expect(pause).toHaveBeenCalledTimes(1);
    expect(audio().currentTime).toBe(0);
    expect(screen.getByRole('button', { name: PLAY })).toBeEnabled();

    await pressAndStart();
    expect(startPositions).toEqual([0, 0]);
  });

  it('leaves an idle description alone on a page change', () => {
    const { update } = renderButton('/libros/desc-1.mp3', 0);
    update('/libros/desc-1.mp3', 1);
    expect(pause).not.toHaveBeenCalled();
  });

  it('stops when the address changes', async () => {
    const { audio, update } = renderButton('/libros/desc-1.mp3', 0);
    await pressAndStart();
    update('/libros/desc-2.mp3', 0);
    expect(pause).toHaveBeenCalledTimes(1);
    expect(audio()).toHaveAttribute('src', '/libros/desc-2.mp3');
    expect(screen.getByRole('button', { name: PLAY })).toBeInTheDocument();
  });

  it('goes idle and rewinds at the end', async () => {
    const { audio } = renderButton();
    await pressAndStart();
    audio().currentTime = 12;
    fireEvent.ended(audio());
    expect(audio().currentTime).toBe(0);
    expect(screen.getByRole('button', { name: PLAY })).toBeInTheDocument();
  });

  it('logs a failed description and goes idle', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { audio } = renderButton();
    await pressAndStart();
    fireEvent.error(audio());
    expect(error).toHaveBeenCalledWith('Error cargando audio descriptivo', '/libros/desc-1.mp3');
    expect(screen.getByRole('button', { name: PLAY })).toBeEnabled();
  });

  it('does not start after it has gone', async () => {
    const { unmount } = renderButton();
    fireEvent.click(screen.getByRole('button', { name: PLAY }));
    unmount();
    await act(() => vi.advanceTimersByTimeAsync(50));
    expect(play).not.toHaveBeenCalled();
  });
});
