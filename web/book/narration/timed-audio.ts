// Test fake: the booklet's audio stand-in with a length, which the narration
// reads for seeking and for the bar's duration.
import { FakeAudio } from '../../shared/audio/fake-audio';
import { getNarrationAudio } from './narration-slot';

export class TimedAudio extends FakeAudio {
  duration = Number.NaN;
}

export function slotAudio(): TimedAudio {
  const audio = getNarrationAudio();
  if (!audio) throw new Error('the slot is empty');
  return audio as unknown as TimedAudio;
}
