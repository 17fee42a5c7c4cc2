import type { SVGProps } from 'react';

export interface InfoIconProps extends Omit<SVGProps<SVGSVGElement>, 'children'> {
  /** Width and height in CSS pixels. */
  size?: number | string;
  /** Accessible name; without it the icon is decoration. */
  title?: string;
}

// A disc of radius 22 with a lower-case "i" (dot, stem, curved foot) cut out
// by the even-odd rule, so the letter shows whatever lies behind the icon.
const DISC = 'M2 24a22 22 0 1 0 44 0a22 22 0 1 0-44 0z';
const DOT = 'M21 14a3 3 0 1 0 6 0a3 3 0 1 0-6 0z';
const STEM = 'M21 20h5v11q0 2 2 2h2v3h-5q-4 0-4-4z';

/** The information sign of the descriptive-audio button, in the current text colour. */
export function InfoIcon({ size = 48, title, ...rest }: InfoIconProps) {
  const labelling = title === undefined ? { 'aria-hidden': true as const } : { role: 'img', 'aria-label': title };
  return (
    <svg
      xmlns="http://www.w3.org/2000/svg"
      viewBox="0 0 48 48"
      width={size}
      height={size}
      fill="currentColor"
      {...labelling}
      {...rest}
    >
      {title !== undefined && <title>{title}</title>}
      <path fillRule="evenodd" d={`${DISC}${DOT}${STEM}`} />
    </svg>
  );
}
