import type { CSSProperties, KeyboardEvent, ReactNode } from 'react';
import { useMeasuredLayout } from './use-measured-layout';

/** The name of a block's scrolling area: what it holds, then the block's own title when it has one. */
export function sideScrollName(what: string, caption: string | undefined): string {
  return caption ? `${what}: ${caption}` : what;
}

/**
 * A part of a block that scrolls sideways when it is wider than the block
 * (large letters, a zoomed page). While it really scrolls it is a named
 * region the keyboard reaches and scrolls with the arrow keys: an answered
 * block may hold nothing else that takes focus, and a child who cannot drag
 * would lose its right-hand part. While it fits it is a plain box, with no
 * extra stop on the way through the page.
 */
export function SideScroll({
  name, className = '', holds = '', holdsStyle, framed = false, children,
}: {
  name: string;
  /** The scrolling box's own: its margins, its frame. */
  className?: string;
  /** What holds the content: its layout and padding. */
  holds?: string;
  holdsStyle?: CSSProperties;
  /** `holds` gives padding of its own, at least as wide as a focus ring reaches. */
  framed?: boolean;
  children: ReactNode;
}) {
  const [ref, scrolls] = useMeasuredLayout(
    false,
    (area: HTMLDivElement) => ({
      // Grandchildren too: larger letters widen what a row holds, not the row.
      boxes: [area, ...[...area.children].flatMap((holder) => {
        const rows = [...holder.children];
        return [holder, ...rows, ...rows.flatMap((row) => [...row.children])];
      })],
      decide: () => (area.clientWidth === 0 ? undefined : area.scrollWidth > area.clientWidth),
    }),
  );
  const keys = (e: KeyboardEvent<HTMLDivElement>) => {
    // Arrows inside a field move its caret, not the area.
    if (e.target !== e.currentTarget || (e.key !== 'ArrowLeft' && e.key !== 'ArrowRight')) return;
    e.preventDefault();
    // A quarter of what shows: a few presses reach the end, whatever the letter size.
    const step = Math.max(1, Math.round(e.currentTarget.clientWidth / 4));
    e.currentTarget.scrollBy({ left: e.key === 'ArrowLeft' ? -step : step });
  };
  const reachable = scrolls ? { tabIndex: 0, role: 'region', 'aria-label': name, onKeyDown: keys } : {};
  return (
    // A scrolling area clips at its edges: the padding, drawn back by as
    // much margin, keeps the focus rings of the controls along them whole
    // (3 px 2 px away) without moving anything. It lies on a box of its own,
    // as wide as the area or as what it holds: a block box that scrolls
    // leaves its own end padding out of how far it scrolls, and cut the
    // rings at that end.
    <div ref={ref} className={`side-scroll overflow-x-auto ${framed ? '' : '-m-[5px]'} ${className}`} {...reachable}>
      <div className={`w-fit min-w-full ${framed ? '' : 'p-[5px]'} ${holds}`} style={holdsStyle}>
        {children}
      </div>
    </div>
  );
}
