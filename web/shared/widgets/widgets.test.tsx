import { act, fireEvent, render, renderHook, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { asAudio, FakeAudio, flush, installFakeAudio } from '../audio/fake-audio';
import { PageAudioContext, NO_PAGE_AUDIO } from '../audio/page-audio';
import { resetAudioManagerForTests } from '../audio/audio-manager';
import { installFakeFrames, runFrame } from '../testing/fake-frames';

vi.mock('../../data/accessibility-store', () => import('./test-accessibility-store'));
import { fasciculosAccessibilityStore } from './test-accessibility-store';
import { AudioButton } from './audio-button';
import { AudioSectionLabel } from './audio-section-label';
import { EmailAddress } from './email-address';
import { ProgressCounter } from './progress-counter';
import { ResetButton } from './reset-button';
import { ReadAlongText } from './read-along-text';
import { SuccessBanner } from './success-banner';
import { useWordTiming } from './use-word-timing';


beforeEach(() => {
  installFakeAudio();
  resetAudioManagerForTests();
  fasciculosAccessibilityStore.setState({ autoAudio: true });
  installFakeFrames();
  vi.stubGlobal('cancelAnimationFrame', () => {});
});
afterEach(() => vi.unstubAllGlobals());

const TIMES = [{ start: 0.5, end: 0.9 }, { start: 1.2, end: 1.6 }, { start: 2, end: 2.5 }];

function playingClip(t: number): FakeAudio {
  const clip = new FakeAudio('/x.mp3');
  clip.paused = false;
  clip.currentTime = t;
  return clip;
}

describe('useWordTiming', () => {
  it('follows the clip frame by frame and drops the word when it ends', () => {
    const clip = playingClip(0.3);
    const { result } = renderHook(() => useWordTiming(asAudio(clip), TIMES));
    expect(result.current).toBeNull();
    clip.currentTime = 1.0;
    runFrame();
    expect(result.current).toBe(0);
    clip.currentTime = 1.3;
    runFrame();
    expect(result.current).toBe(1);
    act(() => clip.finish());
    expect(result.current).toBeNull();
  });

  it('is none without a clip or with an empty list', () => {
    expect(renderHook(() => useWordTiming(null, TIMES)).result.current).toBeNull();
    expect(renderHook(() => useWordTiming(asAudio(playingClip(1)), [])).result.current).toBeNull();
  });
});

describe('AudioButton', () => {
  it('plays, shows the stop state, and a second press stops and rewinds', () => {
    const onAudio = vi.fn();
    render(<AudioButton audioSrc="/a.mp3" onAudio={onAudio} />);
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar' }));
    const clip = FakeAudio.created[0];
    expect(onAudio).toHaveBeenCalledWith(clip);
    const stop = screen.getByRole('button', { name: 'Detener audio' });
    expect(stop).toHaveAttribute('aria-pressed', 'true');
    clip.currentTime = 2;
    fireEvent.click(stop);
    expect(clip.paused).toBe(true);
    expect(clip.currentTime).toBe(0);
    expect(screen.getByRole('button', { name: 'Escuchar' })).toHaveAttribute('aria-pressed', 'false');
  });

  it('only one button plays: pressing the second turns the first idle', () => {
    render(<><AudioButton audioSrc="/a.mp3" label="Uno" /><AudioButton audioSrc="/b.mp3" label="Dos" /></>);
    fireEvent.click(screen.getByRole('button', { name: 'Uno' }));
    fireEvent.click(screen.getByRole('button', { name: 'Dos' }));
    expect(screen.getByRole('button', { name: 'Uno' })).toHaveAttribute('aria-pressed', 'false');
    expect(screen.getByRole('button', { name: 'Detener audio' })).toBeInTheDocument();
  });

  it('a refused start leaves the button idle', async () => {
    FakeAudio.answers = ['refuse'];
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    render(<AudioButton audioSrc="/a.mp3" />);
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar' }));
    await act(flush);
    expect(screen.getByRole('button', { name: 'Escuchar' })).toHaveAttribute('aria-pressed', 'false');
    warn.mockRestore();
  });

  it.each([[true, 1], [false, 0]])('autoPlay with autoAudio %s starts %i clips', (autoAudio, count) => {
    fasciculosAccessibilityStore.setState({ autoAudio });
    const { unmount } = render(<AudioButton audioSrc="/a.mp3" autoPlay />);
    expect(FakeAudio.created).toHaveLength(count);
    unmount();
    if (count) expect(FakeAudio.created[0].paused).toBe(true);
  });
});

describe('ReadAlongText', () => {
  const page = (title: FakeAudio | null, source: string | null, current: FakeAudio | null) => ({
    ...NO_PAGE_AUDIO, titleAudio: title && asAudio(title), currentSource: source, currentSourceAudio: current && asAudio(current),
  });
  const highlighted = () => document.querySelector('.bg-blk-spoken')?.textContent ?? null;

  it('draws marked words red without braces', () => {
    render(<ReadAlongText content="uno {{dos}} tres" />);
    expect(screen.getByText('dos')).toHaveClass('text-blk-wrong-strong');
    expect(screen.getByText('uno')).not.toHaveClass('text-blk-wrong-strong');
    expect(document.body.textContent).not.toContain('{{');
  });

  it('without a source follows the page title clip', () => {
    const title = playingClip(1.3);
    render(
      <PageAudioContext.Provider value={page(title, '/t.mp3', title)}>
        <ReadAlongText content="uno dos tres" audioTimestamps={TIMES} />
      </PageAudioContext.Provider>,
    );
    expect(highlighted()).toBe('dos');
  });

  it('with a source follows the page clip of that source, then only its own clip', () => {
    const narration = playingClip(2.1);
    render(
      <PageAudioContext.Provider value={page(null, '/p.mp3', narration)}>
        <ReadAlongText content="uno dos tres" audioTimestamps={TIMES} audioSrc="/p.mp3" />
      </PageAudioContext.Provider>,
    );
    expect(highlighted()).toBe('tres');
    // The button says what it plays, so two on a page are told apart.
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar: uno dos tres' }));
    const own = FakeAudio.created.at(-1)!;
    own.currentTime = 0.6;
    runFrame();
    expect(highlighted()).toBe('uno');
  });
});

describe('AudioSectionLabel', () => {
  it('plays its own clip outside the manager and highlights its words', () => {
    render(<AudioSectionLabel label="Lee en voz alta" audioSrc="/l.mp3" audioTimestamps={TIMES} />);
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar: Lee en voz alta' }));
    const clip = FakeAudio.created[0];
    expect(clip.playCalls).toBe(1);
    clip.currentTime = 1.3;
    runFrame();
    expect(screen.getByText('en')).toHaveClass('bg-blk-spoken');
    // One run of text, spaces and all: items of the button's row would each lose the space before them.
    const runs = [...screen.getByRole('button').children].filter((c) => c.tagName === 'SPAN');
    expect(runs.map((r) => [...r.childNodes].map((n) => n.textContent))).toEqual([['Lee', ' ', 'en', ' ', 'voz', ' ', 'alta']]);
  });

  it.each([
    ['cannot play', 'fail', true],
    ['throws at once', 'throw', true],
    ['is refused with audio switched off (its own notice says so)', 'refuse', false],
  ] as const)('a clip that %s (%s): a notice %s, gone at the next press', async (_case, answer, shown) => {
    render(<AudioSectionLabel label="Dígrafos" audioSrc="/d.mp3" />);
    const label = screen.getByRole('button', { name: 'Escuchar: Dígrafos' });
    label.focus();
    FakeAudio.answers = [answer];
    fireEvent.click(label);
    await act(flush);
    expect(screen.queryByRole('status')?.textContent ?? null).toBe(shown ? 'El audio no está disponible.' : null);
    expect(label).toHaveFocus();
    fireEvent.click(label);
    await act(flush);
    expect(screen.queryByRole('status')).toBeNull();
    expect(FakeAudio.created.at(-1)!.paused).toBe(false);
  });

  it('without a clip is plain text', () => {
    render(<AudioSectionLabel label="Parte" />);
    expect(screen.queryByRole('button')).toBeNull();
    expect(screen.getByText('Parte')).toBeInTheDocument();
  });
});

describe('SuccessBanner and ProgressCounter', () => {
  it.each([
    ['¡Correcto! Completaste todas las palabras.', false],
    [' ¡Correcto!', true],
    [undefined, true],
  ])('message %j shows the title: %s', (message, shown) => {
    render(<SuccessBanner title="¡Muy bien!" message={message} />);
    expect(screen.queryByText('¡Muy bien!') !== null).toBe(shown);
  });

  it('0 of 0 is complete with an empty bar; reset calls back', () => {
    const onReset = vi.fn();
    const { container } = render(<ProgressCounter current={0} total={0} label="letras completadas" onReset={onReset} />);
    expect(screen.getByText('¡Completado!')).toBeInTheDocument();
    expect(screen.getByText('0 de 0 letras completadas')).toBeInTheDocument();
    expect(container.querySelector('[data-counter-bar]')).toHaveStyle({ width: '0%' });
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(onReset).toHaveBeenCalledOnce();
  });

  // A progress bar's every new value reached Orca as a share ("50 percent."), cutting the verdict short.
  it('the count is heard as its words: the bar is drawn only, with no value a screen reader would turn into a share', () => {
    const { container, rerender } = render(<ProgressCounter current={1} total={3} label="palabras encontradas" onReset={() => {}} />);
    rerender(<ProgressCounter current={2} total={3} label="palabras encontradas" onReset={() => {}} />);
    expect(screen.getByText('2 de 3 palabras encontradas')).toBeVisible();
    const bar = container.querySelector('[data-counter-bar]') as HTMLElement;
    expect(bar.style.width).toMatch(/^66\.6+7?%$/);
    expect(bar.closest('[aria-hidden="true"]')).not.toBeNull();
    expect(container.querySelector('[role=progressbar], progress, meter, [aria-valuenow], [aria-valuetext]')).toBeNull();
  });

  it('the reset button is the small grey pill of the block headers', () => {
    render(<ResetButton onReset={() => {}} />);
    const button = screen.getByRole('button', { name: 'Reiniciar actividad' });
    expect(button).toHaveTextContent('Reiniciar');
    expect(button).toHaveClass('bg-gray-100', 'hover:bg-gray-200', 'font-semibold', 'text-xs', 'rounded-xl');
  });
});

describe('EmailAddress', () => {
  // A line too short breaks it after "@" or before a dot; its words and copy stay whole.
  it.each([
    ['soporte@aulavera.app', ['soporte@', 'aulavera', '.app']],
    ['ana.luz@escuela.edu.mx', ['ana', '.luz@', 'escuela', '.edu', '.mx']],
    ['sinarroba', ['sinarroba']],
  ])('%s breaks only at its signs', (address, pieces) => {
    const { container } = render(<p><EmailAddress address={address} /></p>);
    const p = container.querySelector('p')!;
    expect(p.textContent).toBe(address);
    expect(p.querySelectorAll('wbr')).toHaveLength(pieces.length - 1);
    expect([...p.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.textContent)).toEqual(pieces);
  });
});
