// The sign-language video state of one activity. The type component owns it
// and hands it to the frame, whose switch, expand button and overlay show it.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { BookActivity } from '../../../data/document-types';
import { useLatestState } from '../../../shared/state/use-latest-state';
import type { ActivitySignVideo } from './types';

function rewind(video: HTMLVideoElement | null): void {
  if (!video) return;
  video.pause();
  video.currentTime = 0;
}

export function useActivitySignVideo(
  activityId: number,
  interactiveVideos: BookActivity['interactiveVideos'] | null | undefined,
): ActivitySignVideo {
  const [isActive, setIsActive, activeRef] = useLatestState(false);
  const [currentSrc, setCurrentSrc] = useState<string | null>(null);
  const [isExpanded, setIsExpanded] = useState(false);
  // Bumped by every request, so asking for the clip already current starts it again.
  const [request, setRequest] = useState(0);
  const pendingRef = useRef(false);
  const videoRef = useRef<HTMLVideoElement | null>(null);
  const instructions = interactiveVideos?.instructions;

  const makeCurrent = useCallback((src: string) => {
    pendingRef.current = true;
    setCurrentSrc(src);
    setRequest((n) => n + 1);
  }, []);

  const toggle = useCallback(() => {
    if (!instructions) return;
    if (activeRef.current) {
      setIsActive(false);
      pendingRef.current = false;
      rewind(videoRef.current);
      setCurrentSrc(null);
    } else {
      setIsActive(true);
      makeCurrent(instructions);
    }
  }, [instructions, makeCurrent]);

  const playVideo = useCallback(
    (src: string | null | undefined) => {
      if (!activeRef.current || !src) return;
      rewind(videoRef.current);
      makeCurrent(src);
    },
    [makeCurrent],
  );

  const toggleExpanded = useCallback(() => setIsExpanded((flag) => !flag), []);

  // The overlay's element is in place once the new clip has been rendered.
  useEffect(() => {
    const video = videoRef.current;
    if (!pendingRef.current || !currentSrc || !video) return;
    pendingRef.current = false;
    try {
      const started = video.play() as Promise<void> | undefined;
      if (started && typeof started.catch === 'function') {
        started.catch((error: unknown) => console.warn('LSE video play failed:', error));
      }
    } catch (error) {
      console.warn('LSE video play failed:', error);
    }
  }, [currentSrc, request]);

  // Another activity, or leaving: the clip stops at its start but stays shown.
  useEffect(
    () => () => {
      pendingRef.current = false;
      rewind(videoRef.current);
    },
    [activityId],
  );

  return { isActive, currentSrc, isExpanded, videoRef, playVideo, toggle, toggleExpanded };
}
