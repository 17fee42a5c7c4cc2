import { DrawnIcon, type DrawnIconProps } from './drawn-icon';
import { ICON_REGISTRY, type IconName } from './registry';

export type { IconName, IconVariant } from './registry';

export interface IconProps extends Omit<DrawnIconProps, 'drawing' | 'name'> {
  name: IconName;
}

/** One icon of the registry by name; this brings the whole set into the script. */
export function Icon({ name, ...rest }: IconProps) {
  return <DrawnIcon drawing={ICON_REGISTRY[name]} {...rest} />;
}
