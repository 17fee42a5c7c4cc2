import { useEffect, useRef } from 'react';
import { playAudio } from '../../shared/audio/audio-manager';
import { hintClipStep } from './feedback';

/** Plays `hintAudioSrc` once each time the hint appears. */
export function useHintClip(hintShown: boolean, hintAudioSrc: string | undefined): void {
  const played = useRef(false);
  useEffect(() => {
    const step = hintClipStep(played.current, hintShown);
    played.current = step.played;
    if (step.play && hintAudioSrc) playAudio(hintAudioSrc);
  }, [hintShown, hintAudioSrc]);
}
