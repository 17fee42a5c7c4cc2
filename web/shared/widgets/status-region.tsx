// One persistent polite status region per activity, block or card. Screen
// readers announce changes to a live region that already exists; a verdict
// that arrives as a new element is easily missed, so feedback is written here.
// What is written once the region stands is also said through `announce`:
// the web view sends no event for a live region's change.
import { createContext, useCallback, useContext, useEffect, useRef, useState, type CSSProperties, type ReactNode, type Ref } from 'react';
import { announce as say } from '../announce/announce';

type Announce = (text: string) => void;

const AnnounceContext = createContext<Announce | null>(null);

/** A no-break space: the same words with it added are a change the reader hears again. */
export const AGAIN = '\u00a0';

/**
 * Gives its children `useAnnounce` and draws the region after them, hidden
 * from sight and present from the first render. Elements outside a region
 * keep their own status role (see `StatusText`).
 */
export function StatusRegion({ children }: { children?: ReactNode }) {
  const [text, setText] = useState('');
  // What the region holds when it first shows (a block solved before, on a
  // page opened again) is read with the page, not said: its children's
  // effects run before this one's.
  const standing = useRef(false);
  const said = useRef('');
  useEffect(() => {
    standing.current = true;
    return () => {
      standing.current = false;
    };
  }, []);
  // The same words again leave the state as it is: a verdict drawn anew with
  // the same words (a clear, then the words, in one commit) changes nothing,
  // so it can never start a loop of renders, and is not said twice. Callers
  // that mean to say the same words again add AGAIN (see TryAgainLine).
  const announce = useCallback<Announce>((next) => {
    if (standing.current && next !== '' && next !== said.current) say(next);
    said.current = next;
    setText((current) => (current === next ? current : next));
  }, []);
  return (
    <AnnounceContext.Provider value={announce}>
      {children}
      {/* A live region with no status role: Orca says that role as "statusbar" wherever it reads the region. */}
      <div aria-live="polite" aria-atomic="true" className="sr-only" data-status-region="">
        {text}
      </div>
    </AnnounceContext.Provider>
  );
}

/** Writes into the nearest status region; null outside every region. */
export function useAnnounce(): Announce | null {
  return useContext(AnnounceContext);
}

/**
 * Announces `text` each time it appears or changes, and again, the same
 * words, each time `round` changes (a second wrong check, the same notice
 * shown anew); when it goes (or its element leaves) the region empties, so
 * it never holds a stale verdict.
 */
export function useAnnouncement(text: string | null | undefined | false, round?: unknown): void {
  const announce = useAnnounce();
  useEffect(() => {
    if (!announce || !text) return undefined;
    announce(text);
    return () => announce('');
  }, [announce, text, round]);
}

/**
 * A verdict that no line on the page holds (a quiz option's, a grid cell's):
 * said through the nearest region, or through the window outside every
 * region. Each call is heard, the same words again included.
 */
export function useSayVerdict(): Announce {
  const announce = useAnnounce();
  const again = useRef(false);
  return useCallback<Announce>(
    (text) => {
      if (!announce) return say(text);
      announce(again.current ? text + AGAIN : text);
      again.current = !again.current;
    },
    [announce],
  );
}

/**
 * Words that no line holds, said once the answer that gives them is drawn:
 * after the lines it takes away (a try-again line) have emptied the region.
 * Each call is said, the same words again included.
 */
export function useSayOnceDrawn(): (text: string) => void {
  const [said, setSaid] = useState<{ text: string; round: number } | null>(null);
  useAnnouncement(said?.text, said?.round);
  return useCallback((text: string) => setSaid((now) => ({ text, round: (now?.round ?? 0) + 1 })), []);
}

interface StatusTextProps {
  /** The words announced; the children (default: these words) are what is seen. */
  text: string;
  as?: 'p' | 'div' | 'span';
  /** The element's own role when no region is around it. */
  fallbackRole?: 'status' | 'alert';
  /** A new value says the same words again (see `useAnnouncement`). */
  round?: unknown;
  className?: string;
  style?: CSSProperties;
  id?: string;
  /** Given, the element can take the focus from a control that an answer took away. */
  boxRef?: Ref<HTMLElement>;
  children?: ReactNode;
  [data: `data-${string}`]: string | undefined;
}

/**
 * A visible verdict or message: announced through the surrounding status
 * region, or, with none around it, a status element of its own.
 */
export function StatusText({ text, as: Tag = 'p', fallbackRole = 'status', round, className, boxRef, children, ...rest }: StatusTextProps) {
  const announce = useAnnounce();
  useAnnouncement(text, round);
  return (
    <Tag
      ref={boxRef as Ref<never> | undefined}
      tabIndex={boxRef ? -1 : undefined}
      role={announce ? undefined : fallbackRole}
      className={className}
      {...rest}
    >
      {children ?? text}
    </Tag>
  );
}
