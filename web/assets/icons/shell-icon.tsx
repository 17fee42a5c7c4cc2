import { DrawnIcon, type DrawnIconProps } from './drawn-icon';
import { SHELL_ICONS, type ShellIconName } from './shell-icons';

export type { ShellIconName } from './shell-icons';

export interface ShellIconProps extends Omit<DrawnIconProps, 'drawing' | 'name'> {
  name: ShellIconName;
}

/** One of the shell's own icons by name, without the rest of the set. */
export function ShellIcon({ name, ...rest }: ShellIconProps) {
  return <DrawnIcon drawing={SHELL_ICONS[name]} {...rest} />;
}
