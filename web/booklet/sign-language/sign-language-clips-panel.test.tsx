import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { LseClip } from '../../data/document-types';
import { installFakeFrames, runFrame } from '../../shared/testing/fake-frames';

vi.mock('../../data/accessibility-store', () => import('./test-settings-store'));
import { fasciculosAccessibilityStore } from './test-settings-store';
import { SignLanguageClipsPanel } from './sign-language-clips-panel';

const CASA: LseClip = { label: 'casa', webm: 'https://media.example/casa.webm', mp4: 'https://media.example/casa.mp4', poster: '/casa.png', match: 'casa' };
const PERRO: LseClip = { label: 'perro', mp4: 'https://media.example/perro.mp4', poster: '/perro.png', match: 'perro' };
const SOL: LseClip = { label: 'sol', webm: 'https://media.example/sol.webm', poster: '/sol.png' };

let desktop = true;
const mediaListeners = new Set<() => void>();
let played: HTMLMediaElement[] = [];
let refuseNextPlay = false;

beforeEach(() => {
  fasciculosAccessibilityStore.setState({ signLanguage: false, signLanguageExpanded: false, signLanguageMode: 'side' });
  installFakeFrames();
  vi.stubGlobal('cancelAnimationFrame', () => {});
  desktop = true;
  mediaListeners.clear();
  vi.stubGlobal('matchMedia', (media: string) => ({
    media,
    get matches() {
      return desktop;
    },
    addEventListener: (_type: string, listener: () => void) => mediaListeners.add(listener),
    removeEventListener: (_type: string, listener: () => void) => mediaListeners.delete(listener),
  }));
  // No real playback in jsdom: a start fires "play" unless refused, a pause fires "pause".
  played = [];
  refuseNextPlay = false;
  vi.spyOn(HTMLMediaElement.prototype, 'play').mockImplementation(function (this: HTMLMediaElement) {
    if (refuseNextPlay) {
      refuseNextPlay = false;
      return Promise.reject(new DOMException('refused', 'NotAllowedError'));
    }
    played.push(this);
    this.dispatchEvent(new Event('play'));
    return Promise.resolve();
  });
  vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(function (this: HTMLMediaElement) {
    this.dispatchEvent(new Event('pause'));
  });
  vi.spyOn(HTMLMediaElement.prototype, 'load').mockImplementation(() => {});
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

const signLanguageOn = () => fasciculosAccessibilityStore.setState({ signLanguage: true });
const video = () => document.querySelector('video') as HTMLVideoElement;
const counter = () => document.querySelector('[aria-live="polite"]')?.textContent;
const button = (name: string) => screen.getByRole('button', { name });
const column = () => document.querySelector('[data-lse-layout]') as HTMLElement;
const counterNext = () => column().querySelector('button[aria-label="Siguiente video de lengua de señas"]') as HTMLButtonElement;

function resize(toDesktop: boolean) {
  desktop = toDesktop;
  act(() => mediaListeners.forEach((listener) => listener()));
}

describe('SignLanguageClipsPanel', () => {
  it('renders nothing, not even the switch, for a page without clips', () => {
    signLanguageOn();
    const { container } = render(<SignLanguageClipsPanel clips={[]} pageKey="a-1" />);
    expect(container).toBeEmptyDOMElement();
  });

  it('while off shows only the switch; switching on shows the video and starts the first clip', () => {
    render(<SignLanguageClipsPanel clips={[CASA, PERRO]} pageKey="a-1" />);
    expect(screen.getAllByRole('button')).toHaveLength(1);
    expect(button('Activar lengua de señas')).toHaveAttribute('aria-pressed', 'false');
    expect(video()).toBeNull();

    fireEvent.click(button('Activar lengua de señas'));
    expect(fasciculosAccessibilityStore.getState().signLanguage).toBe(true);
    expect(button('Desactivar lengua de señas')).toHaveAttribute('aria-pressed', 'true');
    const sources = [...video().querySelectorAll('source')].map((s) => [s.getAttribute('src'), s.getAttribute('type')]);
    expect(sources).toEqual([
      [CASA.webm, 'video/webm'],
      [CASA.mp4, 'video/mp4'],
    ]);
    expect(video()).toHaveAttribute('poster', '/casa.png');
    expect(video().muted).toBe(true);
    expect(played).toEqual([video()]);
    expect(button('Pausar video de lengua de señas')).toBeInTheDocument();
    expect(button('Ampliar video de lengua de señas')).toBeInTheDocument();

    fireEvent.click(button('Desactivar lengua de señas'));
    expect(video()).toBeNull();
    expect(counter()).toBeUndefined();
    expect(screen.getAllByRole('button')).toHaveLength(1);
  });

  it('gives the video only the sources the clip has', () => {
    signLanguageOn();
    render(<SignLanguageClipsPanel clips={[PERRO]} pageKey="a-1" />);
    expect([...video().querySelectorAll('source')].map((s) => s.getAttribute('type'))).toEqual(['video/mp4']);
    // One clip: no counter bar.
    expect(counter()).toBeUndefined();
  });

  it('steps through the clips with the counter, each on a new element that starts', () => {
    signLanguageOn();
    render(<SignLanguageClipsPanel clips={[CASA, PERRO, SOL]} pageKey="a-1" />);
    expect(counter()).toBe('1/3 · casa');
    expect(button('Video anterior de lengua de señas')).toHaveAttribute('aria-disabled', 'true');
    const first = video();

    fireEvent.click(counterNext());
    expect(counter()).toBe('2/3 · perro');
    expect(video()).not.toBe(first);
    expect(played.at(-1)).toBe(video());

    fireEvent.click(counterNext());
    expect(counter()).toBe('3/3 · sol');
    expect(counterNext()).toHaveAttribute('aria-disabled', 'true');
    fireEvent.click(button('Video anterior de lengua de señas'));
    expect(counter()).toBe('2/3 · perro');
  });

  it('an ended clip that is not the last turns the play button into next; the last replays from the start', () => {
    signLanguageOn();
    render(<SignLanguageClipsPanel clips={[CASA, PERRO]} pageKey="a-1" />);
    const first = video();
    fireEvent.pause(first);
    fireEvent.ended(first);
    expect(HTMLMediaElement.prototype.load).toHaveBeenCalled();
    const stackNext = screen
      .getAllByRole('button', { name: 'Siguiente video de lengua de señas' })
      .find((b) => b.closest('[data-lse-layout]') === null)!;
    expect(stackNext).not.toHaveAttribute('aria-disabled');
    expect(screen.queryByRole('button', { name: /Pausar|Reproducir/ })).toBeNull();

    fireEvent.click(stackNext);
    expect(counter()).toBe('2/2 · perro');
    expect(played.at(-1)).toBe(video());

    fireEvent.pause(video());
    fireEvent.ended(video());
    fireEvent.click(button('Reproducir video de lengua de señas'));
    expect(video().currentTime).toBe(0);
    expect(played.at(-1)).toBe(video());
    expect(button('Pausar video de lengua de señas')).toBeInTheDocument();
  });

  it('a clip that stops moving while it plays is loaded again and played on; a paused one is left alone', () => {
    vi.useFakeTimers();
    try {
      signLanguageOn();
      render(<SignLanguageClipsPanel clips={[CASA]} pageKey="a-1" />);
      let paused = false;
      Object.defineProperty(video(), 'paused', { get: () => paused });
      Object.defineProperty(video(), 'readyState', { get: () => 2 });
      video().currentTime = 0.05;
      const load = vi.mocked(HTMLMediaElement.prototype.load);
      const loads = () => load.mock.contexts.filter((c) => c === video()).length;
      // A look a second: after a few that find it stuck, a new load.
      act(() => vi.advanceTimersByTime(4_000));
      expect(loads()).toBe(1);
      video().dispatchEvent(new Event('loadedmetadata'));
      expect(video().currentTime).toBe(0.05);
      expect(played.filter((v) => v === video())).toHaveLength(2);

      paused = true;
      fireEvent.pause(video());
      act(() => vi.advanceTimersByTime(20_000));
      expect(loads()).toBe(1);
    } finally {
      vi.useRealTimers();
    }
  });

  it('pauses and resumes; a refused start from the button leaves it offering play', async () => {
    signLanguageOn();
    render(<SignLanguageClipsPanel clips={[CASA]} pageKey="a-1" />);
    fireEvent.click(button('Pausar video de lengua de señas'));
    expect(HTMLMediaElement.prototype.pause).toHaveBeenCalled();
    refuseNextPlay = true;
    await act(async () => {
      fireEvent.click(button('Reproducir video de lengua de señas'));
    });
    expect(button('Reproducir video de lengua de señas')).toBeInTheDocument();
    fireEvent.click(button('Reproducir video de lengua de señas'));
    expect(button('Pausar video de lengua de señas')).toBeInTheDocument();
  });

  it('a refused start on showing a clip is ignored', async () => {
    refuseNextPlay = true;
    signLanguageOn();
    await act(async () => {
      render(<SignLanguageClipsPanel clips={[CASA]} pageKey="a-1" />);
    });
    expect(video()).not.toBeNull();
    expect(screen.queryByRole('alert')).toBeNull();
    expect(button('Reproducir video de lengua de señas')).toBeInTheDocument();
  });

  it.each([
    ['the video', () => video()],
    ['its last source', () => video().querySelector('source[type="video/mp4"]')!],
  ])('an error of %s shows the failure until another clip is shown', (_name, failing) => {
    signLanguageOn();
    render(<SignLanguageClipsPanel clips={[CASA, PERRO]} pageKey="a-1" />);
    fireEvent.error(failing());
    expect(screen.getByRole('alert')).toHaveTextContent('El video de lengua de señas no está disponible.');
    expect(video()).toBeNull();
    expect(screen.queryByRole('button', { name: /Pausar|Reproducir|Ampliar/ })).toBeNull();
    expect(button('Desactivar lengua de señas')).toBeInTheDocument();

    fireEvent.click(counterNext());
    expect(screen.queryByRole('alert')).toBeNull();
    expect(played.at(-1)).toBe(video());
  });

  it('says the clip is loading until it has a frame, and again for the next clip', () => {
    signLanguageOn();
    render(<SignLanguageClipsPanel clips={[CASA, PERRO]} pageKey="a-1" />);
    const loading = () => screen.queryByRole('status');
    expect(loading()).toHaveTextContent('Cargando video de lengua de señas…');
    fireEvent.loadedData(video());
    expect(loading()).toBeNull();
    fireEvent.click(button('Ampliar video de lengua de señas'));
    expect(loading()).toBeNull();

    fireEvent.click(counterNext());
    expect(loading()).not.toBeNull();
    fireEvent.error(video());
    expect(loading()).toBeNull();
    expect(screen.getByRole('alert')).toBeInTheDocument();
  });

  it('an error of a source that is not the last changes nothing', () => {
    signLanguageOn();
    render(<SignLanguageClipsPanel clips={[CASA]} pageKey="a-1" />);
    fireEvent.error(video().querySelector('source[type="video/webm"]')!);
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('a new page key returns to the first clip, clears a failure and starts that clip', () => {
    signLanguageOn();
    const { rerender } = render(<SignLanguageClipsPanel clips={[CASA, PERRO]} pageKey="a-1" />);
    fireEvent.click(counterNext());
    fireEvent.error(video());
    const startsBefore = played.length;

    rerender(<SignLanguageClipsPanel clips={[SOL, CASA]} pageKey="a-2" />);
    expect(counter()).toBe('1/2 · sol');
    expect(screen.queryByRole('alert')).toBeNull();
    expect(played.length).toBe(startsBefore + 1);
    expect(played.at(-1)).toBe(video());
  });

  it.each([
    ['side', true, false, 'side', 280],
    ['side', true, true, 'side', 420],
    ['side', false, false, 'dock', 220],
    ['side', false, true, 'dock', 340],
    ['free', false, false, 'float', 300],
    ['free', true, true, 'float', 420],
  ] as const)('mode %s, desktop %s, expanded %s: %s layout, %i px', (mode, wide, expanded, layout, height) => {
    desktop = wide;
    fasciculosAccessibilityStore.setState({ signLanguage: true, signLanguageMode: mode, signLanguageExpanded: expanded });
    render(<SignLanguageClipsPanel clips={[CASA]} pageKey="a-1" />);
    expect(column()).toHaveAttribute('data-lse-layout', layout);
    expect(video().style.height).toBe(`${height}px`);
  });

  it('follows the window across 1024 px live in the side mode; only the side column is labelled', () => {
    signLanguageOn();
    render(<SignLanguageClipsPanel clips={[CASA]} pageKey="a-1" />);
    expect(screen.getByRole('region', { name: 'Video de lengua de señas' })).toBe(column());
    resize(false);
    expect(column()).toHaveAttribute('data-lse-layout', 'dock');
    expect(screen.queryByRole('region')).toBeNull();
    resize(true);
    expect(column()).toHaveAttribute('data-lse-layout', 'side');
  });

  it('the expand button toggles the setting and its name', () => {
    signLanguageOn();
    render(<SignLanguageClipsPanel clips={[CASA]} pageKey="a-1" />);
    fireEvent.click(button('Ampliar video de lengua de señas'));
    expect(fasciculosAccessibilityStore.getState().signLanguageExpanded).toBe(true);
    fireEvent.click(button('Reducir video de lengua de señas'));
    expect(fasciculosAccessibilityStore.getState().signLanguageExpanded).toBe(false);
  });

  it('in the float layout drags by the handle, snaps to a position and returns to the anchor on a new page', () => {
    fasciculosAccessibilityStore.setState({ signLanguage: true, signLanguageMode: 'free' });
    const { rerender } = render(<SignLanguageClipsPanel clips={[CASA]} pageKey="a-1" />);
    const handle = button('Mover el video de lengua de señas (arrastrar)');
    expect(handle).toHaveAttribute('title', 'Arrastra para mover el video');
    expect(column().style.transform).toBe('translate(calc(-50% + 0px), 0px)');

    fireEvent.pointerDown(handle, { clientX: 100, clientY: 100, pointerId: 1 });
    fireEvent.pointerMove(handle, { clientX: 130, clientY: 80, pointerId: 1 });
    expect(column().style.transform).toBe('translate(calc(-50% + 30px), -20px)');
    fireEvent.pointerUp(handle, { clientX: 130, clientY: 80, pointerId: 1 });
    fireEvent.pointerMove(handle, { clientX: 300, clientY: 300, pointerId: 1 });
    expect(column().style.transform).toBe('translate(calc(-50% + 30px), -20px)');

    // Anchored at (450, 500), 300 px wide, now moved by (30, -20).
    vi.spyOn(column(), 'getBoundingClientRect').mockReturnValue(new DOMRect(480, 480, 300, 340));
    const positions = screen.getByRole('group', { name: 'Posición del video de lengua de señas' });
    expect([...positions.querySelectorAll('button')].map((b) => b.getAttribute('aria-label'))).toEqual([
      'Arriba a la izquierda',
      'Arriba al centro',
      'Arriba a la derecha',
      'Abajo a la izquierda',
      'Abajo al centro (posición original)',
      'Abajo a la derecha',
    ]);
    fireEvent.click(button('Arriba a la derecha'));
    const right = window.innerWidth - 300 - 80 - 450;
    expect(column().style.transform).toBe(`translate(calc(-50% + ${right}px), -404px)`);

    rerender(<SignLanguageClipsPanel clips={[CASA]} pageKey="a-2" />);
    expect(column().style.transform).toBe('translate(calc(-50% + 0px), 0px)');
  });

  it('in the float layout the arrow keys on the handle move the clip, and other keys do not', () => {
    fasciculosAccessibilityStore.setState({ signLanguage: true, signLanguageMode: 'free' });
    render(<SignLanguageClipsPanel clips={[CASA]} pageKey="a-1" />);
    const handle = button('Mover el video de lengua de señas (arrastrar)');
    for (const key of ['ArrowLeft', 'ArrowLeft', 'ArrowUp', 'Enter', 'a']) fireEvent.keyDown(handle, { key });
    expect(column().style.transform).toBe('translate(calc(-50% + -48px), -24px)');
    const moved = fireEvent.keyDown(handle, { key: 'ArrowDown' });
    expect(moved).toBe(false);
    fireEvent.keyDown(handle, { key: 'ArrowRight' });
    expect(column().style.transform).toBe('translate(calc(-50% + -24px), 0px)');
  });

  it('raises the control stack above a pink floating button on the page, and to the top in a wider window, clear of the page arrows', () => {
    const stack = () => button('Activar lengua de señas').parentElement!;
    const { rerender } = render(<SignLanguageClipsPanel clips={[CASA]} pageKey="a-1" />);
    expect(stack().className).toContain('bottom-32');
    rerender(
      <>
        <button type="button" aria-label="El pollito" data-floating-button />
        <SignLanguageClipsPanel clips={[CASA]} pageKey="a-2" />
      </>,
    );
    expect(stack().className).toContain('bottom-60');
    expect(stack().className).toContain('sm:top-20 sm:bottom-auto');
  });

  it('not above the hidden floating button of a page drawn ahead', () => {
    const stack = () => button('Activar lengua de señas').parentElement!;
    render(
      <>
        <button type="button" aria-label="El pollito" data-floating-button style={{ display: 'none' }} />
        <SignLanguageClipsPanel clips={[CASA]} pageKey="a-1" />
      </>,
    );
    expect(stack().className).toContain('bottom-32');
  });
});

describe('SignLanguageClipsPanel word tagging', () => {
  function Page({ clips, pageKey = 'a-1', extra }: { clips: LseClip[]; pageKey?: string; extra?: string }) {
    return (
      <>
        <main>
          <p id="casa">La casa es roja.</p>
          <p>
            Mi <button id="perro" type="button">Perro</button> corre.
          </p>
          {extra && <p id="extra">{extra}</p>}
        </main>
        <SignLanguageClipsPanel clips={clips} pageKey={pageKey} />
      </>
    );
  }
  const tag = (id: string) => document.getElementById(id)?.getAttribute('data-lse-clip') ?? null;
  const marked = () => [...document.querySelectorAll('[data-lse-active]')].map((e) => e.id);

  it('tags on the next frame, marks the clip on show, and pointing or focusing selects a clip', () => {
    signLanguageOn();
    render(<Page clips={[CASA, PERRO]} />);
    expect(tag('casa')).toBeNull();
    runFrame();
    expect([tag('casa'), tag('perro')]).toEqual(['0', '1']);
    expect(marked()).toEqual(['casa']);

    fireEvent.mouseOver(document.getElementById('perro')!);
    expect(counter()).toBe('2/2 · perro');
    expect(marked()).toEqual(['perro']);
    expect(played.at(-1)).toBe(video());

    fireEvent.focusIn(document.getElementById('casa')!);
    expect(counter()).toBe('1/2 · casa');
    expect(marked()).toEqual(['casa']);
  });

  it('switching sign language off removes the tags and marks; nothing is tagged while off', () => {
    signLanguageOn();
    render(<Page clips={[CASA, PERRO]} />);
    runFrame();
    fireEvent.click(button('Desactivar lengua de señas'));
    runFrame();
    expect([tag('casa'), tag('perro')]).toEqual([null, null]);
    expect(marked()).toEqual([]);
    fireEvent.mouseOver(document.getElementById('perro')!);
    fireEvent.click(button('Activar lengua de señas'));
    expect(counter()).toBe('1/2 · casa');
  });

  it('tags content that changes under main on the next frame', async () => {
    signLanguageOn();
    const { rerender } = render(<Page clips={[CASA, PERRO]} />);
    runFrame();
    rerender(<Page clips={[CASA, PERRO]} extra="Otra casa" />);
    await act(async () => {}); // mutation records arrive as a microtask
    runFrame();
    expect(tag('extra')).toBe('0');
    expect(marked()).toEqual(['casa', 'extra']);
  });

  it('a new page drops the old tags and tags with the new clips', () => {
    signLanguageOn();
    const { rerender } = render(<Page clips={[CASA, PERRO]} />);
    runFrame();
    rerender(<Page clips={[PERRO]} pageKey="a-2" />);
    expect([tag('casa'), tag('perro')]).toEqual([null, null]);
    runFrame();
    expect([tag('casa'), tag('perro')]).toEqual([null, '0']);
    expect(marked()).toEqual(['perro']);
  });

  it('clips without a match tag nothing and still play', () => {
    signLanguageOn();
    render(<Page clips={[SOL, { ...SOL, label: 'luna' }]} />);
    runFrame();
    expect(document.querySelector('[data-lse-clip]')).toBeNull();
    expect(counter()).toBe('1/2 · sol');
    expect(played).toEqual([video()]);
  });

  it('the tags go when the panel goes away', () => {
    signLanguageOn();
    const { rerender } = render(<Page clips={[CASA, PERRO]} />);
    runFrame();
    rerender(
      <main>
        <p id="casa">La casa es roja.</p>
      </main>,
    );
    expect(tag('casa')).toBeNull();
  });
});
