// @vitest-environment node
// The framework's judging rules, as tables.
import { describe, expect, it } from 'vitest';
import { activityClip } from './activity-clips';
import { activityArrowTargets } from './activity-page-arrows';
import { activityTypeChipColor } from './activity-type-colors';
import { feedbackClipUrl } from './play-feedback-audio';
import type { FeedbackAudios } from './types';
import { instructionHighlightIndex, type InstructionHighlightInput } from './use-instruction-highlight';

const RIGHT = '/audios/activities/VO_Muy bien.wav';
const WRONG = '/audios/activities/VO_Intenta de nuevo.wav';

describe('the verdict sound', () => {
  it.each<[string, boolean, FeedbackAudios | null | undefined, string]>([
    ['no record, right', true, undefined, RIGHT],
    ['no record, wrong', false, undefined, WRONG],
    ['null record', false, null, WRONG],
    ['own clips, right', true, { correct: '/bien.mp3', incorrect: '/mal.mp3' }, '/bien.mp3'],
    ['own clips, wrong', false, { correct: '/bien.mp3', incorrect: '/mal.mp3' }, '/mal.mp3'],
    ['only correct given, right', true, { correct: '/bien.mp3' }, '/bien.mp3'],
    ['only correct given, wrong', false, { correct: '/bien.mp3' }, WRONG],
    ['a null field', true, { correct: null, incorrect: '/mal.mp3' }, RIGHT],
    ['an empty text counts as present', false, { correct: '/bien.mp3', incorrect: '' }, ''],
  ])('%s', (_case, isCorrect, audios, url) => {
    expect(feedbackClipUrl(isCorrect, audios)).toBe(url);
  });
});

describe('the end button "Continuar" and the arrows', () => {
  // currentPage, totalPages → previous target, next target (null = disabled)
  it.each<[number, number, number | null, number | null]>([
    [0, 7, null, 1],
    [3, 7, 2, 4],
    [6, 7, 5, null],
    [0, 1, null, null],
  ])('at %i of %i: previous %s, next %s', (current, total, previous, next) => {
    expect(activityArrowTargets(current, total - 1)).toEqual({ previous, next });
  });
});

describe('the title chip colour', () => {
  it.each([
    ['letter_selection', 'var(--color-book-blue-600)', 'var(--color-book-blue-700)'],
    ['syllable_completion', 'var(--color-book-green-700)', 'var(--color-book-green-800)'],
    ['character_quote', 'var(--color-book-purple-600)', 'var(--color-book-purple-700)'],
    ['sequence_ordering', 'var(--color-book-orange-700)', 'var(--color-book-orange-800)'],
    ['phrase_classification', 'var(--color-book-rose-600)', 'var(--color-book-rose-700)'],
    ['story_ending_choice', 'var(--color-book-teal-700)', 'var(--color-book-teal-800)'],
    ['image_word_match', 'var(--color-book-gray-600)', 'var(--color-book-gray-700)'],
    ['crossword', 'var(--color-book-gray-600)', 'var(--color-book-gray-700)'],
    ['toString', 'var(--color-book-gray-600)', 'var(--color-book-gray-700)'],
  ])('%s is %s, %s under the pointer', (type, bg, hover) => {
    expect(activityTypeChipColor(type)).toEqual({ bg, hover });
  });
});

describe('the highlighted instruction word', () => {
  const timestamps = [
    { start: 0.2, end: 0.6 },
    { start: 0.7, end: 1.0 },
  ];
  const base: InstructionHighlightInput = { timestamps, currentAudioTime: 0.3, activeSegmentId: 1, validSegmentIds: [1] };
  it.each<[string, Partial<InstructionHighlightInput>, number | null]>([
    ['inside the first word', {}, 0],
    ['at the end of the second word', { currentAudioTime: 1.0 }, 1],
    ['between two words', { currentAudioTime: 0.65 }, null],
    ['time 0', { currentAudioTime: 0 }, null],
    ['no segment', { activeSegmentId: null }, null],
    ['another segment', { activeSegmentId: 2 }, null],
    ['no timestamps', { timestamps: [] }, null],
    ['absent timestamps', { timestamps: undefined }, null],
    ['a quote segment', { activeSegmentId: 4, validSegmentIds: [3, 4, 5] }, 0],
  ])('%s', (_case, change, index) => {
    expect(instructionHighlightIndex({ ...base, ...change })).toBe(index);
  });
});

describe('an item clip', () => {
  const clips = { targetWord: '/palabra.mp3', letters: { p: '/p.mp3', m: '' }, characters: { '3': '/gato.mp3' }, quote: 7 };
  it.each<[string, string, string | number | undefined, string | null]>([
    ['a plain entry', 'targetWord', undefined, '/palabra.mp3'],
    ['a map entry', 'letters', 'p', '/p.mp3'],
    ['a numeric id written in decimal', 'characters', 3, '/gato.mp3'],
    ['an item without entry', 'letters', 's', null],
    ['an empty URL', 'letters', 'm', null],
    ['a missing map', 'images', 'a', null],
    ['a map asked as a plain entry', 'letters', undefined, null],
    ['a value that is no text', 'quote', undefined, null],
    ['an inherited name', 'toString', undefined, null],
  ])('%s', (_case, name, key, url) => {
    expect(activityClip(clips, name, key)).toBe(url);
  });

  it('is none without a clip record', () => {
    expect(activityClip(undefined, 'targetWord')).toBeNull();
  });
});
