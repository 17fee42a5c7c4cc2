// Ties one page narration to the activity page's life: a new page or activity
// silences it, leaving the page cancels it, and the speed setting follows.
import { useEffect, useState } from 'react';
import { setGlobalAudioRate, setNarrationPlaying } from '../../shared/audio/audio-manager';
import { createNarration, STOPPED, type NarrationState } from './narration';

export function usePageNarration(pageKey: string, audioSpeed: number) {
  const [state, setState] = useState<NarrationState>(STOPPED);
  const [narration] = useState(() => createNarration(setState));

  // Runs its cleanup on every page or activity change.
  useEffect(() => () => narration.reset(), [narration, pageKey]);
  useEffect(() => () => narration.dispose(), [narration]);

  // Blocks ask the audio manager, not this component, whether narration runs.
  useEffect(() => setNarrationPlaying(state.playing), [state.playing]);
  useEffect(() => () => setNarrationPlaying(false), []);

  useEffect(() => {
    narration.setRate(audioSpeed);
    setGlobalAudioRate(audioSpeed);
  }, [narration, audioSpeed]);

  const toggle = (sources: string[]) => {
    if (narration.state.playing) narration.pause();
    else narration.play(sources, audioSpeed);
  };
  return { playing: state.playing, audio: state.audio, toggle };
}
