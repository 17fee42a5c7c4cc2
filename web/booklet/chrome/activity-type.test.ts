// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { activityTypeColor, activityTypeLabel } from './activity-type';

describe('activity type label and colour', () => {
  it.each([
    ['lectura', 'Lectura', '#3D7A5A'],
    ['escritura', 'Escritura', '#2563EB'],
    ['drag-drop', 'Drag & Drop', '#C2410C'],
    ['interactiva', 'Interactiva', '#0D9488'],
    ['evaluacion', 'Evaluación', '#B45309'],
    ['juego', 'juego', '#6B7280'],
    ['Lectura', 'Lectura', '#6B7280'],
    ['constructor', 'constructor', '#6B7280'],
    ['', '', '#6B7280'],
  ])('%j', (type, label, color) => {
    expect(activityTypeLabel(type)).toBe(label);
    expect(activityTypeColor(type)).toBe(color);
  });
});
