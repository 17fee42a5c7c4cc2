// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { activityTypeColor, activityTypeLabel } from './activity-type';

describe('activity type label and colour', () => {
  it.each([
    ['lectura', 'Lectura', 'var(--color-blk-leaf)'],
    ['escritura', 'Escritura', 'var(--color-blk-accent)'],
    ['drag-drop', 'Drag & Drop', 'var(--color-blk-orange-700)'],
    ['interactiva', 'Interactiva', 'var(--color-blk-teal-600)'],
    ['evaluacion', 'Evaluación', 'var(--color-blk-amber-700)'],
    ['juego', 'juego', 'var(--color-blk-text-muted)'],
    ['Lectura', 'Lectura', 'var(--color-blk-text-muted)'],
    ['constructor', 'constructor', 'var(--color-blk-text-muted)'],
    ['', '', 'var(--color-blk-text-muted)'],
  ])('%j', (type, label, color) => {
    expect(activityTypeLabel(type)).toBe(label);
    expect(activityTypeColor(type)).toBe(color);
  });
});
