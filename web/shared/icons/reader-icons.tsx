import type { SVGProps } from 'react';

// Icons of the book screens, shared with the booklet activity screens. Each is
// painted in the current text colour on a fixed grid, so any size scales the
// whole drawing; props (class, style, a width/height of their own) go onto
// the svg element.

export interface ReaderIconProps extends Omit<SVGProps<SVGSVGElement>, 'children'> {
  /** Width and height in CSS pixels; the icon's own size when left out. */
  size?: number | string;
}

function iconFrame(grid: number, defaultSize: number, { size = defaultSize, ...rest }: ReaderIconProps) {
  return {
    xmlns: 'http://www.w3.org/2000/svg',
    viewBox: `0 0 ${grid} ${grid}`,
    width: size,
    height: size,
    'aria-hidden': true,
    focusable: false,
    ...rest,
  } as const;
}

/** A solid chevron pointing left. */
export function BackArrowIcon(props: ReaderIconProps) {
  return (
    <svg {...iconFrame(20, 20, props)} fill="currentColor">
      <path d="M12.6 3.2a1.2 1.2 0 0 1 1.7 1.7L9.2 10l5.1 5.1a1.2 1.2 0 0 1-1.7 1.7L6.7 10.9a1.3 1.3 0 0 1 0-1.8z" />
    </svg>
  );
}

/** A rounded sheet with six text lines, the top one shorter. */
export function ContentsIcon(props: ReaderIconProps) {
  const lines = [7.5, 9.5, 11.5, 13.5, 15.5, 17.5];
  return (
    <svg {...iconFrame(22, 22, props)} fill="none">
      <mask id="content-mask" maskUnits="userSpaceOnUse" x={0} y={0} width={22} height={22} style={{ maskType: 'luminance' }}>
        <rect width={22} height={22} fill="white" />
      </mask>
      <g mask="url(#content-mask)" stroke="currentColor" strokeLinecap="round">
        <rect x={3.5} y={2} width={15} height={18} rx={2.5} strokeWidth={1.6} />
        {lines.map((y, i) => (
          <path key={y} d={`M6.5 ${y}H${i === 0 ? 11.5 : 15.5}`} strokeWidth={1.3} />
        ))}
      </g>
    </svg>
  );
}

/** A standing figure with spread arms inside a ring. */
export function AccessibilityIcon(props: ReaderIconProps) {
  return (
    <svg {...iconFrame(24, 24, props)} fill="none">
      <circle cx={12} cy={12} r={10.5} stroke="currentColor" strokeWidth={2} />
      <circle cx={12} cy={6.8} r={1.6} fill="currentColor" />
      <path
        d="M7 9.6l5 1.1 5-1.1M12 10.7v3.4M12 14.1l-2.4 4.4M12 14.1l2.4 4.4"
        stroke="currentColor"
        strokeWidth={1.8}
        strokeLinecap="round"
        strokeLinejoin="round"
      />
    </svg>
  );
}

// One open hand with the thumb on the left, drawn on a 24 grid.
const HAND =
  'M8.5 21A4.5 4.5 0 0 1 4 16.5v-5a1.5 1.5 0 0 1 3 0V13h.5V5a1.5 1.5 0 0 1 3 0v6h.5V3.5a1.5 1.5 0 0 1 3 0V11h.5V5' +
  'a1.5 1.5 0 0 1 3 0v6.5h.5V8a1.5 1.5 0 0 1 3 0v8a5 5 0 0 1-5 5z';

/** Two signing hands, drawn on a 50 grid. */
export function SignLanguageIcon(props: ReaderIconProps) {
  return (
    <svg {...iconFrame(50, 44, props)} fill="currentColor">
      <path transform="translate(1 14) rotate(-10 12 12) scale(1.08)" d={HAND} />
      <path transform="translate(49 4) scale(-1.08 1.08)" d={HAND} />
      <path d="M22 8.5q3-3 6 0M20.5 5q4.5-4.5 9 0" fill="none" stroke="currentColor" strokeWidth={1.6} strokeLinecap="round" />
    </svg>
  );
}

/** Two corner brackets, bottom-left and top-right. */
export function ExpandIcon(props: ReaderIconProps) {
  return (
    <svg {...iconFrame(41, 41, props)} fill="none" stroke="currentColor" strokeWidth={3} strokeLinecap="round" strokeLinejoin="round">
      <path d="M18 33H8V23" />
      <path d="M23 8h10v10" />
    </svg>
  );
}
