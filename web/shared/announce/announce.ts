// Words a screen reader must say at once: a verdict, a new screen's title.
// The web view tells screen readers nothing when a live region's text
// changes, so the window presents the words itself, as a notification that
// shows (the host's "window|announce"); the page keeps its status regions for
// what reads the page's tree. Focus stays where it is.
import { invoke } from '../../data/host';

export const ANNOUNCE_COMMAND = 'window|announce';
/** The host takes at most 2000 bytes; this many characters always fit. */
export const MAX_ANNOUNCED_CHARS = 500;

/** The words as they are sent: one space per run of white space (a no-break space too), cut to the limit. */
export function spokenWords(text: string): string {
  const words = text.replace(/\s+/g, ' ').trim();
  return words.length > MAX_ANNOUNCED_CHARS ? `${words.slice(0, MAX_ANNOUNCED_CHARS - 1).trimEnd()}…` : words;
}

/**
 * Has the screen reader say `text` now, once per call (the same words again
 * are said again). Nothing to say, or no window to say it (a test, a plain
 * browser), does nothing.
 */
export function announce(text: string): void {
  const words = spokenWords(text);
  if (!words) return;
  invoke(ANNOUNCE_COMMAND, { text: words }).catch(() => {});
}
