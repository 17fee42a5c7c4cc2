// The reader's handle on the narration slot: start and stop the current
// page's narration and follow its time for the read-along highlight.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { AudioSegment } from '../../data/document-types';
import {
  getNarrationAudio,
  pauseNarration,
  playNarration,
  resumeNarration,
  seekNarration,
  setNarrationRate,
  stopNarration,
} from './narration-slot';

export interface BookNarration {
  narrationOn: boolean;
  paused: boolean;
  currentAudioTime: number;
  duration: number;
  activeSegmentId: AudioSegment['id'] | null;
  toggleNarration: (segments: AudioSegment[] | undefined, rate: number) => void;
  pause: () => void;
  resume: () => void;
  seek: (seconds: number) => void;
}

export function useBookNarration(currentPage: number, rate = 1): BookNarration {
  const [narrationOn, setNarrationOn] = useState(false);
  const [paused, setPaused] = useState(false);
  const [currentAudioTime, setCurrentAudioTime] = useState(0);
  const [duration, setDuration] = useState(0);
  const [activeSegmentId, setActiveSegmentId] = useState<AudioSegment['id'] | null>(null);
  // Two toggles in one event must see each other, not the last render.
  const onRef = useRef(false);

  const switchOn = (on: boolean) => {
    onRef.current = on;
    setNarrationOn(on);
  };

  const pageShown = useRef(currentPage);
  useEffect(() => {
    setCurrentAudioTime(0);
    setDuration(0);
    // A start names its segment itself; only a stop or a new page clears it.
    const turned = pageShown.current !== currentPage;
    pageShown.current = currentPage;
    if (turned || !onRef.current) setActiveSegmentId(null);
  }, [currentPage, narrationOn]);

  useEffect(() => {
    setNarrationRate(rate);
  }, [rate]);

  const toggleNarration = useCallback((segments: AudioSegment[] | undefined, startRate: number) => {
    if (onRef.current) {
      stopNarration();
      switchOn(false);
      return;
    }
    if (!segments || segments.length === 0) return;
    // A page's later segments are never played: the first one carries the page.
    const segment = segments[0];
    switchOn(true);
    setPaused(false);
    // The text follows the clip's clock from its first frame, not its first "timeupdate".
    setActiveSegmentId(segment.id);
    playNarration(
      segment.url,
      startRate,
      (seconds) => {
        setCurrentAudioTime(seconds);
        setActiveSegmentId(segment.id);
        const length = getNarrationAudio()?.duration;
        if (typeof length === 'number' && length > 0) setDuration(length);
      },
      () => {
        switchOn(false);
        setPaused(false);
      },
    );
  }, []);

  const pause = useCallback(() => {
    pauseNarration();
    setPaused(true);
  }, []);

  const resume = useCallback(() => {
    resumeNarration();
    setPaused(false);
  }, []);

  const seek = useCallback((seconds: number) => {
    seekNarration(seconds);
    setCurrentAudioTime(seconds);
  }, []);

  return { narrationOn, paused, currentAudioTime, duration, activeSegmentId, toggleNarration, pause, resume, seek };
}
