// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { activityCardLook, activityCardTexts, indexHeading, indexSummary } from './index-logic';

describe('activityCardLook', () => {
  it.each([
    ['letter_selection', '#2563EB', '#1E40AF', 'book_open'],
    ['syllable_completion', '#15803D', '#14532D', 'puzzle'],
    ['character_quote', '#9333EA', '#6B21A8', 'users'],
    ['sequence_ordering', '#C2410C', '#7C2D12', 'list_ordered'],
    ['phrase_classification', '#E11D48', '#9F1239', 'check_circle'],
    ['story_ending_choice', '#0F766E', '#134E4A', 'lightbulb'],
    ['image_word_match', '#4B5563', '#1F2937', 'puzzle'],
    ['dibujo_libre', '#4B5563', '#1F2937', 'puzzle'],
    ['constructor', '#4B5563', '#1F2937', 'puzzle'],
  ])('%s: gradient from %s, hover down to %s, icon %s', (type, from, hoverTo, icon) => {
    const look = activityCardLook(type);
    expect(look.gradientClass).toContain(`from-[${from}]`);
    expect(look.gradientClass).toContain(`hover:to-[${hoverTo}]`);
    expect(look.icon).toBe(icon);
  });
});

describe('activityCardTexts', () => {
  it.each([
    [
      { type: 'image_word_match', count: 1 },
      'Actividades',
      'Practica con diferentes ejercicios (1 actividad)',
      '1 act.',
    ],
    [
      { type: 'letter_selection', count: 3 },
      'Selección de Letras',
      'Identifica las letras correctas e incorrectas en las palabras del cuento (3 actividades)',
      '3 act.',
    ],
  ])('%o', (group, title, description, pill) => {
    expect(activityCardTexts(group)).toEqual({ title, description, pill });
  });
});

describe('indexHeading', () => {
  it.each([
    ['El cuento de Pito', 'cuento de Pito'],
    ['el  cuento', 'cuento'],
    ['EL\tjuego', 'juego'],
    ['Elige un final', 'Elige un final'],
    ['Actividades', 'Actividades'],
    ['Del cuento', 'Del cuento'],
    ['', ''],
    [undefined, ''],
  ])('%o → %o', (title, heading) => {
    expect(indexHeading(title)).toBe(heading);
  });
});

describe('indexSummary', () => {
  it.each([
    [[], 'Total: 0 actividades en 0 categorías'],
    [[{ count: 2 }, { count: 1 }], 'Total: 3 actividades en 2 categorías'],
  ])('%o → %s', (groups, text) => {
    expect(indexSummary(groups)).toBe(text);
  });
});
