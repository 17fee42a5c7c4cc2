import { useId, type SVGProps } from 'react';
import type { IconEntry, IconVariant } from './registry';

export interface DrawnIconProps extends Omit<SVGProps<SVGSVGElement>, 'children' | 'dangerouslySetInnerHTML'> {
  /** One drawing of the registry (`iconHome`); nothing is drawn without one. */
  drawing: IconEntry | undefined;
  variant?: IconVariant;
  /** Accessible name; without it the icon is decoration. */
  title?: string;
  /** Width and height in CSS pixels. */
  size?: number;
}

/**
 * One icon, inline, painted in the current text colour. Screens import the
 * drawings they use one by one, so their scripts carry only those; `Icon`
 * takes a name for icons chosen by data.
 */
export function DrawnIcon({ drawing, variant = 'regular', title, size = 24, ...rest }: DrawnIconProps) {
  // Gradient ids are made unique per icon: a gradient whose first copy sits in
  // a hidden subtree would otherwise paint nothing in the visible ones.
  const scope = useId().replace(/[^a-zA-Z0-9]/g, '');
  if (!drawing) return null;
  const body = variant === 'filled' && drawing.f ? drawing.f : drawing.r;
  const markup = body.includes('id="aul-icon-') ? body.replaceAll('aul-icon-', `aul-icon-${scope}-`) : body;
  const labelling = title === undefined ? { 'aria-hidden': true as const } : { role: 'img', 'aria-label': title };
  return (
    <svg
      xmlns="http://www.w3.org/2000/svg"
      viewBox={drawing.v}
      width={size}
      height={size}
      fill="currentColor"
      {...labelling}
      {...rest}
      // The drawings are the program's own constant markup, never content.
      dangerouslySetInnerHTML={{ __html: markup }}
    />
  );
}
