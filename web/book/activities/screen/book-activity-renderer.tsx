// Shows one activity through the component of its type, and reports its
// answers with the activity's id.
import { useEffect, useRef } from 'react';
import type { BookActivity } from '../../../data/document-types';
import { BOOK_STRINGS } from '../../strings';
import { activityComponent } from './activity-components';
import {
  ACTIVITIES_INDEX_PAGE,
  navigationContext,
  sequentialAdvanceDelay,
  type ActivityGroupPlace,
} from './activities-logic';

export interface BookActivityRendererProps {
  activity: BookActivity;
  currentPage: number;
  totalPages: number;
  textSize?: number;
  imageScale?: number;
  currentAudioTime?: number;
  activeSegmentId?: number | null;
  activityNarrationOn?: boolean;
  activitiesIndexPage?: number;
  onChangePage: (position: number) => void;
  onComplete?: (id: BookActivity['id'], isCorrect: boolean, detail: unknown) => void;
  /** The guided tour through the groups; the activities screen does not switch it on. */
  isSequentialMode?: boolean;
  currentActivityGroup?: ActivityGroupPlace | null;
}

export function BookActivityRenderer({
  activity,
  currentPage,
  totalPages,
  textSize = 20,
  imageScale = 1,
  currentAudioTime = 0,
  activeSegmentId = null,
  activityNarrationOn = false,
  activitiesIndexPage = ACTIVITIES_INDEX_PAGE,
  onChangePage,
  onComplete,
  isSequentialMode = false,
  currentActivityGroup = null,
}: BookActivityRendererProps) {
  const navigation = navigationContext(currentPage, totalPages, currentActivityGroup);
  const advance = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(
    () => () => {
      if (advance.current !== null) clearTimeout(advance.current);
    },
    [],
  );

  const Component = activityComponent(activity.type);
  if (!Component) return <UnknownActivityType type={activity.type} />;

  function report(isCorrect: boolean, detail: unknown) {
    onComplete?.(activity.id, isCorrect, detail);
    if (isSequentialMode && isCorrect && navigation.canGoToNext) {
      if (advance.current !== null) clearTimeout(advance.current);
      const next = currentPage + 1;
      advance.current = setTimeout(() => {
        advance.current = null;
        onChangePage(next);
      }, sequentialAdvanceDelay(navigation));
    }
  }

  return (
    <div className="flex h-full w-full flex-col">
      {navigation.showGroupProgress && currentActivityGroup && (
        <div className="mx-auto w-full max-w-md px-4 pt-2">
          <div
            role="progressbar"
            aria-label={navigation.groupTitle}
            aria-valuetext={navigation.groupProgressText}
            aria-valuemin={0}
            aria-valuemax={currentActivityGroup.group.count}
            aria-valuenow={currentActivityGroup.indexInGroup + 1}
            className="h-3 w-full overflow-hidden rounded-full bg-book-track"
          >
            <div
              className="h-full rounded-full bg-book-primary-500 transition-[width] duration-300"
              style={{ width: `${((currentActivityGroup.indexInGroup + 1) / currentActivityGroup.group.count) * 100}%` }}
            />
          </div>
        </div>
      )}
      <div className="min-h-0 flex-1">
        <Component
          activity={activity}
          textSize={textSize}
          imageScale={imageScale}
          currentAudioTime={currentAudioTime}
          activeSegmentId={activeSegmentId}
          activityNarrationOn={activityNarrationOn}
          currentPage={currentPage}
          totalPages={totalPages}
          activitiesIndexPage={activitiesIndexPage}
          onChangePage={onChangePage}
          onComplete={report}
        />
      </div>
    </div>
  );
}

function UnknownActivityType({ type }: { type: string }) {
  const texts = BOOK_STRINGS.activityRenderer;
  return (
    <div className="flex h-full w-full flex-col items-center justify-center gap-4 p-8 text-center">
      <h2 className="text-[30px] font-bold text-book-wrong">{texts.unknownType}</h2>
      <p className="text-lg">Tipo: {type}</p>
      <p className="text-sm text-book-ink-soft">{texts.unknownTypeMessage}</p>
    </div>
  );
}
