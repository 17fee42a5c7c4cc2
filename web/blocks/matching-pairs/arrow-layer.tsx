import { createContext, useCallback, useContext, useEffect, useLayoutEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import Xarrow, { Xwrapper, type anchorNamedType, type xarrowPropsType } from 'react-xarrows';
import { whenShown } from '../../shared/widgets/first-shown';
import { ContentScale } from '../shared/content-scale';
import { reportedSize } from '../shared/use-measured-layout';

interface LayerWatch {
  /** Counts up once per frame in which a watched box changed size. */
  layout: number;
  /** Watches the boxes an arrow joins; returns the call that stops watching them. */
  watch: (boxes: Element[]) => () => void;
}

const LayerContext = createContext<LayerWatch>({ layout: 0, watch: () => () => {} });

/**
 * Redraws the layer's arrows once per frame whenever the layer, a box an arrow
 * joins or a box between the two changes size, and when the layer's block is
 * first shown: reading options, a picture that loads late or a verdict line
 * move the arrows' ends without re-rendering the block. Only boxes joined by a drawn arrow are watched,
 * and only a size that really changed counts, so the arrows' own redraw
 * (which sizes nothing in the flow) never starts another.
 */
function useLayerWatch(root: HTMLDivElement | null): LayerWatch {
  const [layout, setLayout] = useState(0);
  const watched = useRef(new Map<Element, number>());
  const sizes = useRef(new WeakMap<Element, string>());
  const observer = useRef<ResizeObserver | null>(null);
  const frame = useRef(0);

  useEffect(
    () => () => {
      observer.current?.disconnect();
      cancelAnimationFrame(frame.current);
    },
    [],
  );

  // Laid out afresh once its block is first shown, the arrows' ends may have
  // moved with no box changing size.
  useEffect(() => (root ? whenShown(root, () => setLayout((n) => n + 1)) : undefined), [root]);

  const watch = useCallback(
    (boxes: Element[]) => {
      if (!root || typeof ResizeObserver === 'undefined') return () => {};
      observer.current ??= new ResizeObserver((entries) => {
        let changed = false;
        for (const entry of entries) {
          const size = reportedSize(entry);
          // A box's first size counts too: it is taken after the layout the
          // arrow was first measured in, which may have changed since.
          if (sizes.current.get(entry.target) !== size) changed = true;
          sizes.current.set(entry.target, size);
        }
        if (changed && !frame.current)
          frame.current = requestAnimationFrame(() => {
            frame.current = 0;
            setLayout((n) => n + 1);
          });
      });
      // A joined box moves when any box around it inside the layer changes size.
      const chain = new Set<Element>([root]);
      for (const box of boxes)
        for (let el: Element | null = box; el && el !== root && root.contains(el); el = el.parentElement) chain.add(el);
      for (const el of chain) {
        const n = watched.current.get(el) ?? 0;
        watched.current.set(el, n + 1);
        if (n === 0) observer.current.observe(el);
      }
      return () => {
        for (const el of chain) {
          const n = (watched.current.get(el) ?? 1) - 1;
          if (n > 0) watched.current.set(el, n);
          else {
            watched.current.delete(el);
            sizes.current.delete(el);
            observer.current?.unobserve(el);
          }
        }
      };
    },
    [root],
  );

  return useMemo(() => ({ layout, watch }), [layout, watch]);
}

/**
 * The area in which arrows join elements; the arrows measure their ends again
 * whenever it re-renders, when the window is resized and when a box they join
 * changes size or place. It clips overflow because the arrows' drawing canvas
 * is far larger than the arrows. Clip, not hidden: a hidden overflow is still
 * a scroll box that focus() and scrollIntoView scroll, which moves the arrows'
 * ends, so the arrows measure and redraw again and again until React gives up.
 */
export function ArrowLayer({ children, className = '' }: { children: ReactNode; className?: string }) {
  // State, not a ref: the arrows inside take their first look before a ref
  // to this box would be set, and must watch again once it is.
  const [root, setRoot] = useState<HTMLDivElement | null>(null);
  const watch = useLayerWatch(root);
  return (
    <div ref={setRoot} className={`relative overflow-clip ${className}`}>
      <LayerContext.Provider value={watch}>
        <Xwrapper>{children}</Xwrapper>
      </LayerContext.Provider>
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
  /** Given, the arrow runs square out of its start's side by this many layout pixels, along, and back in. */
  gutter?: number;
}

const endBox = (end: xarrowPropsType['start']) =>
  typeof end === 'string' ? document.getElementById(end) : end && 'current' in end ? end.current : null;

export type LayerArrowProps = Omit<xarrowPropsType, 'divContainerStyle'>;

const DEFAULT_STROKE = 4;
/** How many frames in a row an arrow redraws for an end that keeps moving. */
const FOLLOW_FRAMES = 120;

type Place = Pick<DOMRect, 'left' | 'top' | 'right' | 'bottom'>;
const NOWHERE: Place = { left: 0, top: 0, right: 0, bottom: 0 };
const samePlace = (a: Place, b: Place) => a.left === b.left && a.top === b.top && a.right === b.right && a.bottom === b.bottom;

/**
 * An arrow's end as the arrow package sees it. The package reads its ends'
 * places on every render and renders again whenever one moved: while anything
 * around an end animates (the page sliding in), every read found it a little
 * further on, and the renders chained on until React gave up ("maximum update
 * depth"). Here the place is read once per run of renders, and a move since is
 * followed in the next frame.
 */
function steadyEnd(end: xarrowPropsType['start'], moved: () => void) {
  let place: Place | null = null;
  let frame = 0;
  let follows = 0;
  const look = (): Place => endBox(end)?.getBoundingClientRect() ?? NOWHERE;
  return {
    /** The end as the arrow was given it. */
    joins: end,
    // The package only ever asks an end for its bounding box.
    current: {
      getBoundingClientRect(): Place {
        if (place) return place;
        const seen = (place = look());
        queueMicrotask(() => (place = null));
        cancelAnimationFrame(frame);
        // Past its frames of following, it keeps looking without drawing, and
        // draws once the end rests: an end that moved longer still comes to rest somewhere.
        const check = (last: Place) => () => {
          const now = look();
          if (samePlace(now, last)) {
            if (follows > FOLLOW_FRAMES) moved();
            follows = 0;
            return;
          }
          follows += 1;
          if (follows <= FOLLOW_FRAMES) moved();
          else frame = requestAnimationFrame(check(now));
        };
        frame = requestAnimationFrame(check(seen));
        return seen;
      },
    } as unknown as Element,
    /** Reads the place afresh next time: the layout may have changed. */
    forget: () => (place = null),
    stop: () => cancelAnimationFrame(frame),
  };
}

/**
 * An arrow that meets its ends inside content scaled by the page's zoom. The
 * arrow package measures its ends on screen but places its drawing in the
 * pixels of the box it sits in, so under a scale it stood off its ends: its
 * box undoes the scale, and its line, head and dashes take the scale on again
 * so it looks as it would drawn inside the scaled page. It measures afresh
 * when one of its props is a new object, so it gets a new container style per
 * change of scale, per `relayout` and per move of an end it follows.
 */
export function ScaledArrow({
  relayout,
  gutter,
  strokeWidth = DEFAULT_STROKE,
  dashness,
  start,
  end,
  ...props
}: LayerArrowProps & { relayout?: number; gutter?: number }) {
  const scale = useContext(ContentScale);
  const [follow, setFollow] = useState(0);
  const moved = useCallback(() => setFollow((n) => n + 1), []);
  const steadyStart = useMemo(() => steadyEnd(start, moved), [start, moved]);
  const steadyFinish = useMemo(() => steadyEnd(end, moved), [end, moved]);
  // Whatever made this arrow render again may have moved its ends.
  useLayoutEffect(() => {
    steadyStart.forget();
    steadyFinish.forget();
  });
  useEffect(
    () => () => {
      steadyStart.stop();
      steadyFinish.stop();
    },
    [steadyStart, steadyFinish],
  );
  const container = useMemo(
    () => (scale === 1 ? {} : { transform: `scale(${1 / scale})`, transformOrigin: '0 0' }),
    [scale, relayout, follow],
  );
  const dashes = useMemo(
    () =>
      typeof dashness === 'object' && scale !== 1
        ? {
            ...dashness,
            strokeLen: dashness.strokeLen && dashness.strokeLen * scale,
            nonStrokeLen: dashness.nonStrokeLen && dashness.nonStrokeLen * scale,
          }
        : dashness,
    [dashness, scale],
  );
  const route = useMemo(
    () => gutterRoute(gutter, props.startAnchor, strokeWidth * (props.headSize ?? DEFAULT_HEAD) * scale, props.showHead !== false, scale),
    [gutter, props.startAnchor, props.headSize, props.showHead, strokeWidth, scale],
  );
  return (
    <Xarrow
      {...props}
      {...route}
      start={steadyStart}
      end={steadyFinish}
      strokeWidth={strokeWidth * scale}
      dashness={dashes}
      divContainerStyle={container}
    />
  );
}

/** The package's own head size, in stroke widths, and the part of the head that overlaps the line. */
const DEFAULT_HEAD = 6;
const HEAD_OVERLAP = 0.25;

/**
 * A square-cornered route for an arrow whose end lies across from the side it
 * leaves its start by: out of the start's side by `gutter` layout pixels,
 * along past whatever stands between, and straight in to the end, so that it
 * crosses nothing the two sides of the route pass by. The package's grid path
 * turns where its control points stand, which it puts a little further out
 * than the start, by as much as it shortens the line for the head.
 */
function gutterRoute(gutter: number | undefined, side: LayerArrowProps['startAnchor'], head: number, headed: boolean, scale: number) {
  if (gutter === undefined || (side !== 'left' && side !== 'right')) return {};
  const out = (side === 'left' ? -1 : 1) * (gutter * scale - (headed ? (head * (1 - HEAD_OVERLAP)) / 2 : 0));
  return { path: 'grid' as const, gridBreak: '0', gridRadius: gutter * scale, _cpx1Offset: out, _cpx2Offset: out };
}

/**
 * An arrow that its layer redraws when the boxes it joins change size or
 * place.
 */
export function LayerArrow(props: LayerArrowProps & { gutter?: number }) {
  const { layout, watch } = useContext(LayerContext);
  useLayoutEffect(
    () => watch([endBox(props.start), endBox(props.end)].filter((b): b is HTMLElement => b !== null)),
    [watch, props.start, props.end],
  );
  return <ScaledArrow {...props} relayout={layout} />;
}

export type DrawnArrowProps = Omit<LayerArrowProps, 'animateDrawing' | 'arrowBodyProps' | 'arrowHeadProps'> & {
  /** As the scaled arrow takes it: a square route out of the start's side. */
  gutter?: number;
  /** Seconds over which the line is drawn from its start when the arrow first appears. */
  drawSeconds: number;
};

/**
 * An arrow whose line is drawn in from its start, its head fading in after.
 * The arrow component's own drawing takes the line's length from the drawing
 * before (another arrow's, for a new one), so a new arrow came in broken into
 * pieces; with a path length of 1 one dash is the whole line, whatever its
 * size. A dashed arrow is drawn in the same way and takes its dashes once
 * its line is whole, as the component's own drawing meant it to. The drawing's
 * props keep their identity, so a redraw after a reflow never replays it.
 */
export function DrawnArrow({ drawSeconds, dashness, ...props }: DrawnArrowProps) {
  const [drawn, setDrawn] = useState(false);
  const bodyProps = useMemo(
    () =>
      drawn
        ? undefined
        : {
            pathLength: 1,
            strokeDasharray: '1 1',
            style: { animation: `arrow-draw ${drawSeconds}s linear both` },
            onAnimationEnd: () => setDrawn(true),
          },
    [drawn, drawSeconds],
  );
  const headProps = useMemo(() => (drawn ? { style: { animation: 'fade-in 0.4s both' } } : { opacity: 0 }), [drawn]);
  return <LayerArrow {...props} dashness={drawn ? dashness : false} arrowBodyProps={bodyProps} arrowHeadProps={headProps} />;
}

/** One solid smooth arrow with a head at its end only. */
export function MatchArrow({ startId, endId, startAnchor, endAnchor, color, drawSeconds, gutter }: MatchArrowProps) {
  return (
    <DrawnArrow
      gutter={gutter}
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
