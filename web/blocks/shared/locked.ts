// The blocks' answers lock their controls as every other control does.
export { lockedButton, lockedField } from '../../shared/focus/locked';
