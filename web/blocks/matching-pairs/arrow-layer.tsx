import type { ReactNode } from 'react';
import Xarrow, { Xwrapper, type anchorNamedType } from 'react-xarrows';

/**
 * The area in which arrows join elements; the arrows measure their ends again
 * whenever it re-renders and when the window is resized. It clips overflow
 * because the arrows' drawing canvas is far larger than the arrows. Clip, not
 * hidden: a hidden overflow is still a scroll box that focus() and
 * scrollIntoView scroll, which moves the arrows' ends, so the arrows measure
 * and redraw again and again until React gives up.
 */
export function ArrowLayer({ children }: { children: ReactNode }) {
  return (
    <div className="relative overflow-clip">
      <Xwrapper>{children}</Xwrapper>
    </div>
  );
}

export interface MatchArrowProps {
  startId: string;
  endId: string;
  startAnchor: anchorNamedType;
  endAnchor: anchorNamedType;
  color: string;
  /** Seconds over which the arrow is drawn when it first appears. */
  drawSeconds: number;
}

/** One solid smooth arrow with a head at its end only. */
export function MatchArrow({ startId, endId, startAnchor, endAnchor, color, drawSeconds }: MatchArrowProps) {
  return (
    <Xarrow
      start={startId}
      end={endId}
      startAnchor={startAnchor}
      endAnchor={endAnchor}
      color={color}
      strokeWidth={2.5}
      headSize={6}
      showHead
      showTail={false}
      path="smooth"
      curveness={0.3}
      animateDrawing={drawSeconds}
    />
  );
}
