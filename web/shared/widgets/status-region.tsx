// One persistent polite status region per activity, block or card. Screen
// readers announce changes to a live region that already exists; a verdict
// that arrives as a new element is easily missed, so feedback is written here.
import { createContext, useCallback, useContext, useEffect, useRef, useState, type CSSProperties, type ReactNode } from 'react';

type Announce = (text: string) => void;

const AnnounceContext = createContext<Announce | null>(null);

// A no-break space makes the same words twice in a row a change the reader hears again.
const AGAIN = '\u00a0';

/** The next text of the region: `text`, told apart from the last words it said when they are the same. */
export function nextRegionText(lastSaid: string, text: string): string {
  return text !== '' && lastSaid === text ? text + AGAIN : text;
}

/**
 * Gives its children `useAnnounce` and draws the region after them, hidden
 * from sight and present from the first render. Elements outside a region
 * keep their own status role (see `StatusText`).
 */
export function StatusRegion({ children }: { children?: ReactNode }) {
  const [text, setText] = useState('');
  // What it said last, kept through the clearings in between.
  const lastSaid = useRef('');
  const announce = useCallback<Announce>((next) => {
    const shown = nextRegionText(lastSaid.current, next);
    if (shown !== '') lastSaid.current = shown;
    setText(shown);
  }, []);
  return (
    <AnnounceContext.Provider value={announce}>
      {children}
      <div role="status" aria-live="polite" aria-atomic="true" className="sr-only" data-status-region="">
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
 * Announces `text` each time it appears or changes; when it goes (or its
 * element leaves) the region empties, so it never holds a stale verdict.
 */
export function useAnnouncement(text: string | null | undefined | false): void {
  const announce = useAnnounce();
  useEffect(() => {
    if (!announce || !text) return undefined;
    announce(text);
    return () => announce('');
  }, [announce, text]);
}

interface StatusTextProps {
  /** The words announced; the children (default: these words) are what is seen. */
  text: string;
  as?: 'p' | 'div' | 'span';
  /** The element's own role when no region is around it. */
  fallbackRole?: 'status' | 'alert';
  className?: string;
  style?: CSSProperties;
  children?: ReactNode;
  [data: `data-${string}`]: string | undefined;
}

/**
 * A visible verdict or message: announced through the surrounding status
 * region, or, with none around it, a status element of its own.
 */
export function StatusText({ text, as: Tag = 'p', fallbackRole = 'status', className, children, ...rest }: StatusTextProps) {
  const announce = useAnnounce();
  useAnnouncement(text);
  return (
    <Tag role={announce ? undefined : fallbackRole} className={className} {...rest}>
      {children ?? text}
    </Tag>
  );
}
