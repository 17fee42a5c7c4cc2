// The three pictures of a fraction, drawn from the numbers alone.
import {
  BOTTLE_OUTLINE, barPart, divisionLines, EMPTY_FILL, liquidHeight, OUTLINE, sectorPath, SHADED_FILL,
} from './logic';

export interface DrawingProps {
  parts: number;
  shaded: number;
}

const fill = (k: number, shaded: number) => (k < shaded ? SHADED_FILL : EMPTY_FILL);
const range = (n: number) => Array.from({ length: n }, (_, k) => k);

/** A 240 × 60 bar, parts left to right. */
export function FractionBarDrawing({ parts, shaded }: DrawingProps) {
  return (
    <svg width={240} height={60} viewBox="0 0 240 60" aria-hidden="true" data-testid="fraction-bar" overflow="visible">
      {range(parts).map((k) => {
        const { x, width } = barPart(k, parts);
        return <rect key={k} x={x} y={0} width={width} height={60} fill={fill(k, shaded)} stroke={OUTLINE} strokeWidth={2} />;
      })}
    </svg>
  );
}

/** A 160 × 160 disc, parts clockwise from twelve o'clock. */
export function FractionPieDrawing({ parts, shaded }: DrawingProps) {
  return (
    <svg width={160} height={160} viewBox="0 0 160 160" aria-hidden="true" data-testid="fraction-pie">
      {parts === 1 ? (
        <circle cx={80} cy={80} r={76} fill={fill(0, shaded)} stroke={OUTLINE} strokeWidth={2} />
      ) : (
        range(parts).map((k) => <path key={k} d={sectorPath(k, parts)} fill={fill(k, shaded)} stroke={OUTLINE} strokeWidth={2} />)
      )}
    </svg>
  );
}

/** An 80 × 200 bottle whose body fills from the bottom; dashed lines mark the parts. */
export function FractionBottleDrawing({ parts, shaded }: DrawingProps) {
  const h = liquidHeight(shaded, parts);
  return (
    <svg width={80} height={200} viewBox="0 0 80 200" aria-hidden="true" data-testid="fraction-bottle" overflow="visible">
      <polygon points={BOTTLE_OUTLINE} fill={EMPTY_FILL} stroke={OUTLINE} strokeWidth={2} />
      <rect data-testid="liquid" x={10} y={200 - h} width={60} height={h} fill="var(--color-blk-info)" opacity={0.7} />
      {divisionLines(parts).map((y) => (
        <line key={y} x1={10} y1={y} x2={70} y2={y} stroke={OUTLINE} strokeWidth={1} strokeDasharray="3 2" />
      ))}
    </svg>
  );
}
