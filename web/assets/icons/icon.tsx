import { useId, type SVGProps } from 'react';
import { ICON_REGISTRY, type IconName, type IconVariant } from './registry';

export type { IconName, IconVariant } from './registry';

export interface IconProps extends Omit<SVGProps<SVGSVGElement>, 'name' | 'children' | 'dangerouslySetInnerHTML'> {
  name: IconName;
  variant?: IconVariant;
  /** Accessible name; without it the icon is decoration. */
  title?: string;
  /** Width and height in CSS pixels. */
  size?: number;
}

/** One icon of the registry, inline, painted in the current text colour. */
export function Icon({ name, variant = 'regular', title, size = 24, ...rest }: IconProps) {
  const entry = ICON_REGISTRY[name];
  // Gradient ids are made unique per icon: a gradient whose first copy sits in
  // a hidden subtree would otherwise paint nothing in the visible ones.
  const scope = useId().replace(/[^a-zA-Z0-9]/g, '');
  if (!entry) return null;
  const drawing = variant === 'filled' && entry.f ? entry.f : entry.r;
  const markup = drawing.includes('id="aul-icon-') ? drawing.replaceAll('aul-icon-', `aul-icon-${scope}-`) : drawing;
  const labelling = title === undefined ? { 'aria-hidden': true as const } : { role: 'img', 'aria-label': title };
  return (
    <svg
      xmlns="http://www.w3.org/2000/svg"
      viewBox={entry.v}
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
