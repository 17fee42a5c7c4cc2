import { act, fireEvent, render, renderHook, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BookAudioBar, type BookAudioBarProps } from './book-audio-bar';
import { BookThemeWrapper } from './book-theme-wrapper';
import { markShown } from '../../shared/widgets/first-shown';
import { useElementSize } from '../../shared/widgets/use-element-size';

describe('useElementSize', () => {
  let observers: { callback: () => void; disconnect: ReturnType<typeof vi.fn> }[];
  beforeEach(() => {
    observers = [];
    vi.stubGlobal(
      'ResizeObserver',
      class {
        disconnect = vi.fn();
        constructor(callback: () => void) {
          observers.push({ callback, disconnect: this.disconnect });
        }
        observe() {}
      },
    );
  });
  afterEach(() => vi.unstubAllGlobals());

  const box = (width: number, height: number) => {
    const element = document.createElement('div');
    element.getBoundingClientRect = () => ({ width, height }) as DOMRect;
    return element;
  };

  it('measures at once, again on resize reports, and ignores empty boxes', () => {
    const { result, unmount } = renderHook(() => useElementSize<HTMLDivElement>());
    expect(result.current[1]).toBeNull();
    const element = box(800, 500);
    act(() => result.current[0](element));
    expect(result.current[1]).toEqual({ width: 800, height: 500 });
    element.getBoundingClientRect = () => ({ width: 0, height: 400 }) as DOMRect;
    act(() => observers[0].callback());
    expect(result.current[1]).toEqual({ width: 800, height: 500 });
    element.getBoundingClientRect = () => ({ width: 640, height: 400 }) as DOMRect;
    act(() => observers[0].callback());
    expect(result.current[1]).toEqual({ width: 640, height: 400 });
    unmount();
    expect(observers[0].disconnect).toHaveBeenCalled();
  });

  it('measures again when the block holding the element is first shown, and not after it is let go', () => {
    const { result, unmount } = renderHook(() => useElementSize<HTMLDivElement>());
    const block = document.body.appendChild(document.createElement('section'));
    // Skipped until shown: what it measured then was stale, and no resize report follows.
    const element = block.appendChild(box(300, 100));
    act(() => result.current[0](element));
    element.getBoundingClientRect = () => ({ width: 640, height: 400 }) as DOMRect;
    act(() => markShown(block));
    expect(result.current[1]).toEqual({ width: 640, height: 400 });
    unmount();
    element.getBoundingClientRect = () => ({ width: 10, height: 10 }) as DOMRect;
    act(() => markShown(block));
    expect(result.current[1]).toEqual({ width: 640, height: 400 });
    block.remove();
  });

  it('lets go of the old element when another is attached', () => {
    const { result } = renderHook(() => useElementSize<HTMLDivElement>());
    act(() => result.current[0](box(100, 100)));
    act(() => result.current[0](box(300, 200)));
    expect(observers[0].disconnect).toHaveBeenCalled();
    expect(result.current[1]).toEqual({ width: 300, height: 200 });
  });
});

describe('BookThemeWrapper', () => {
  it('publishes the theme as style variables and names its default font', () => {
    const { container } = render(
      <BookThemeWrapper theme={{ textWeight: 600, textLineHeightWithBg: 0, fontFamilyDefault: 'fredoka' }} className="h-full">
        <p>texto</p>
      </BookThemeWrapper>,
    );
    const wrapper = container.firstElementChild as HTMLElement;
    expect(wrapper).toHaveClass('h-full');
    expect(wrapper.style.getPropertyValue('--book-text-weight')).toBe('600');
    expect(wrapper.style.getPropertyValue('--book-text-line-height-with-bg')).toBe('0');
    expect(wrapper).toHaveAttribute('data-book-font-default', 'fredoka');
    expect(screen.getByText('texto')).toBeInTheDocument();
  });

  it('without a theme sets no variables and the default font', () => {
    const { container } = render(<BookThemeWrapper />);
    const wrapper = container.firstElementChild as HTMLElement;
    expect(wrapper.getAttribute('style') ?? '').toBe('');
    expect(wrapper).toHaveAttribute('data-book-font-default', 'montserrat');
  });
});

describe('BookAudioBar', () => {
  const actions = () => ({
    onPrevPage: vi.fn(),
    onNextPage: vi.fn(),
    onToggleNarration: vi.fn(),
    onPauseResume: vi.fn(),
    onSeek: vi.fn(),
    onCycleSpeed: vi.fn(),
  });
  const bar = (over: Partial<BookAudioBarProps> = {}) => {
    const spies = actions();
    const props: BookAudioBarProps = {
      currentPage: 1,
      totalPages: 4,
      hasAudio: true,
      narrationOn: false,
      paused: false,
      currentTime: 0,
      duration: 0,
      audioSpeed: 1,
      offline: false,
      ...spies,
      ...over,
    };
    render(<BookAudioBar {...props} />);
    return spies;
  };

  it.each([
    // narrationOn, paused, label, action
    [false, false, 'Reproducir narración', 'onToggleNarration'],
    [true, false, 'Pausar narración', 'onPauseResume'],
    [true, true, 'Reproducir narración', 'onPauseResume'],
  ] as const)('narration on %s, paused %s: %s calls %s', (narrationOn, paused, label, action) => {
    const props = bar({ narrationOn, paused });
    fireEvent.click(screen.getByRole('button', { name: label }));
    expect(props[action]).toHaveBeenCalledTimes(1);
    expect(props.onToggleNarration.mock.calls.length + props.onPauseResume.mock.calls.length).toBe(1);
  });

  it('cannot play a page without narration', () => {
    bar({ hasAudio: false });
    expect(screen.getByRole('button', { name: 'Reproducir narración' })).toBeDisabled();
  });

  it.each([
    [0, 4, true, false],
    [1, 4, false, false],
    [3, 4, false, true],
    [0, 1, true, true],
  ])('on page %s of %s: previous disabled %s, next disabled %s', (currentPage, totalPages, prevOff, nextOff) => {
    const props = bar({ currentPage, totalPages });
    const prev = screen.getByRole('button', { name: 'Página anterior' });
    const next = screen.getByRole('button', { name: 'Página siguiente' });
    expect(prev.getAttribute('aria-disabled') === 'true').toBe(prevOff);
    expect(next.getAttribute('aria-disabled') === 'true').toBe(nextOff);
    fireEvent.click(prev);
    fireEvent.click(next);
    expect(props.onPrevPage).toHaveBeenCalledTimes(prevOff ? 0 : 1);
    expect(props.onNextPage).toHaveBeenCalledTimes(nextOff ? 0 : 1);
    expect(screen.getByText(`Página ${currentPage + 1} de ${totalPages}`)).toBeInTheDocument();
  });

  it('shows the times and seeks while a narration with a known length plays', () => {
    const props = bar({ narrationOn: true, currentTime: 10.5, duration: 42 });
    expect(screen.getByText('0:10')).toBeInTheDocument();
    expect(screen.getByText('0:42')).toBeInTheDocument();
    const slider = screen.getByRole('slider', { name: 'Posición de audio' });
    expect(slider).toBeEnabled();
    expect(slider).toHaveAttribute('max', '42');
    expect(slider.getAttribute('style')).toContain('25%');
    fireEvent.change(slider, { target: { value: '30.2' } });
    expect(props.onSeek).toHaveBeenCalledWith(30.2);
  });

  it.each([
    [false, 5, 42],
    [true, 0, 0],
  ])('the position slider is off with narration %s and duration %s', (narrationOn, currentTime, duration) => {
    bar({ narrationOn, currentTime, duration });
    const slider = screen.getByRole('slider', { name: 'Posición de audio' });
    expect(slider).toBeDisabled();
    if (duration === 0) expect(slider).toHaveAttribute('max', '100');
  });

  it('names the speed and cycles it', () => {
    const props = bar({ audioSpeed: 1.25 });
    const speed = screen.getByRole('button', { name: 'Velocidad 1.25x' });
    expect(speed).toHaveTextContent('1.25x');
    expect(speed).toHaveAttribute('title', 'Velocidad de audio');
    fireEvent.click(speed);
    expect(props.onCycleSpeed).toHaveBeenCalledTimes(1);
  });

  it.each([true, false])('shows the offline chip only while offline (%s)', (offline) => {
    bar({ offline });
    expect(screen.queryByText('Sin conexión') !== null).toBe(offline);
  });
});
