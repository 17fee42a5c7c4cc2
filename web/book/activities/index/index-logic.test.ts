// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { activityCardLook, activityCardTexts, indexHeading, indexSummary } from './index-logic';

describe('activityCardLook', () => {
  it.each([
    ['letter_selection', 'blue-600', 'blue-800', 'book_open'],
    ['syllable_completion', 'green-700', 'green-900', 'puzzle'],
    ['character_quote', 'purple-600', 'purple-800', 'users'],
    ['sequence_ordering', 'orange-700', 'orange-900', 'list_ordered'],
    ['phrase_classification', 'rose-600', 'rose-800', 'check_circle'],
    ['story_ending_choice', 'teal-700', 'teal-900', 'lightbulb'],
    ['image_word_match', 'gray-600', 'gray-800', 'puzzle'],
    ['dibujo_libre', 'gray-600', 'gray-800', 'puzzle'],
    ['constructor', 'gray-600', 'gray-800', 'puzzle'],
  ])('%s: gradient from %s, hover down to %s, icon %s', (type, from, hoverTo, icon) => {
    const look = activityCardLook(type);
    expect(look.gradientClass).toContain(`from-book-${from} `);
    expect(look.gradientClass).toContain(`hover:to-book-${hoverTo}`);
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
