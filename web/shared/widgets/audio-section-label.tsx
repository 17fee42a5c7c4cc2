import { Fragment, useEffect, useRef, useState } from 'react';
import { Volume2 } from 'lucide-react';
import type { WordTimestamp } from '../../data/document-types';
import { stopAudio } from '../audio/audio-manager';
import { startMedia } from '../audio/start-media';
import { StatusText } from './status-region';
import { TextButton } from './text-button';
import { useWordTiming } from './use-word-timing';

export interface AudioSectionLabelProps {
  label: string;
  audioSrc?: string;
  audioTimestamps?: WordTimestamp[];
}

const LABEL_TEXT = 'text-xs font-bold uppercase tracking-[0.1em] text-gray-500';
// A label longer than the row (large letters in a narrow window) takes a line of
// its own between the rules, which then run above and below it.
const LABEL_LINE = 'min-w-0 text-center';
const RULE = 'min-w-4 flex-1 border-gray-200';
export const CLIP_UNAVAILABLE = 'El audio no está disponible.';

/** A start refused because audio is switched off: the audio-off notice already says so. */
function isRefusal(error: unknown): boolean {
  return error instanceof DOMException && error.name === 'NotAllowedError';
}

/** A divider with a label; with a clip, the label reads itself aloud. */
export function AudioSectionLabel({ label, audioSrc, audioTimestamps }: AudioSectionLabelProps) {
  // Its own element, outside the audio manager: clips the manager starts
  // later do not stop it.
  const own = useRef<HTMLAudioElement | null>(null);
  const [clip, setClip] = useState<HTMLAudioElement | null>(null);
  const [unavailable, setUnavailable] = useState(false);
  const active = useWordTiming(clip, audioTimestamps);

  useEffect(() => () => own.current?.pause(), []);

  const forget = (element: HTMLAudioElement) => {
    if (own.current !== element) return;
    own.current = null;
    setClip(null);
  };

  const press = () => {
    stopAudio();
    own.current?.pause();
    const element = new Audio(audioSrc);
    own.current = element;
    setClip(element);
    element.addEventListener('ended', () => forget(element));
    element.currentTime = 0;
    setUnavailable(false);
    startMedia(element).catch((error: unknown) => {
      if (own.current !== element) return;
      forget(element);
      if (!isRefusal(error)) setUnavailable(true);
    });
  };

  const words = audioTimestamps && audioTimestamps.length > 0 ? label.split(/\s+/).filter(Boolean) : null;
  const row = (
    <div className="flex flex-wrap items-center gap-3">
      <hr className={RULE} />
      {audioSrc ? (
        // A text button: say-all says its words (a <button> it said as "link"). Words after controls
        // laid out as grid items in no line (the fill grid's cards, before they stood in lines of
        // their own) made WebKit's text for screen readers run past its end and crash the page.
        <TextButton aria-label={`Escuchar: ${label}`} onClick={press} className={`inline-flex max-w-full items-center gap-1 ${LABEL_TEXT}`}>
          <Volume2 size={13} aria-hidden="true" className="shrink-0" />
          {/* The words share one line of text: as items of the button's row
              each would drop the space before it, and the words would run
              together under wide letter spacing. */}
          {words ? (
            <span className={LABEL_LINE}>
              {words.map((word, i) => (
                <Fragment key={i}>
                  {i > 0 && ' '}
                  <span className={active === i ? 'bg-blk-spoken text-blk-on-spoken' : ''}>{word}</span>
                </Fragment>
              ))}
            </span>
          ) : (
            <span className={LABEL_LINE}>{label}</span>
          )}
        </TextButton>
      ) : (
        <span className={`max-w-full ${LABEL_LINE} ${LABEL_TEXT}`}>{label}</span>
      )}
      <hr className={RULE} />
    </div>
  );
  // One wrapper whether or not the notice shows, so the button keeps its focus when it comes.
  return (
    <div>
      {row}
      {unavailable && <StatusText text={CLIP_UNAVAILABLE} className="mt-1 text-center text-xs font-semibold text-gray-500" />}
    </div>
  );
}
