// A control that cannot be used now (a check with nothing new to check, a word
// already placed) is drawn grey, not faded: its text reads at 4.5:1 and its
// edge at 3:1 in every theme, from the theme's block tokens.

/** For a button that is disabled now and then: its colours while disabled, or while locked (aria-disabled). */
export const WHEN_DISABLED =
  'disabled:cursor-not-allowed disabled:bg-blk-surface-raised disabled:text-blk-text-soft disabled:inset-ring-2 disabled:inset-ring-blk-text-muted ' +
  'aria-disabled:cursor-not-allowed aria-disabled:bg-blk-surface-raised aria-disabled:text-blk-text-soft aria-disabled:inset-ring-2 aria-disabled:inset-ring-blk-text-muted';

/** For a control with a border of its own, drawn as used up. */
export const USED_UP = 'cursor-default border-blk-text-muted bg-blk-surface-raised text-blk-text-soft';
