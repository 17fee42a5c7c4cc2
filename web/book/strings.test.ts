// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { BOOK_STRINGS, bookActivityDescription, bookActivityTypeName } from './strings';

describe('BOOK_STRINGS', () => {
  it('has its fifteen sections in order and 110 entries', () => {
    expect(Object.keys(BOOK_STRINGS)).toEqual([
      'feedback', 'activityTypes', 'activityDescriptions', 'activityIndex', 'activityRenderer', 'buttons',
      'characterQuote', 'accessibility', 'bookReader', 'glossary', 'sidebar', 'lse', 'audio', 'header',
      'descriptiveAudio',
    ]);
    const entries = Object.values(BOOK_STRINGS).reduce((sum, section) => sum + Object.keys(section).length, 0);
    expect(entries).toBe(110);
    expect(BOOK_STRINGS.accessibility.sizeLabels).toHaveLength(5);
    expect(BOOK_STRINGS.accessibility.transparencyLabels).toHaveLength(5);
  });

  it.each<[string, () => string, string]>([
    ['index count 0', () => BOOK_STRINGS.activityIndex.activityCount(0), '0 actividad'],
    ['index count 1', () => BOOK_STRINGS.activityIndex.activityCount(1), '1 actividad'],
    ['index count 2', () => BOOK_STRINGS.activityIndex.activityCount(2), '2 actividades'],
    ['index summary', () => BOOK_STRINGS.activityIndex.totalSummary(12, 3), 'Total: 12 actividades en 3 categorías'],
    ['no grouping separator', () => BOOK_STRINGS.activityIndex.totalSummary(1234, 5), 'Total: 1234 actividades en 5 categorías'],
    ['renderer progress', () => BOOK_STRINGS.activityRenderer.progressOf(2, 5), '2 de 5'],
    ['page picture of page 1', () => BOOK_STRINGS.bookReader.pageAlt(1), 'Página 1'],
    ['sidebar page of index 0', () => BOOK_STRINGS.sidebar.pageOf(0), 'Página 1'],
    ['sidebar page of index 9', () => BOOK_STRINGS.sidebar.pageOf(9), 'Página 10'],
    ['sidebar count 1 has one form', () => BOOK_STRINGS.sidebar.activityCount(1), '1 actividades'],
    ['sidebar exercises', () => BOOK_STRINGS.sidebar.interactiveExercises(4), '4 ejercicios interactivos'],
    ['sidebar pages', () => BOOK_STRINGS.sidebar.pageCount(14), '14 páginas'],
  ])('%s', (_what, text, expected) => {
    expect(text()).toBe(expected);
  });
});

describe('activity type name and description', () => {
  it.each<[string, string, string]>([
    ['letter_selection', 'Selección de Letras', 'Identifica las letras correctas e incorrectas en las palabras del cuento'],
    ['story_ending_choice', 'Elige un Final', 'Imagina y elige un final para la historia'],
    ['image_word_match', 'Actividades', 'Practica con diferentes ejercicios'],
    ['unknown', 'Actividades', 'Practica con diferentes ejercicios'],
    ['constructor', 'Actividades', 'Practica con diferentes ejercicios'],
  ])('%s', (type, name, description) => {
    expect(bookActivityTypeName(type)).toBe(name);
    expect(bookActivityDescription(type)).toBe(description);
  });
});
