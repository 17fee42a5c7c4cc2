// The "−" and "+" of a setting (Ajustes, the readers' panels). A press says the
// new value, since the value beside the buttons changes its text only, which no
// screen reader says. At a limit the button keeps the focus: disabled, it lost
// it and the focus rescue sent it on to the next control, whose next press
// changed another setting. It is aria-disabled instead, and a press there
// changes nothing and says the limit again.
import { useEffect, useRef } from 'react';
import { announce } from '../announce/announce';

export interface StepperSpec {
  /** What the setting is called, as said: "Tamaño de letra". */
  name: string;
  value: number;
  min: number;
  max: number;
  /** The values one step down and one step up, kept within min..max by the caller's own rule. */
  down: number;
  up: number;
  /** The value as shown: "20 px". */
  display: string;
  onChange: (value: number) => void;
}

export interface StepButtonProps {
  'aria-disabled'?: true;
  onClick: () => void;
}

/** What a press says: the value, and the limit when the value is at one. */
export function stepWords({ name, value, min, max, display }: Pick<StepperSpec, 'name' | 'value' | 'min' | 'max' | 'display'>): string {
  const said = `${name.charAt(0).toUpperCase()}${name.slice(1)}: ${display}`;
  if (value >= max) return `${said}. Es el máximo.`;
  if (value <= min) return `${said}. Es el mínimo.`;
  return said;
}

export function useStepper(spec: StepperSpec): { down: StepButtonProps; up: StepButtonProps } {
  const { name, value, min, max, display, onChange } = spec;
  // Said once the new value is drawn, in its own words.
  const pressed = useRef(false);
  useEffect(() => {
    if (!pressed.current) return;
    pressed.current = false;
    announce(stepWords({ name, value, min, max, display }));
  }, [display, name, value, min, max]);

  const button = (atLimit: boolean, next: number): StepButtonProps => ({
    ...(atLimit ? { 'aria-disabled': true as const } : {}),
    onClick: () => {
      if (atLimit || next === value) {
        announce(stepWords({ name, value, min, max, display }));
        return;
      }
      pressed.current = true;
      onChange(next);
    },
  });
  return { down: button(value <= min, spec.down), up: button(value >= max, spec.up) };
}
