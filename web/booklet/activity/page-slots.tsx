// The page on show and, once it has been drawn, its neighbours drawn ahead
// while hidden, so that a turn only reveals a page React has already built.
// A page turned away from is dropped, and the copy drawn ahead of it later is
// a new one: every page still starts with fresh block state when it is shown.
import { Activity, memo, startTransition, useEffect, useMemo, useState } from 'react';
import type { ActivityPage, FasciculoActivity } from '../../data/document-types';
import { NO_PAGE_AUDIO, PageAudioContext, type PageAudioValue } from '../../shared/audio/page-audio';
import { ActivityPageArticle } from '../page/activity-page-article';
import { pagesToDraw, rainbowTitleFor } from './page-rules';

interface PageSlotProps {
  shown: boolean;
  page: ActivityPage;
  audio: PageAudioValue;
  rainbowTitle: boolean;
  activityLabel?: string;
  sequenceColor?: string;
  isEvaluation: boolean;
}

const PageSlot = memo(function PageSlot({ shown, page, audio, rainbowTitle, activityLabel, sequenceColor, isEvaluation }: PageSlotProps) {
  // The same element when only `shown` changes, so revealing the page renders none of its blocks again.
  const content = useMemo(
    () => (
      <PageAudioContext.Provider value={audio}>
        <ActivityPageArticle
          page={page}
          rainbowTitle={rainbowTitle}
          activityLabel={activityLabel}
          sequenceColor={sequenceColor}
          pageAudio={audio.titleAudio}
          isEvaluation={isEvaluation}
        />
      </PageAudioContext.Provider>
    ),
    [audio, page, rainbowTitle, activityLabel, sequenceColor, isEvaluation],
  );
  // Activity keeps a hidden page's effects (audio, timers, focus, stores) unmounted;
  // `hidden` keeps focus moves, route focus and clip tagging, which look for it, off it.
  return (
    <Activity mode={shown ? 'visible' : 'hidden'}>
      <div hidden={!shown}>{content}</div>
    </Activity>
  );
});

/** True once the page under `key` has had a frame drawn and the task after it has run. */
function useDrawn(key: string): boolean {
  const [drawn, setDrawn] = useState<string | null>(null);
  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | undefined;
    const frame = requestAnimationFrame(() => {
      timer = setTimeout(() => startTransition(() => setDrawn(key)));
    });
    return () => {
      cancelAnimationFrame(frame);
      clearTimeout(timer);
    };
  }, [key]);
  return drawn === key;
}

export interface PageSlotsProps {
  activity: FasciculoActivity;
  pageIndex: number;
  audio: PageAudioValue;
  sequenceColor?: string;
  isEvaluation: boolean;
}

/** The current page, first in the document, then the pages drawn ahead. */
export function PageSlots({ activity, pageIndex, audio, sequenceColor, isEvaluation }: PageSlotsProps) {
  const pages = activity.pages ?? [];
  const keyOf = (index: number) => `${activity.slug}\n${index}\n${String(pages[index]?.id)}`;
  const ahead = useDrawn(keyOf(pageIndex));
  return pagesToDraw(pageIndex, pages.length, ahead).map((index) => {
    const shown = index === pageIndex;
    return (
      <PageSlot
        key={keyOf(index)}
        shown={shown}
        page={pages[index]}
        audio={shown ? audio : NO_PAGE_AUDIO}
        rainbowTitle={rainbowTitleFor(pages[index], activity)}
        activityLabel={activity.label}
        sequenceColor={sequenceColor}
        isEvaluation={isEvaluation}
      />
    );
  });
}
