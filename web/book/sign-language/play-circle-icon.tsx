import type { SVGProps } from 'react';

/**
 * A ring round a right-pointing play triangle, 41 × 41, in the current text
 * colour. The triangle's round stroke gives its rounded corners and brings
 * its height to 8.56.
 */
export function PlayCircleIcon(props: Omit<SVGProps<SVGSVGElement>, 'children'>) {
  return (
    <svg
      xmlns="http://www.w3.org/2000/svg"
      viewBox="0 0 41 41"
      width={41}
      height={41}
      fill="none"
      aria-hidden="true"
      focusable="false"
      {...props}
    >
      <circle cx={20.5} cy={21} r={14.85} stroke="currentColor" strokeWidth={3.3} />
      <path
        d="M18.3 17.47v7.06l6.1-3.53z"
        fill="currentColor"
        stroke="currentColor"
        strokeWidth={1.5}
        strokeLinejoin="round"
      />
    </svg>
  );
}
