// A book's glossary as one table: each term can be heard, with its word and
// then its definition lighting up as they are spoken, and its sign-language
// video opened under its row. The arrows lead to the book's neighbouring places.
import { BOOK_DISABLED } from '../../shared/disabled-look';
import { lockedButton } from '../../shared/focus/locked';
import { Fragment, useEffect, useLayoutEffect, useRef, useState, type CSSProperties } from 'react';
import { Icon } from '../../assets/icons/icon';
import type { GlossaryTerm } from '../../data/document-types';
import { SignLanguageIcon } from '../../shared/icons/reader-icons';
import { startMedia } from '../../shared/audio/start-media';
import { BOOK_STRINGS } from '../strings';
import { TRANSPARENT_GIF } from '../text/constants';
import { GlossaryHighlight } from './glossary-highlight';
import {
  GLOSSARY_COLUMNS,
  GLOSSARY_TEXTS,
  activeWordIndex,
  arrowsEnabled,
  clipScrollTop,
  definitionPieces,
  glossaryFontSizes,
} from './glossary-logic';

type TermId = GlossaryTerm['id'];

export interface GlossaryTableProps {
  glossary: { title: string; terms: GlossaryTerm[] };
  textSize?: number;
  currentPage?: number;
  totalPages?: number;
  onChangePage?: (index: number) => void;
}

const ARROW =
  `absolute top-1/2 z-10 -translate-y-1/2 rounded-full p-2 ${BOOK_DISABLED}`;
const CHEVRON = 'h-9 w-9 lg:h-11 lg:w-11';

export function GlossaryTable({
  glossary,
  textSize = 40,
  currentPage = 0,
  totalPages = 1,
  onChangePage,
}: GlossaryTableProps) {
  const [playingId, setPlayingId] = useState<TermId | null>(null);
  const [videoId, setVideoId] = useState<TermId | null>(null);
  const [audioTime, setAudioTime] = useState(0);
  const audios = useRef(new Map<TermId, HTMLAudioElement>());
  // Only the latest press may mark its term as playing once its start settles.
  const lastPress = useRef(0);
  const scroller = useRef<HTMLDivElement>(null);
  const openRow = useRef<HTMLDivElement>(null);
  const clipRow = useRef<HTMLDivElement>(null);

  // A clip opens under its row, which may stand near the window's foot: the
  // table scrolls it wholly into view, with its term's row when both fit.
  useLayoutEffect(() => {
    const view = scroller.current;
    const term = openRow.current;
    const clip = clipRow.current;
    if (videoId === null || !view || !term || !clip) return;
    const origin = view.getBoundingClientRect().top - view.scrollTop;
    const extent = (box: HTMLElement) => {
      const rect = box.getBoundingClientRect();
      return { top: rect.top - origin, bottom: rect.bottom - origin };
    };
    const top = clipScrollTop(view.scrollTop, view.clientHeight, extent(term), extent(clip));
    if (top !== view.scrollTop) view.scrollTop = top;
  }, [videoId]);

  useEffect(() => {
    const elements = audios.current;
    return () => {
      for (const element of elements.values()) element.pause();
    };
  }, []);

  const sizes = glossaryFontSizes(textSize);
  const arrows = arrowsEnabled(currentPage, totalPages, onChangePage !== undefined);

  function stopAll() {
    for (const element of audios.current.values()) {
      element.pause();
      element.currentTime = 0;
    }
  }

  function pressAudio(term: GlossaryTerm) {
    const press = ++lastPress.current;
    stopAll();
    const wasPlaying = playingId === term.id;
    setPlayingId(null);
    setAudioTime(0);
    if (wasPlaying) return;
    const element = audios.current.get(term.id);
    if (!element) return;
    element.currentTime = 0;
    startMedia(element).then(
      () => {
        if (lastPress.current === press) setPlayingId(term.id);
      },
      () => {
        // Refused (no source, a failed load, audio switched off): nothing plays.
      },
    );
  }

  // Entries stay for the life of the table, so leaving it can still pause them.
  function registerAudio(id: TermId, element: HTMLAudioElement | null) {
    if (element) audios.current.set(id, element);
  }

  return (
    <div className="relative h-full w-full" style={{ backgroundColor: 'var(--contrast-bg)' }}>
      <button
        type="button"
        aria-label={GLOSSARY_TEXTS.previous}
        {...lockedButton(!arrows.previous, () => onChangePage?.(currentPage - 1))}
        className={`${ARROW} left-1.5`}
        style={{ color: 'var(--contrast-primary)' }}
      >
        <Icon name="chevron_left" className={CHEVRON} />
      </button>
      <button
        type="button"
        aria-label={GLOSSARY_TEXTS.next}
        {...lockedButton(!arrows.next, () => onChangePage?.(currentPage + 1))}
        className={`${ARROW} right-1.5`}
        style={{ color: 'var(--contrast-primary)' }}
      >
        <Icon name="chevron_right" className={CHEVRON} />
      </button>

      <div ref={scroller} className="h-full overflow-y-auto px-14 lg:px-20">
        <div className="mx-auto max-w-6xl p-6">
          <div className="mb-8 text-center">
            <h2 className="font-fredoka" style={{ fontSize: sizes.title, color: 'var(--contrast-primary)' }}>
              {glossary.title}
            </h2>
            <div className="mx-auto mt-2 h-1 w-24 rounded-full" style={{ backgroundColor: 'var(--contrast-primary)' }} />
          </div>

          <div
            role="table"
            aria-label={glossary.title}
            className="glossary-table overflow-hidden rounded-xl shadow-lg"
            style={{ backgroundColor: 'var(--contrast-card-bg)', fontSize: sizes.header, '--glossary-columns': GLOSSARY_COLUMNS } as CSSProperties}
          >
            <div
              role="row"
              className="glossary-table-header glossary-row items-center gap-2 p-4 text-center font-semibold"
              style={{
                backgroundColor: 'var(--contrast-header-bg)',
                color: 'var(--contrast-header-text)',
              }}
            >
              {(['number', 'word', 'definition', 'pictogram', 'audio', 'signLanguage'] as const).map((key) => (
                <div key={key} role="columnheader">
                  {BOOK_STRINGS.glossary[key]}
                </div>
              ))}
            </div>

            {glossary.terms.map((term, index) => {
              const active = activeWordIndex(term, playingId, audioTime);
              const playing = playingId === term.id;
              return (
                <Fragment key={term.id}>
                  <div
                    ref={videoId === term.id ? openRow : undefined}
                    role="row"
                    className="glossary-row items-center gap-2 border-t border-gray-200 p-4"
                    style={{
                      backgroundColor: index % 2 === 0 ? 'var(--contrast-hover)' : 'var(--contrast-card-bg)',
                    }}
                  >
                    <div
                      role="cell"
                      className="text-center font-bold"
                      style={{ fontSize: sizes.number, color: 'var(--contrast-primary)' }}
                    >
                      {index + 1}.
                    </div>
                    <div role="cell" className="glossary-word font-semibold" style={{ fontSize: sizes.word }}>
                      <GlossaryHighlight highlighted={active === 0}>{term.word}</GlossaryHighlight>
                    </div>
                    {/* The space between words grows with them: 4 px reads as none beside large letters. */}
                    <div
                      role="cell"
                      className="glossary-definition flex flex-wrap gap-x-[max(4px,0.25em)] gap-y-0.5"
                      style={{ fontSize: sizes.definition, lineHeight: 1.6 }}
                    >
                      {definitionPieces(term.definition).map((piece, k) => (
                        <GlossaryHighlight key={k} highlighted={active === k + 1}>
                          {piece}
                        </GlossaryHighlight>
                      ))}
                    </div>
                    <div role="cell" className="flex justify-center">
                      <div
                        className="flex h-20 w-20 items-center justify-center overflow-hidden rounded-xl border lg:h-28 lg:w-28"
                        style={{ borderColor: 'var(--contrast-border)', backgroundColor: 'var(--contrast-hover)' }}
                      >
                        {term.pictogram ? (
                          <img src={term.pictogram} alt={term.word} className="h-full w-full object-cover" />
                        ) : (
                          <span className="flex h-full w-full items-center justify-center bg-gray-100 text-2xl">📖</span>
                        )}
                      </div>
                    </div>
                    <div role="cell" className="flex justify-center">
                      <button
                        type="button"
                        aria-label={playing ? BOOK_STRINGS.audio.pause : `${BOOK_STRINGS.audio.play}: ${term.word}`}
                        onClick={() => pressAudio(term)}
                        className="rounded-full p-3"
                        style={{ backgroundColor: 'var(--contrast-hover)', color: 'var(--contrast-primary)' }}
                      >
                        <Icon name={playing ? 'pause' : 'volume'} size={28} />
                      </button>
                      <audio
                        ref={(element) => registerAudio(term.id, element)}
                        preload="none"
                        className="hidden"
                        data-term-id={term.id}
                        onTimeUpdate={(event) => {
                          if (playingId === term.id) setAudioTime(event.currentTarget.currentTime);
                        }}
                        onEnded={() => {
                          if (playingId !== term.id) return;
                          setPlayingId(null);
                          setAudioTime(0);
                        }}
                      >
                        {term.audioUrl && <source src={term.audioUrl} type="audio/mpeg" />}
                      </audio>
                    </div>
                    <div role="cell" className="flex justify-center">
                      <button
                        type="button"
                        aria-label={`${BOOK_STRINGS.lse.showLSE}: ${term.word}`}
                        aria-pressed={videoId === term.id}
                        onClick={() => setVideoId((open) => (open === term.id ? null : term.id))}
                        className="rounded-full bg-book-green-100 p-3 text-book-green-600 hover:bg-book-green-200"
                      >
                        <SignLanguageIcon size={32} />
                      </button>
                    </div>
                  </div>
                  {videoId === term.id && (
                    <div ref={clipRow} role="row" className="border-t border-book-gray-400 bg-book-gray-300 p-6">
                      <div role="cell" className="flex flex-col items-center">
                        <video
                          key={term.id}
                          controls
                          autoPlay
                          muted
                          poster={TRANSPARENT_GIF}
                          className="h-64 max-h-[calc(100dvh-14rem)] max-w-md rounded-lg border-2 border-book-gray-400 bg-book-gray-50 object-contain shadow-lg"
                        >
                          {term.videoUrl && <source src={term.videoUrl} type="video/webm" />}
                          {BOOK_STRINGS.lse.videoNotSupported}
                        </video>
                        <button
                          type="button"
                          onClick={() => setVideoId(null)}
                          className="mt-4 rounded-lg bg-book-gray-600 px-6 py-3 text-sm font-medium text-book-on-deep shadow-md hover:bg-book-gray-700"
                        >
                          {BOOK_STRINGS.glossary.closeVideo}
                        </button>
                      </div>
                    </div>
                  )}
                </Fragment>
              );
            })}
          </div>

          <p className="mt-8 text-center" style={{ fontSize: sizes.help, color: 'var(--contrast-text)' }}>
            {BOOK_STRINGS.glossary.helpText}
          </p>
        </div>
      </div>
    </div>
  );
}
