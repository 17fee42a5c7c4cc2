import { useState, type ReactNode } from 'react';
import Xarrow, { Xwrapper, type anchorNamedType, type xarrowPropsType } from 'react-xarrows';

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

export type DrawnArrowProps = Omit<xarrowPropsType, 'animateDrawing' | 'arrowBodyProps' | 'arrowHeadProps'> & {
  /** Seconds over which the line is drawn from its start when the arrow first appears. */
  drawSeconds: number;
};

/**
 * An arrow whose line is drawn in from its start, its head fading in after.
 * The arrow component's own drawing takes the line's length from the drawing
 * before (another arrow's, for a new one), so a new arrow came in broken into
 * pieces; with a path length of 1 one dash is the whole line, whatever its
 * size. A dashed arrow is drawn in the same way and takes its dashes once
 * its line is whole, as the component's own drawing meant it to.
 */
export function DrawnArrow({ drawSeconds, dashness, ...props }: DrawnArrowProps) {
  const [drawn, setDrawn] = useState(false);
  return (
    <Xarrow
      {...props}
      dashness={drawn ? dashness : false}
      arrowBodyProps={
        drawn
          ? undefined
          : {
              pathLength: 1,
              strokeDasharray: '1 1',
              style: { animation: `arrow-draw ${drawSeconds}s linear both` },
              onAnimationEnd: () => setDrawn(true),
            }
      }
      arrowHeadProps={drawn ? { style: { animation: 'fade-in 0.4s both' } } : { opacity: 0 }}
    />
  );
}

/** One solid smooth arrow with a head at its end only. */
export function MatchArrow({ startId, endId, startAnchor, endAnchor, color, drawSeconds }: MatchArrowProps) {
  return (
    <DrawnArrow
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
      drawSeconds={drawSeconds}
    />
  );
}
