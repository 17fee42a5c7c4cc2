import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ActivityPage, FasciculoActivity } from '../../data/document-types';
import { FakeAudio, asAudio, flush, installFakeAudio } from '../../shared/audio/fake-audio';

vi.mock('../../data/database', () => ({
  getSetting: vi.fn(async () => null),
  setSetting: vi.fn(async () => {}),
  getDatabase: vi.fn(() => new Promise(() => {})),
}));
const spoken = vi.hoisted(() => [] as string[]);
vi.mock('../../shared/announce/announce', () => ({ announce: (text: string) => spoken.push(text) }));
vi.mock('../../data/media-lookup', () => ({ resolveAssetUrl: async (address: string) => address }));
const recordCompletion = vi.hoisted(() => vi.fn());
vi.mock('../../data/progress', async (original) => ({ ...(await original<object>()), recordCompletion }));

// The pieces around the page are tested on their own; here they only show
// what the page hands them.
vi.mock('../chrome/activity-header', () => ({
  ActivityHeader: (p: { evaluationSubtitle: string | null; isMenuOpen: boolean; isAccessibilityOpen: boolean; onMenuToggle(): void; onAccessibilityToggle(): void }) => (
    <header data-subtitle={String(p.evaluationSubtitle)}>
      <button aria-pressed={p.isMenuOpen} onClick={p.onMenuToggle}>Índice de páginas</button>
      <button aria-pressed={p.isAccessibilityOpen} onClick={p.onAccessibilityToggle}>Configuración de accesibilidad</button>
    </header>
  ),
}));
vi.mock('../chrome/activity-menu', () => ({
  ActivityMenu: (p: { currentActivitySlug: string; onClose(): void }) => (
    <nav aria-label="menu">
      {p.currentActivitySlug}
      <button onClick={p.onClose}>cerrar menú</button>
    </nav>
  ),
}));
// Each panel mounted gets the next number, so a test sees a fresh one replace a closing one.
const panelMounts = vi.hoisted(() => ({ count: 0 }));
vi.mock('../accessibility/accessibility-panel', async () => {
  const { useState } = await import('react');
  function Panel(p: { onClose(): void; onClosing?(): void; hasSignLanguage?: boolean }) {
    const [mount] = useState(() => ++panelMounts.count);
    return (
      <dialog open aria-label="Ajustes de accesibilidad" data-signs={String(Boolean(p.hasSignLanguage))} data-mount={mount}>
        <button onClick={p.onClosing}>empezar a cerrar</button>
        <button onClick={p.onClose}>Cerrar</button>
      </dialog>
    );
  }
  return { AccessibilityPanel: Panel };
});
vi.mock('../evaluation/evaluation-quiz', () => ({
  EvaluationQuiz: (p: { activity: FasciculoActivity }) => <p>quiz {p.activity.slug}</p>,
}));
vi.mock('../sign-language/sign-language-clips-panel', () => ({
  SignLanguageClipsPanel: (p: { clips: unknown[]; pageKey: string }) => (
    <aside data-testid="lse" data-key={p.pageKey} data-clips={p.clips.length} />
  ),
}));
// What the article probe saw: every render, and the pages whose effects are mounted.
const probe = vi.hoisted(() => ({ renders: [] as { id: string; audio: unknown }[], mounted: new Set<string>() }));
vi.mock('../page/activity-page-article', async () => {
  const { useEffect, useLayoutEffect, useState } = await import('react');
  const { usePageAudio } = await import('../../shared/audio/page-audio');
  function Article(p: { page: ActivityPage; rainbowTitle: boolean; isEvaluation: boolean; pageAudio: HTMLAudioElement | null; activityLabel?: string }) {
    const audio = usePageAudio();
    const [taps, setTaps] = useState(0);
    probe.renders.push({ id: String(p.page.id), audio });
    // Effects run only for the page on show.
    useLayoutEffect(() => {
      (globalThis as { lastArticle?: unknown }).lastArticle = { ...p, audio };
    });
    useEffect(() => {
      probe.mounted.add(String(p.page.id));
      return () => void probe.mounted.delete(String(p.page.id));
    }, [p.page.id]);
    return (
      <article>
        <h2>{p.page.title}</h2>
        {p.page.content.map((b, i) => <p key={i}>{String(b.text ?? '')}</p>)}
        <button onClick={() => setTaps((n) => n + 1)}>toques {taps}</button>
      </article>
    );
  }
  return { ActivityPageArticle: Article };
});

import { isNarrationPlaying, resetAudioManagerForTests } from '../../shared/audio/audio-manager';
import { fasciculosAccessibilityStore, ACCESSIBILITY_DEFAULTS } from '../../data/accessibility-store';
import { fasciculosProgressStore } from '../progress/progress-store';
import { ActivityPageView, type ActivityPageViewProps, zoomStyle } from './activity-page-view';
import { PLACE_KEY, forgetReloadMark } from '../../shared/routing/reload-mark';

interface ArticleProbe {
  page: ActivityPage;
  rainbowTitle: boolean;
  isEvaluation: boolean;
  pageAudio: HTMLAudioElement | null;
  audio: { titleAudio: unknown; instructionAudio: unknown; currentSource: unknown; currentSourceAudio: unknown };
}
const article = () => (globalThis as { lastArticle?: ArticleProbe }).lastArticle!;

const page = (id: string, fields: Partial<ActivityPage> = {}): ActivityPage => ({ id, title: `Página ${id}`, content: [], ...fields });
const activity = (slug: string, pages: ActivityPage[], fields: Partial<FasciculoActivity> = {}): FasciculoActivity =>
  ({ id: slug, slug, number: 2, type: 'lectura', title: slug, description: '', thumbnailColor: '', thumbnailImage: null, totalPages: pages.length, pages, ...fields });

const THREE = activity('tres', [
  page('p1', { audioSrc: ['/t1.mp3', '/i1.mp3', '/x1.mp3'] }),
  page('p2', { audioSrc: '/t2.mp3' }),
  page('p3'),
]);

function view(props: Partial<ActivityPageViewProps> = {}) {
  const onNavigate = vi.fn();
  const all: ActivityPageViewProps = {
    fasciculoSlug: 'lengua',
    activity: THREE,
    allActivities: [THREE],
    sequences: [],
    prevActivitySlug: null,
    nextActivitySlug: null,
    totalActivities: 12,
    sequenceColor: '#2f7d38',
    sequenceTitle: 'Secuencia 1',
    onNavigate,
    ...props,
  };
  const utils = render(<ActivityPageView {...all} />);
  const rerender = (more: Partial<ActivityPageViewProps>) => utils.rerender(<ActivityPageView {...all} {...more} />);
  return { ...utils, onNavigate, rerender };
}

const button = (name: string) => screen.getByRole('button', { name });
const press = (name: string) => fireEvent.click(button(name));
const title = () => screen.getByRole('heading', { level: 2 }).textContent;
const entry = () => fasciculosProgressStore.getState().getActivity('lengua', 'tres');

beforeEach(() => {
  probe.renders.length = 0;
  probe.mounted.clear();
  installFakeAudio();
  resetAudioManagerForTests();
  localStorage.clear();
  fasciculosProgressStore.setState({ entries: {} });
  fasciculosAccessibilityStore.setState({ ...ACCESSIBILITY_DEFAULTS });
  recordCompletion.mockReset().mockResolvedValue(true);
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('page turning', () => {
  it('turns through the pages saving progress, and marks the activity completed on the last one', () => {
    spoken.length = 0;
    view();
    expect(title()).toBe('Página p1');
    expect(button('Anterior')).toHaveAttribute('aria-disabled', 'true');
    press('Siguiente');
    expect(title()).toBe('Página p2');
    // Said too, as the focus stays on the button.
    expect(spoken).toEqual(['Página 2 de 3: Página p2']);
    expect(entry()).toMatchObject({ currentPage: 1, totalPages: 3, completed: false });
    press('Siguiente');
    expect(entry()).toMatchObject({ currentPage: 2, completed: true });
    expect(button('Siguiente')).toHaveAttribute('aria-disabled', 'true');
    press('Anterior');
    expect(title()).toBe('Página p2');
    expect(entry()).toMatchObject({ currentPage: 1, completed: true });
  });

  it('moves to the neighbouring activities from the first and last page without saving', () => {
    const { onNavigate } = view({ prevActivitySlug: 'antes', nextActivitySlug: 'despues' });
    spoken.length = 0;
    press('Anterior');
    expect(onNavigate).toHaveBeenLastCalledWith('antes');
    expect(spoken).toEqual([]);
    press('Siguiente');
    press('Siguiente');
    fasciculosProgressStore.setState({ entries: {} });
    spoken.length = 0;
    press('Siguiente');
    expect(onNavigate).toHaveBeenLastCalledWith('despues');
    expect(fasciculosProgressStore.getState().entries).toEqual({});
    // The end is said before the next activity opens; going back says no end.
    expect(spoken).toEqual(['Actividad completada: tres.']);
  });

  it("a turn keeps the focus on its button and puts the screen reader's place (the caret) at the new page's top", async () => {
    view();
    // The pages ahead drawn, hidden, so the caret must go to the one revealed.
    await waitFor(() => expect(document.querySelectorAll('main article')).toHaveLength(2));
    for (const [name, shown] of [['Siguiente', 'Página p2'], ['Siguiente', 'Página p3'], ['Anterior', 'Página p2']]) {
      button(name).focus();
      press(name);
      const top = screen.getByRole('article');
      expect(top.querySelector('h2')?.textContent).toBe(shown);
      expect(getSelection()?.anchorNode).toBe(top);
      expect(getSelection()?.isCollapsed).toBe(true);
      expect(document.activeElement).toBe(button(name));
    }
  });

  it('a new activity starts on its first page', () => {
    const { rerender } = view();
    press('Siguiente');
    const other = activity('otra', [page('o1'), page('o2')]);
    rerender({ activity: other });
    expect(title()).toBe('Página o1');
  });

  it('every page shown goes to the completion rule; only the last one completes', () => {
    view();
    press('Siguiente');
    press('Siguiente');
    press('Anterior');
    const place = { fasciculoSlug: 'lengua', actividadSlug: 'tres' };
    expect(recordCompletion.mock.calls).toEqual([1, 2, 1].map((p) => [place, { page: p, pageCount: 3 }]));
  });

  it.each([
    { name: 'a one-page activity is completed by opening it', pages: [page('solo')], completed: true },
    { name: 'a longer one is not', pages: [page('a'), page('b')], completed: false },
    { name: 'nor one without pages', pages: [], completed: false },
  ])('$name', ({ pages, completed }) => {
    view({ activity: activity('una', pages) });
    expect(fasciculosProgressStore.getState().getActivity('lengua', 'una')?.completed ?? false).toBe(completed);
    expect(recordCompletion).toHaveBeenCalledTimes(completed ? 1 : 0);
    if (completed) {
      expect(recordCompletion).toHaveBeenCalledWith({ fasciculoSlug: 'lengua', actividadSlug: 'una' }, { page: 0, pageCount: 1 });
    }
  });
});

describe('after the page died', () => {
  // Whether the document was loaded again is taken once: each case sets its own.
  beforeEach(forgetReloadMark);
  afterEach(() => {
    forgetReloadMark();
    sessionStorage.clear();
    history.replaceState(null, '', '/');
  });

  it('comes back on the page it showed, and keeps each page turned to until it is left', () => {
    sessionStorage.setItem(PLACE_KEY, JSON.stringify({ screen: '/fasciculo/lengua/tres', page: 2 }));
    history.replaceState(null, '', '/?aul-reloaded#/fasciculo/lengua/tres');
    const { unmount } = view();
    expect(title()).toBe('Página p3');
    press('Anterior');
    expect(JSON.parse(sessionStorage.getItem(PLACE_KEY)!)).toEqual({ screen: '/fasciculo/lengua/tres', page: 1 });
    unmount();
    expect(sessionStorage.getItem(PLACE_KEY)).toBeNull();
  });

  it('an opening that is no reload starts on the first page', () => {
    sessionStorage.setItem(PLACE_KEY, JSON.stringify({ screen: '/fasciculo/lengua/tres', page: 2 }));
    history.replaceState(null, '', '/#/fasciculo/lengua/tres');
    view();
    expect(title()).toBe('Página p1');
  });
});

describe('pages drawn ahead', () => {
  // Every article in the document, shown or not, as its title.
  const drawn = () => [...document.querySelectorAll('main article h2')].map((h) => h.textContent);
  const hidden = () => [...document.querySelectorAll('main article')].filter((a) => a.closest('[hidden]')).map((a) => a.querySelector('h2')?.textContent);
  const rendersOf = (id: string) => probe.renders.filter((r) => r.id === id).length;

  it('draws the next and previous page hidden once the page is drawn, with no effects, audio or place in the accessibility tree', async () => {
    view();
    press('Siguiente');
    expect(drawn()).toEqual(['Página p2']);
    await waitFor(() => expect(drawn()).toEqual(['Página p2', 'Página p3', 'Página p1']));
    expect(hidden()).toEqual(['Página p3', 'Página p1']);
    expect(screen.getAllByRole('article')).toHaveLength(1);
    expect(screen.getAllByRole('heading', { level: 2 }).map((h) => h.textContent)).toEqual(['Página p2']);
    expect([...probe.mounted]).toEqual(['p2']);

    press('Reproducir audio');
    expect(article().audio.currentSource).toBe('/t2.mp3');
    const seen = probe.renders.filter((r) => r.id !== 'p2').map((r) => r.audio);
    expect(seen.length).toBeGreaterThan(0);
    for (const audio of seen) expect(audio).toEqual({ titleAudio: null, instructionAudio: null, currentSource: null, currentSourceAudio: null });
  });

  it('a turn reveals the page drawn ahead without drawing it again; a page turned back to starts afresh', async () => {
    view();
    await waitFor(() => expect(drawn()).toEqual(['Página p1', 'Página p2']));
    expect(rendersOf('p2')).toBe(1);
    press('toques 0');
    expect(button('toques 1')).toBeInTheDocument();

    press('Siguiente');
    expect(drawn()).toEqual(['Página p2']);
    expect(hidden()).toEqual([]);
    expect(rendersOf('p2')).toBe(1);
    expect([...probe.mounted]).toEqual(['p2']);

    await waitFor(() => expect(drawn()).toEqual(['Página p2', 'Página p3', 'Página p1']));
    press('Anterior');
    expect(title()).toBe('Página p1');
    expect(button('toques 0')).toBeInTheDocument();
  });

  it('a turn before the neighbours are drawn shows the page all the same', () => {
    view();
    press('Siguiente');
    press('Siguiente');
    expect(drawn()).toEqual(['Página p3']);
    expect([...probe.mounted]).toEqual(['p3']);
  });

  it('another activity drops the pages drawn ahead of the last one', async () => {
    const { rerender } = view();
    await waitFor(() => expect(drawn()).toEqual(['Página p1', 'Página p2']));
    rerender({ activity: activity('otra', [page('o1'), page('o2')]) });
    expect(drawn()).toEqual(['Página o1']);
    await waitFor(() => expect(drawn()).toEqual(['Página o1', 'Página o2']));
  });
});

describe('a return to an activity already seen', () => {
  const A = THREE;
  const B = activity('dos', [page('b1', { audioSrc: '/b1.mp3' }), page('b2')]);

  // The activity screen's part: the route names the activity shown.
  function Booklet({ onNavigate }: { onNavigate(slug: string): void }) {
    const [slug, setSlug] = useState('tres');
    const current = slug === 'tres' ? A : B;
    const go = (to: string) => {
      onNavigate(to);
      setSlug(to);
    };
    return (
      <ActivityPageView
        fasciculoSlug="lengua"
        activity={current}
        allActivities={[A, B]}
        sequences={[]}
        prevActivitySlug={current === B ? 'tres' : null}
        nextActivitySlug={current === A ? 'dos' : null}
        totalActivities={2}
        sequenceTitle={null}
        onNavigate={go}
      />
    );
  }

  it('A -> B -> A reopens A on its first page, with the narration of that page', () => {
    const moves = vi.fn();
    render(<Booklet onNavigate={moves} />);
    press('Siguiente');
    press('Siguiente');
    expect(title()).toBe('Página p3');
    press('Siguiente');
    expect(title()).toBe('Página b1');
    press('Anterior');
    expect(moves.mock.calls).toEqual([['dos'], ['tres']]);
    expect(title()).toBe('Página p1');
    press('Reproducir audio');
    expect(FakeAudio.created.map((clip) => clip.src)).toEqual(['/t1.mp3']);
    expect(article().audio.currentSource).toBe('/t1.mp3');
    // Its progress stays where the page turns left it.
    expect(entry()).toMatchObject({ currentPage: 2, completed: true });
  });

  it('an activity without pages shows no page but still leads on', () => {
    const { onNavigate } = view({ activity: activity('vacia', []), nextActivitySlug: 'despues' });
    expect(screen.queryByRole('article')).toBeNull();
    expect(button('Reproducir audio')).toBeDisabled();
    press('Siguiente');
    expect(onNavigate).toHaveBeenCalledWith('despues');
  });
});

describe('page narration', () => {
  it('plays title, instruction and the rest, publishing each clip, and returns to play at the end', async () => {
    fasciculosAccessibilityStore.setState({ audioSpeed: 0.75 });
    view();
    press('Reproducir audio');
    expect(button('Pausar audio')).toBeInTheDocument();
    expect(isNarrationPlaying()).toBe(true);
    const [t, ...rest] = FakeAudio.created;
    expect(rest).toEqual([]);
    expect(t.playbackRate).toBe(0.75);
    expect(article().pageAudio).toBe(asAudio(t));
    expect(article().audio).toEqual({ titleAudio: asAudio(t), instructionAudio: null, currentSource: '/t1.mp3', currentSourceAudio: asAudio(t) });

    await act(async () => { t.finish(); await flush(); });
    const i = FakeAudio.created[1];
    expect(article().pageAudio).toBeNull();
    expect(article().audio).toMatchObject({ instructionAudio: asAudio(i), currentSource: '/i1.mp3' });

    await act(async () => { i.finish(); await flush(); });
    await act(async () => { FakeAudio.created[2].finish(); await flush(); });
    expect(button('Reproducir audio')).toBeInTheDocument();
    expect(article().audio).toEqual({ titleAudio: null, instructionAudio: null, currentSource: null, currentSourceAudio: null });
    expect(isNarrationPlaying()).toBe(false);
  });

  it('pausing during the second clip and playing again starts from the first clip', async () => {
    view();
    press('Reproducir audio');
    await act(async () => { FakeAudio.created[0].finish(); await flush(); });
    press('Pausar audio');
    expect(FakeAudio.created[1].paused).toBe(true);
    expect(isNarrationPlaying()).toBe(false);
    press('Reproducir audio');
    expect(FakeAudio.created[2].src).toBe('/t1.mp3');
  });

  it('turning the page silences the narration at once and leaves the footer on play', async () => {
    view();
    press('Reproducir audio');
    const clip = FakeAudio.created[0];
    press('Siguiente');
    expect(clip.paused).toBe(true);
    expect(button('Reproducir audio')).toBeInTheDocument();
    expect(article().audio.titleAudio).toBeNull();
    expect(isNarrationPlaying()).toBe(false);
    // The old chain stays silent even if its clip reports an end.
    await act(async () => { clip.finish(); await flush(); });
    expect(FakeAudio.created).toHaveLength(1);
  });

  it('leaving the page silences it', () => {
    const { unmount } = view();
    press('Reproducir audio');
    unmount();
    expect(FakeAudio.created[0].paused).toBe(true);
    expect(isNarrationPlaying()).toBe(false);
  });

  it('a speed change reaches the playing clip at once and is stored', () => {
    view();
    press('Reproducir audio');
    press('Velocidad 1x, pulsa para cambiar');
    expect(fasciculosAccessibilityStore.getState().audioSpeed).toBe(1.5);
    expect(FakeAudio.created[0].playbackRate).toBe(1.5);
  });

  it('a page without narration disables the footer', () => {
    view();
    press('Siguiente');
    press('Siguiente');
    expect(button('Reproducir audio')).toBeDisabled();
  });
});

describe('what the page passes on', () => {
  it('an evaluation header on the first page styles every page; on a later page it changes nothing', () => {
    const styled = activity('ev', [page('a', { content: [{ type: 'evaluation-header', text: 'Evaluación' }] }), page('b')]);
    view({ activity: styled });
    expect(screen.getByRole('banner')).toHaveAttribute('data-subtitle', 'Evaluación');
    press('Siguiente');
    expect(article().isEvaluation).toBe(true);

    const late = activity('late', [page('a'), page('b', { content: [{ type: 'evaluation-header', text: 'Tarde' }] })]);
    view({ activity: late });
    expect(screen.getAllByRole('banner')[1]).toHaveAttribute('data-subtitle', 'null');
  });

  it('the rainbow title follows the page, else the first activity', () => {
    view({ activity: { ...THREE, number: 1 } });
    expect(article().rainbowTitle).toBe(true);
  });

  it('an evaluation activity shows the quiz without page buttons, clips panel or footer', () => {
    const quiz = activity('eval', [page('q', { videoLSE: [{ label: 'x', poster: 'p' }] })], { type: 'evaluacion' });
    view({ activity: quiz });
    expect(screen.getByText('quiz eval')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Siguiente' })).toBeNull();
    expect(screen.queryByRole('contentinfo')).toBeNull();
    expect(screen.queryByTestId('lse')).toBeNull();
  });

  it('the clips panel follows the page, empty on a page without clips, with room kept beside the content', () => {
    fasciculosAccessibilityStore.setState({ signLanguage: true });
    const signed = activity('lse', [page('s1', { videoLSE: [{ label: 'a', poster: 'p' }] }), page('s2')]);
    view({ activity: signed });
    expect(screen.getByTestId('lse')).toHaveAttribute('data-key', 'lse-s1');
    press('Siguiente');
    expect(screen.getByTestId('lse')).toHaveAttribute('data-key', 'lse-s2');
    expect(screen.getByTestId('lse')).toHaveAttribute('data-clips', '0');
    expect(screen.getByRole('main')).toHaveClass('lg:pr-[26rem]');
  });

  it.each([
    ['an activity with clips on one of its pages', 'true', activity('lse', [page('s1'), page('s2', { videoLSE: [{ label: 'a', poster: 'p' }] })])],
    ['an activity without clips', 'false', THREE],
  ])('the accessibility dialog of %s offers the sign-language choices: %s', (_name, signs, shown) => {
    view({ activity: shown });
    press('Configuración de accesibilidad');
    expect(screen.getByRole('dialog')).toHaveAttribute('data-signs', signs);
  });

  it('menu and dialog open and close on their own', () => {
    view();
    press('Índice de páginas');
    expect(screen.getByRole('navigation', { name: 'menu' })).toHaveTextContent('tres');
    press('Configuración de accesibilidad');
    expect(screen.getByRole('dialog')).toBeInTheDocument();
    press('cerrar menú');
    expect(screen.queryByRole('navigation', { name: 'menu' })).toBeNull();
    expect(screen.getByRole('dialog')).toBeInTheDocument();
    press('Cerrar');
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('the accessibility toggle pressed while the dialog slides out opens a fresh one; pressed while it is open it closes it', () => {
    view();
    press('Configuración de accesibilidad');
    const first = screen.getByRole('dialog').getAttribute('data-mount');
    press('empezar a cerrar');
    press('Configuración de accesibilidad');
    expect(screen.getByRole('dialog').getAttribute('data-mount')).not.toBe(first);
    expect(screen.getByRole('button', { name: 'Configuración de accesibilidad' })).toHaveAttribute('aria-pressed', 'true');
    press('Configuración de accesibilidad');
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});

describe('look', () => {
  const root = (container: HTMLElement) => container.firstElementChild as HTMLElement;

  it('takes the sequence colour and its circles under the normal contrast', () => {
    const { container } = view();
    expect(root(container).style.getPropertyValue('--color-primary')).toBe('#2f7d38');
    expect(root(container)).toHaveAttribute('data-contrast', 'normal');
    expect(container.querySelectorAll('[aria-hidden="true"] > div')).toHaveLength(4);
  });

  // The reading-mode paper tint belongs to the normal theme; the others keep their background.
  it.each([true, false])('another contrast drops the colour; reading mode %s keeps the theme background', (readingMode) => {
    const background = 'var(--color-background)';
    fasciculosAccessibilityStore.setState({ contrastTheme: 'oscuro', readingMode, scaleImages: true, fontFamily: 'andika' });
    const { container } = view();
    const element = root(container);
    expect(element.style.getPropertyValue('--color-primary')).toBe('');
    expect(element.style.backgroundColor).toBe(background);
    expect(element).toHaveAttribute('data-scale-images', 'true');
    expect(element).toHaveAttribute('data-font', 'andika');
    expect(screen.getByRole('main').style.fontFamily).toBe('var(--font-andika, sans-serif), sans-serif');
    expect(container.querySelectorAll('[aria-hidden="true"] > div')).toHaveLength(0);
  });

  it('reading mode tints the normal page without a sequence colour with paper', () => {
    fasciculosAccessibilityStore.setState({ contrastTheme: 'normal', readingMode: true });
    const { container } = view({ sequenceColor: undefined });
    expect(root(container).style.backgroundColor).toBe('var(--color-blk-paper)');
  });

  it('sets the font size on the content and scales it by the zoom', () => {
    fasciculosAccessibilityStore.setState({ fontSize: 22, zoom: 120 });
    view();
    const main = screen.getByRole('main');
    expect(main.style.fontSize).toBe('22px');
    const content = main.firstElementChild as HTMLElement;
    expect(content.style.transform).toBe('scale(1.2)');
    expect(content.style.transformOrigin).toBe('top left');
  });
});


describe('the zoomed content', () => {
  it.each([
    { zoom: 100, drawn: 900, margin: undefined, scaled: false },
    // Enlarged, the end room follows what the scale adds below the page's own height.
    { zoom: 150, drawn: 900, margin: 300, scaled: true },
    { zoom: 150, drawn: undefined, margin: undefined, scaled: true },
    // Shrunk, the page's own height already ends below what is drawn.
    { zoom: 75, drawn: 900, margin: undefined, scaled: true },
  ])('zoom $zoom with $drawn px drawn: $margin px below', ({ zoom, drawn, margin, scaled }) => {
    const style = zoomStyle(zoom, drawn);
    expect(style?.marginBottom).toBe(margin);
    expect(style?.transform !== undefined).toBe(scaled);
  });
});
