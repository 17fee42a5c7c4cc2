// The answer cycle of a one-click activity: the first click answers and locks
// the options, the verdict is reported at once and heard 300 ms later,
// "Reintentar" opens the activity again, and another activity starts afresh.
import { useCallback, useRef, useState } from 'react';
import type { BookActivity } from '../../../data/document-types';
import { scheduleVerdictFeedback } from '../framework/activity-clips';
import type { ActivitySignVideo } from '../framework/types';

export interface SingleChoiceState<T> {
  chosen: T | null;
  completed: boolean;
  showResult: boolean;
  isCorrect: boolean;
}

interface HeldState<T> extends SingleChoiceState<T> {
  activityId: number;
}

function initial<T>(activityId: number): HeldState<T> {
  return { activityId, chosen: null, completed: false, showResult: false, isCorrect: false };
}

export interface SingleChoice<T> extends SingleChoiceState<T> {
  /** Answers with an option; ignored once the activity is answered. */
  choose: (option: T, isCorrect: boolean, detail: unknown) => void;
  retry: () => void;
}

export function useSingleChoice<T>(
  activity: BookActivity,
  signVideo: ActivitySignVideo,
  onComplete?: (isCorrect: boolean, detail: unknown) => void,
): SingleChoice<T> {
  const [held, setHeld] = useState<HeldState<T>>(() => initial(activity.id));
  // Another activity of the same type reuses this component: its answer starts empty.
  let state = held;
  if (held.activityId !== activity.id) {
    state = initial(activity.id);
    setHeld(state);
  }

  // Clicks can arrive before the locked options are drawn.
  const answered = useRef<{ activityId: number; done: boolean }>({ activityId: activity.id, done: false });
  if (answered.current.activityId !== activity.id) answered.current = { activityId: activity.id, done: false };

  const choose = useCallback(
    (option: T, isCorrect: boolean, detail: unknown) => {
      if (answered.current.done) return;
      answered.current.done = true;
      setHeld({ activityId: activity.id, chosen: option, completed: true, showResult: true, isCorrect });
      onComplete?.(isCorrect, detail);
      // Never cancelled: the verdict is heard even after a retry or a move on.
      scheduleVerdictFeedback(isCorrect, activity, signVideo);
    },
    [activity, signVideo, onComplete],
  );

  const retry = useCallback(() => {
    answered.current = { activityId: activity.id, done: false };
    setHeld(initial(activity.id));
  }, [activity.id]);

  return {
    chosen: state.chosen,
    completed: state.completed,
    showResult: state.showResult,
    isCorrect: state.isCorrect,
    choose,
    retry,
  };
}
