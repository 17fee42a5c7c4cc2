// One booklet activity page by page: header, menu, the current page (or the
// quiz), the page buttons, sign-language clips, narration footer and the
// accessibility dialog. It owns the page index and the page narration.
import { BOOKLET_DISABLED } from '../../shared/disabled-look';
import { lockedButton } from '../../shared/focus/locked';
import clsx from 'clsx';
import { useEffect, useLayoutEffect, useMemo, useRef, useState, type CSSProperties } from 'react';
import { Icon } from '../../assets/icons/icon';
import { ContentScale } from '../../blocks/shared/content-scale';
import { fasciculosAccessibilityStore } from '../../data/accessibility-store';
import type { FasciculoActivity, FasciculoSequence } from '../../data/document-types';
import { completes } from '../../data/progress';
import { followLitWord } from '../../shared/focus/lit-word-in-view';
import { keepFocusInView } from '../../shared/focus/reveal-focus';
import { placeReaderAt } from '../../shared/focus/screen-reader-place';
import { PageLookContext, type PageLook } from '../../shared/page-look';
import { forgetPlace, keepPlace, pageAfterCrash } from '../../shared/routing/reload-mark';
import { useElementSize } from '../../shared/widgets/use-element-size';
import { AccessibilityPanel } from '../accessibility/accessibility-panel';
import { FASCICULO_ROUTES } from '../progress/routes';
import { ActivityHeader } from '../chrome/activity-header';
import { ActivityMenu } from '../chrome/activity-menu';
import { EvaluationQuiz } from '../evaluation/evaluation-quiz';
import { ActivityAudioFooter } from '../page/activity-audio-footer';
import { recordActivityPage } from '../progress/progress-store';
import { SignLanguageClipsPanel } from '../sign-language/sign-language-clips-panel';
import {
  evaluationSubtitle as findEvaluationSubtitle,
  fontFamilyCss,
  hasSignLanguage as findSignLanguage,
  narrationList,
  nextTurn,
  previousTurn,
  readingStyle,
  sequenceTheme,
  signLanguagePageKey,
  finishedActivityWords,
  type PageTurn,
} from './page-rules';
import { announce } from '../../shared/announce/announce';
import { turnedPageWords } from '../../shared/announce/turned-page';
import { PageSlots } from './page-slots';
import { usePageNarration } from './use-page-narration';

export interface ActivityPageViewProps {
  fasciculoSlug: string;
  activity: FasciculoActivity;
  allActivities: FasciculoActivity[];
  sequences: FasciculoSequence[];
  prevActivitySlug: string | null;
  nextActivitySlug: string | null;
  totalActivities: number;
  sequenceColor?: string;
  sequenceTitle: string | null;
  onNavigate: (activitySlug: string) => void;
}

// The lit word of the page on show (pages drawn ahead are hidden): every
// read-along paints it on the spoken colour.
const LIT_WORD = '.bg-blk-spoken:not([hidden] *)';
const PAGE_BUTTON =
  'fixed bottom-20 z-20 flex h-9 w-9 items-center justify-center rounded-full bg-surface/90 text-primary shadow-md ' +
  BOOKLET_DISABLED + ' sm:top-1/2 sm:bottom-auto sm:h-11 sm:w-11 sm:-translate-y-1/2 sm:bg-surface';

// Room below the page for the audio bar and, when one is shown, the floating
// button, which the page keeps clear of (activity-page.css); the keyboard
// scrolls a control out of it too.
const END_ROOM = 'clear-of-floating pb-[max(7rem,var(--floating-room,0rem))] scroll-pb-[max(7rem,var(--floating-room,0rem))]';
const END_ROOM_WIDE = 'lg:pb-[max(7rem,var(--floating-room,0rem))] lg:scroll-pb-[max(7rem,var(--floating-room,0rem))]';

/** Room for the side clip panel, by whether it is expanded (the panel keeps its clip within it). */
function contentPadding(sidePanel: boolean, expanded: boolean): string {
  if (!sidePanel) return END_ROOM;
  return expanded
    ? `pb-[30rem] scroll-pb-[30rem] ${END_ROOM_WIDE} lg:pr-[34rem]`
    : `pb-[24rem] scroll-pb-[24rem] ${END_ROOM_WIDE} lg:pr-[26rem]`;
}

// Faint by their colour, not by opacity: each opacity is a layer of its own,
// painted apart from the page, and the look is the same.
function ThemeCircles() {
  const circle = 'pointer-events-none fixed rounded-full';
  return (
    <div aria-hidden="true">
      <div className={clsx(circle, '-top-20 -left-20 h-64 w-64 bg-white/15')} />
      <div className={clsx(circle, '-right-16 -bottom-16 h-48 w-48 bg-white/10')} />
      <div className={clsx(circle, 'top-40 right-20 h-24 w-24 bg-white/10')} />
      <div className={clsx(circle, 'bottom-40 left-10 h-32 w-32 bg-white/8')} />
    </div>
  );
}

/**
 * The content scaled by the zoom from its top left corner, laid out at the
 * width that the scale brings back to the page's: scaled from the centre, a
 * zoom past 100 put both sides out of reach (nothing scrolls to the left).
 * The content's breakpoints follow that width, not the window's (the
 * "zoomed" container of styles/zoom.css): at 150 % a 1024 px window lays
 * the blocks out in under 600 px, where their wide layouts do not fit.
 */
export function zoomStyle(zoom: number, drawnHeight?: number): CSSProperties | undefined {
  if (zoom === 100) return undefined;
  const scale = zoom / 100;
  return {
    width: `calc(100% / ${scale})`,
    transform: `scale(${scale})`,
    transformOrigin: 'top left',
    containerType: 'inline-size',
    containerName: 'zoomed',
    // The area's end room comes after the page's own height, which the scale
    // does not grow: enlarged, the page would end under the audio bar and the
    // buttons pinned over its corner, out of any scroll's reach.
    ...(scale > 1 && drawnHeight ? { marginBottom: drawnHeight - drawnHeight / scale } : {}),
  };
}

export function ActivityPageView({
  fasciculoSlug,
  activity,
  allActivities,
  sequences,
  prevActivitySlug,
  nextActivitySlug,
  totalActivities,
  sequenceColor,
  sequenceTitle,
  onNavigate,
}: ActivityPageViewProps) {
  const audioSpeed = fasciculosAccessibilityStore((s) => s.audioSpeed);
  const setAudioSpeed = fasciculosAccessibilityStore((s) => s.setAudioSpeed);
  const fontSize = fasciculosAccessibilityStore((s) => s.fontSize);
  const letterSpacing = fasciculosAccessibilityStore((s) => s.letterSpacing);
  const wordSpacing = fasciculosAccessibilityStore((s) => s.wordSpacing);
  const lineHeight = fasciculosAccessibilityStore((s) => s.lineHeight);
  const zoom = fasciculosAccessibilityStore((s) => s.zoom);
  const fontFamily = fasciculosAccessibilityStore((s) => s.fontFamily);
  const contrastTheme = fasciculosAccessibilityStore((s) => s.contrastTheme);
  const readingMode = fasciculosAccessibilityStore((s) => s.readingMode);
  const scaleImages = fasciculosAccessibilityStore((s) => s.scaleImages);
  const signLanguage = fasciculosAccessibilityStore((s) => s.signLanguage);
  const signLanguageMode = fasciculosAccessibilityStore((s) => s.signLanguageMode);
  const signLanguageExpanded = fasciculosAccessibilityStore((s) => s.signLanguageExpanded);

  // The index belongs to one activity: another activity, or a return to one
  // already seen, starts on its first page. Loaded again after the page died,
  // the activity comes back on the page it showed.
  const screen = FASCICULO_ROUTES.activity(fasciculoSlug, activity.slug);
  const [position, setPosition] = useState(() => ({
    slug: activity.slug,
    index: pageAfterCrash(screen, activity.pages?.length ?? 0) ?? 0,
  }));
  if (position.slug !== activity.slug) setPosition({ slug: activity.slug, index: 0 });
  const pageIndex = position.slug === activity.slug ? position.index : 0;
  useEffect(() => {
    keepPlace(screen, pageIndex);
    return () => forgetPlace(screen);
  }, [screen, pageIndex]);
  const [menuOpen, setMenuOpen] = useState(false);
  const [accessibilityOpen, setAccessibilityOpen] = useState(false);
  // Every opening is a panel of its own, so a press on the toggle while the
  // panel slides out opens a fresh one instead of removing it for good.
  const [accessibilityOpening, setAccessibilityOpening] = useState(0);
  const accessibilityClosing = useRef(false);
  // Whether it is open now: a press that lands as the slide-out ends, before the page draws
  // again, would find the last drawing's "open" and close a panel that is already gone.
  const accessibilityShown = useRef(false);
  const toggleAccessibility = () => {
    if (accessibilityShown.current && !accessibilityClosing.current) {
      accessibilityShown.current = false;
      setAccessibilityOpen(false);
      return;
    }
    accessibilityClosing.current = false;
    accessibilityShown.current = true;
    setAccessibilityOpening((n) => n + 1);
    setAccessibilityOpen(true);
  };
  const closeAccessibility = () => {
    accessibilityClosing.current = false;
    accessibilityShown.current = false;
    setAccessibilityOpen(false);
  };

  const pages = activity.pages ?? [];
  const pageCount = pages.length;
  const page = pages[pageIndex];
  const narration = narrationList(page);
  const subtitle = findEvaluationSubtitle(activity);
  const withSignLanguage = findSignLanguage(activity);
  const isQuiz = activity.type === 'evaluacion';

  const { playing, audio, toggle } = usePageNarration(`${activity.slug}\n${pageIndex}`, audioSpeed);

  const contentArea = useRef<HTMLElement>(null);
  const [observeZoomed, zoomedSize] = useElementSize<HTMLDivElement>();
  useEffect(() => (contentArea.current ? keepFocusInView(contentArea.current) : undefined), []);
  // Whatever reads, the page's narration or a block's own speaker button, the
  // word it lights stays in sight.
  useEffect(() => (contentArea.current ? followLitWord(contentArea.current, LIT_WORD) : undefined), []);

  // Page turns record the pages they show; the first page of a one-page
  // activity is shown by opening it, and it is also its last.
  const slug = activity.slug;
  useEffect(() => {
    if (!isQuiz && completes({ page: 0, pageCount })) recordActivityPage(fasciculoSlug, slug, 0, pageCount);
  }, [fasciculoSlug, slug, pageCount, isQuiz]);

  // A turn leaves the focus on its button, so that the next press turns again, and puts the
  // screen reader's place at the new page's top (its heading, a cover's included), so that
  // "read everything" reads the new page; from the button it read nothing.
  const turned = useRef(false);
  useLayoutEffect(() => {
    if (!turned.current) return;
    turned.current = false;
    const shown = contentArea.current?.querySelector<HTMLElement>('article:not([hidden] *)');
    const top = shown?.querySelector<HTMLElement>('h1') ?? shown;
    if (top) placeReaderAt(top);
  }, [pageIndex]);

  const turn = (target: PageTurn) => {
    if (!target) return;
    if (target.kind === 'activity') {
      // Said before the next activity's title, which its screen says as it opens.
      if (target === next) announce(finishedActivityWords(activity.title));
      onNavigate(target.slug);
      return;
    }
    recordActivityPage(fasciculoSlug, activity.slug, target.index, pageCount);
    setPosition({ slug: activity.slug, index: target.index });
    turned.current = true;
    // The focus stays on the button that turned: the new page is said.
    announce(turnedPageWords(target.index, pageCount, pages[target.index]?.title));
  };
  const previous = previousTurn(pageIndex, prevActivitySlug);
  const next = nextTurn(pageIndex, pageCount, nextActivitySlug);

  const theme = sequenceTheme(sequenceColor, contrastTheme);
  // The reading-mode paper tint is the normal theme's; other themes keep their own background.
  const paper = readingMode && contrastTheme === 'normal';
  const rootStyle: CSSProperties = theme ?? { backgroundColor: paper ? 'var(--color-blk-paper)' : 'var(--color-background)' };
  const sidePanel = withSignLanguage && signLanguage && signLanguageMode === 'side';
  // The content area's look, also handed to the overlays its blocks open over the whole window.
  const look = useMemo<PageLook>(() => {
    const reading = readingStyle({ fontSize, letterSpacing, wordSpacing, lineHeight });
    return {
      contrast: contrastTheme,
      attributes: reading.attributes,
      className: 'reading-root',
      style: { ...reading.style, fontFamily: fontFamilyCss(fontFamily) } as CSSProperties,
    };
  }, [fontSize, letterSpacing, wordSpacing, lineHeight, fontFamily, contrastTheme]);

  return (
    <div
      className="activity-page relative flex h-screen flex-col overflow-hidden"
      data-contrast={contrastTheme}
      data-font={fontFamily}
      data-scale-images={scaleImages ? 'true' : undefined}
      style={rootStyle}
    >
      {theme && <ThemeCircles />}
      <ActivityHeader
        fasciculoSlug={fasciculoSlug}
        activity={activity}
        sequenceTitle={sequenceTitle}
        sequenceColor={sequenceColor}
        evaluationSubtitle={subtitle}
        isMenuOpen={menuOpen}
        isAccessibilityOpen={accessibilityOpen}
        onMenuToggle={() => setMenuOpen((open) => !open)}
        onAccessibilityToggle={toggleAccessibility}
      />
      {menuOpen && (
        <ActivityMenu
          fasciculoSlug={fasciculoSlug}
          activities={allActivities}
          sequences={sequences}
          currentActivitySlug={activity.slug}
          onClose={() => setMenuOpen(false)}
        />
      )}
      {/* Its top keeps a little room: a lit word or a control scrolled up to it stands clear of the top bar. */}
      <main
        ref={contentArea}
        className={clsx(
          'reading-root relative flex-1 overflow-y-auto scroll-pt-4 px-4 pt-8 transition-[padding] duration-300 sm:px-16',
          contentPadding(sidePanel, signLanguageExpanded),
        )}
        {...look.attributes}
        style={look.style}
      >
        <div ref={observeZoomed} style={zoomStyle(zoom, zoomedSize?.height)} data-zoomed={zoom !== 100 || undefined}>
          <ContentScale.Provider value={zoom / 100}>
            <PageLookContext.Provider value={look}>
              {isQuiz ? (
                <EvaluationQuiz fasciculoSlug={fasciculoSlug} activity={activity} />
              ) : (
                <PageSlots
                  activity={activity}
                  pageIndex={pageIndex}
                  audio={audio}
                  sequenceColor={sequenceColor}
                  isEvaluation={Boolean(subtitle)}
                />
              )}
            </PageLookContext.Provider>
          </ContentScale.Provider>
        </div>
      </main>
      {!isQuiz && (
        <>
          {/* The page's own controls sit in landmarks, so a screen reader finds them. Each
              button holds its words as text too: a landmark with no text of its own made
              WebKit look for its sentence past its end, and a screen reader reading the page
              through crashed it. */}
          <nav aria-label="Páginas de la actividad">
            <button
              type="button"
              aria-label="Anterior"
              {...lockedButton(previous === null, () => turn(previous))}
              className={clsx(PAGE_BUTTON, 'left-2 sm:left-4')}
            >
              <Icon name="chevron_left" size={20} />
              <span className="sr-only">Anterior</span>
            </button>
            <button
              type="button"
              aria-label="Siguiente"
              {...lockedButton(next === null, () => turn(next))}
              className={clsx(PAGE_BUTTON, 'right-2 sm:right-4')}
            >
              <Icon name="chevron_right" size={20} />
              <span className="sr-only">Siguiente</span>
            </button>
          </nav>
          {withSignLanguage && (
            <section aria-label="Lengua de señas">
              <PageLookContext.Provider value={look}>
                <SignLanguageClipsPanel
                  clips={page?.videoLSE ?? []}
                  pageKey={signLanguagePageKey(activity.slug, page, pageIndex)}
                />
              </PageLookContext.Provider>
            </section>
          )}
          <ActivityAudioFooter
            activityNumber={activity.number}
            totalActivities={totalActivities}
            isPlaying={playing}
            audioSpeed={audioSpeed}
            hasAudio={narration.length > 0}
            onPlayPause={() => toggle(narration)}
            onSpeedChange={setAudioSpeed}
            onSeekBack={() => {}}
            onSeekForward={() => {}}
          />
        </>
      )}
      {/* With clips the panel offers where they stand: only there can they be made to float and move. */}
      {accessibilityOpen && (
        <AccessibilityPanel
          key={accessibilityOpening}
          onClose={closeAccessibility}
          onClosing={() => {
            accessibilityClosing.current = true;
          }}
          hasSignLanguage={withSignLanguage && !isQuiz}
        />
      )}
    </div>
  );
}
