
import { BOOK_DISABLED } from '../../shared/disabled-look';
import { lockedButton } from '../../shared/focus/locked';
import { useCallback, useEffect, useRef, useState, type CSSProperties } from 'react';
import { Icon } from '../../assets/icons/icon';
import type { BookPage } from '../../data/document-types';
import { DescriptiveAudioButton, PageImage } from '../page-media';
import { PageSignLanguageVideo } from '../sign-language/page-sign-language-video';
import { signVideoHome } from '../sign-language/video-logic';
import { BOOK_STRINGS } from '../strings';
import { CreditsOverlay } from '../text/credits-overlay';
import { PageTextBlocks } from '../text/page-text-blocks';
import { PAGE_HEIGHT, PAGE_WIDTH, VIEWER_PADDING, controlStripHeight, fitPage, pageLayerSize, pageOverflows, revealScroll } from './page-fit';
import { useElementSize } from '../../shared/widgets/use-element-size';

const T = BOOK_STRINGS.bookReader;

// The one book whose second page shows its spoken credits.
const CREDITS_BOOK = 'la-yuca';
const CREDITS_PAGE_ID = 2;

export interface BookPageViewerProps {
  pages: BookPage[];
  currentPage: number;
  onChangePage: (index: number) => void;
  textSize?: number;
  imageScale?: number;
  readerScale?: number;
  currentAudioTime?: number;
  activeSegmentId?: string | number | null;
  textBackgroundOpacity?: number;
  fontFamily?: string;
  bookSlug?: string;
  videoLSEOn?: boolean;
  onToggleVideoLSE?: () => void;
  /** Next on the last page; without it the arrow is disabled there. */
  onNextOutOfBounds?: () => void;
}

/**
 * Scrolls a zoomed page's area so that the page's text is in view: all of
 * it when it fits, else its start. A page whose text is in view stays put.
 */
function revealPageText(area: HTMLElement): void {
  const blocks = [...area.querySelectorAll('.book-text-block')].map((b) => b.getBoundingClientRect()).filter((r) => r.width > 0);
  if (blocks.length === 0) return;
  const view = area.getBoundingClientRect();
  const span = (start: number, end: number, from: number, scroll: number) => [start - from + scroll, end - from + scroll] as const;
  const [left, right] = span(Math.min(...blocks.map((r) => r.left)), Math.max(...blocks.map((r) => r.right)), view.left + area.clientLeft, area.scrollLeft);
  const [top, bottom] = span(Math.min(...blocks.map((r) => r.top)), Math.max(...blocks.map((r) => r.bottom)), view.top + area.clientTop, area.scrollTop);
  area.scrollLeft = revealScroll(left, right, area.scrollLeft, area.clientWidth);
  area.scrollTop = revealScroll(top, bottom, area.scrollTop, area.clientHeight);
}

// Width a scrolling area's scrollbar may take.
const SCROLLBAR_ROOM = 16;

const ARROW = 'book-page-arrow flex min-h-11 min-w-11 shrink-0 items-center justify-center self-center rounded-full';
const arrowLook = (disabled: boolean) => `${ARROW} ${disabled ? BOOK_DISABLED : 'contrast-text'}`;

/** One page fitted between the side arrows: picture and text scaled together, page buttons under it. */
export function BookPageViewer({
  pages,
  currentPage,
  onChangePage,
  textSize = 18,
  imageScale = 1,
  readerScale = 0.8,
  currentAudioTime = 0,
  activeSegmentId = null,
  textBackgroundOpacity = 0,
  fontFamily = 'montserrat',
  bookSlug,
  videoLSEOn = false,
  onToggleVideoLSE,
  onNextOutOfBounds,
}: BookPageViewerProps) {
  const [measureArea, area] = useElementSize<HTMLDivElement>();
  const areaNode = useRef<HTMLDivElement | null>(null);
  const areaRef = useCallback(
    (element: HTMLDivElement | null) => {
      areaNode.current = element;
      measureArea(element);
    },
    [measureArea],
  );
  // The picture's last report, tied to the page it was made for, so a new
  // page's text waits for its own picture.
  const [picture, setPicture] = useState<{ page: number; ready: boolean }>({ page: -1, ready: false });

  const page = pages[currentPage];
  const imageReady = !!page && picture.page === currentPage && picture.ready;
  const scale = page ? fitPage(area, controlStripHeight(page), readerScale, imageScale).scale : 1;
  // A page opened, or zoomed, larger than its area shows its text, wherever
  // on the page it stands; after the frame in which the blocks found their places.
  useEffect(() => {
    const element = areaNode.current;
    if (!imageReady || !element) return undefined;
    const frame = requestAnimationFrame(() => revealPageText(element));
    return () => cancelAnimationFrame(frame);
  }, [imageReady, currentPage, scale, textSize, fontFamily]);

  if (!page) {
    return (
      <div className="contrast-bg flex h-full w-full items-center justify-center">
        <p className="text-lg text-gray-500">{T.pageNotFound}</p>
      </div>
    );
  }

  const strip = controlStripHeight(page);
  const fit = fitPage(area, strip, readerScale, imageScale);
  const layer = pageLayerSize(imageScale);
  // A page larger than its area scrolls: the area then takes the keyboard
  // focus, so the arrow keys move it (the text may lie outside the view).
  const scrollable = pageOverflows(area, fit)
    ? { tabIndex: 0, role: 'region', 'aria-label': T.pageAlt(currentPage + 1) }
    : {};
  // What of a page zoomed wider than its area the area shows at once (its
  // padding and a scrollbar off), in the page layer's units.
  const shownWidth = area ? area.width - VIEWER_PADDING - SCROLLBAR_ROOM : Infinity;
  const visibleWidth = fit.boxWidth > shownWidth ? shownWidth / fit.scale : undefined;
  const hasVideo = page.videoSegments.length > 0;
  const isLast = currentPage >= pages.length - 1;

  const goNext = () => {
    if (!isLast) onChangePage(currentPage + 1);
    else onNextOutOfBounds?.();
  };

  return (
    // Room above and below a page that scrolls for its focus ring, which the
    // header and the narration bar would otherwise paint over.
    <div className="book-page-viewer contrast-bg flex h-full w-full min-h-0 items-stretch gap-1 px-1.5 py-[5px]">
      <button
        type="button"
        className={arrowLook(currentPage <= 0)}
        aria-label={T.arrowPrev}
        {...lockedButton(currentPage <= 0, () => onChangePage(currentPage - 1))}
      >
        <Icon name="chevron_left" size={32} className="h-8 w-8 lg:h-10 lg:w-10" />
      </button>

      <div ref={areaRef} className="book-page-area relative h-full min-h-0 min-w-0 flex-1 overflow-auto" {...scrollable}>
        {/* Centres a page smaller than the area; a larger one grows the stage, so
            the area scrolls both ways without cutting its top or left. */}
        <div className="book-page-stage box-border flex min-h-full w-max min-w-full p-4">
          <div
            className="book-page-box relative m-auto shrink-0"
            data-testid="book-page-box"
            style={{ width: fit.boxWidth, height: fit.boxHeight, '--ctl-strip': `${strip}px` } as CSSProperties}
          >
            <div
              className="book-page-layer absolute top-0 left-0 origin-top-left"
              style={{ width: layer.width, height: layer.height, transform: `scale(${fit.scale})` }}
            >
              <PageImage
                key={currentPage}
                src={page.imageUrl}
                alt={T.pageAlt(currentPage + 1)}
                width={PAGE_WIDTH}
                height={PAGE_HEIGHT}
                className="h-full w-full object-contain"
                style={{ filter: 'saturate(var(--book-image-saturation, 1.15))' }}
                onLoadStateChange={(loaded, failed) => {
                  const ready = loaded && !failed;
                  setPicture((old) => (old.page === currentPage && old.ready === ready ? old : { page: currentPage, ready }));
                }}
              />
              {imageReady && (
                <PageTextBlocks
                  textBlocks={page.textBlocks}
                  currentAudioTime={currentAudioTime}
                  activeSegmentId={activeSegmentId}
                  textSize={textSize}
                  fontFamily={fontFamily}
                  textBackgroundOpacity={textBackgroundOpacity}
                  visibleWidth={visibleWidth}
                />
              )}
              {imageReady && bookSlug === CREDITS_BOOK && page.id === CREDITS_PAGE_ID && (
                <CreditsOverlay currentAudioTime={currentAudioTime} />
              )}
            </div>

            {imageReady && hasVideo && (
              <>
                <DescriptiveAudioButton
                  audioUrl={page.descriptiveAudioUrl}
                  currentPage={currentPage}
                  className="absolute right-16 bottom-3 z-20"
                />
                <PageSignLanguageVideo
                  videoSegments={page.videoSegments}
                  currentPage={currentPage}
                  pageId={page.id}
                  videoLSEOn={videoLSEOn}
                  onToggleVideoLSE={onToggleVideoLSE}
                  home={signVideoHome(page.textBlocks)}
                />
              </>
            )}
            {imageReady && !hasVideo && page.descriptiveAudioUrl && (
              <DescriptiveAudioButton
                audioUrl={page.descriptiveAudioUrl}
                currentPage={currentPage}
                className="absolute right-3 bottom-3 z-20"
              />
            )}
          </div>
        </div>
      </div>

      <button
        type="button"
        className={arrowLook(isLast && !onNextOutOfBounds)}
        aria-label={T.arrowNext}
        {...lockedButton(isLast && !onNextOutOfBounds, goNext)}
      >
        <Icon name="chevron_right" size={32} className="h-8 w-8 lg:h-10 lg:w-10" />
      </button>
    </div>
  );
}
