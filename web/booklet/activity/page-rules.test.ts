// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { ActivityPage, FasciculoActivity } from '../../data/document-types';
import {
  evaluationSubtitle,
  fontFamilyCss,
  hasSignLanguage,
  narrationList,
  nextTurn,
  pagesToDraw,
  previousTurn,
  rainbowTitleFor,
  readingStyle,
  sequenceTheme,
  signLanguagePageKey,
  finishedActivityWords,
} from './page-rules';

const page = (fields: Partial<ActivityPage> = {}): ActivityPage => ({ id: 'p', title: 'T', content: [], ...fields });
const activity = (pages: ActivityPage[], number = 2): FasciculoActivity =>
  ({ slug: 'a', number, type: 'lectura', title: 'A', pages }) as FasciculoActivity;
const clip = { label: 'Hola', poster: 'p.jpg' };

describe('activity page rules', () => {
  it.each([
    [1, 3, false, [1]],
    [1, 3, true, [1, 2, 0]],
    [0, 3, true, [0, 1]],
    [2, 3, true, [2, 1]],
    [0, 1, true, [0]],
    [0, 0, true, []],
    [3, 3, true, []],
  ])('page %i of %i, neighbours drawn ahead %s: draws %j, the current one first', (index, count, ahead, expected) => {
    expect(pagesToDraw(index, count, ahead)).toEqual(expected);
  });

  it.each([
    [['/t.mp3', '/i.mp3'], ['/t.mp3', '/i.mp3']],
    ['/t.mp3', ['/t.mp3']],
    [undefined, []],
  ])('narration list of %j is %j', (audioSrc, expected) => {
    expect(narrationList(page({ audioSrc }))).toEqual(expected);
  });

  it('has no narration without a page', () => {
    expect(narrationList(undefined)).toEqual([]);
  });

  it.each([
    ['first page holds the header', [page({ content: [{ type: 'text' }, { type: 'evaluation-header', text: 'Evaluación' }] })], 'Evaluación'],
    ['only a later page holds it', [page(), page({ content: [{ type: 'evaluation-header', text: 'Tarde' }] })], null],
    ['the header has no text', [page({ content: [{ type: 'evaluation-header' }] })], null],
    ['no pages', [], null],
  ])('evaluation subtitle when %s', (_case, pages, expected) => {
    expect(evaluationSubtitle(activity(pages))).toBe(expected);
  });

  it.each([
    [[page(), page({ videoLSE: [clip] })], true],
    [[page({ videoLSE: [] }), page()], false],
    [[], false],
  ])('sign language %#', (pages, expected) => {
    expect(hasSignLanguage(activity(pages))).toBe(expected);
  });

  it.each([
    [page({ rainbowTitle: false }), 1, false],
    [page({ rainbowTitle: true }), 3, true],
    [page(), 1, true],
    [page(), 2, false],
  ])('rainbow title %#', (p, number, expected) => {
    expect(rainbowTitleFor(p, activity([p], number))).toBe(expected);
  });

  it('keys the sign-language panel by page id, else by index', () => {
    expect(signLanguagePageKey('las-vocales', page({ id: 'v-1' }), 0)).toBe('las-vocales-v-1');
    expect(signLanguagePageKey('las-vocales', page({ id: 7 }), 0)).toBe('las-vocales-7');
    expect(signLanguagePageKey('las-vocales', { title: 'x', content: [] } as unknown as ActivityPage, 2)).toBe('las-vocales-2');
  });

  it.each([
    ['inside the activity', 2, 'prev', { kind: 'page', index: 1 }],
    ['first page, a previous activity', 0, 'prev', { kind: 'activity', slug: 'prev' }],
    ['first page of the first activity', 0, null, null],
  ] as const)('previous: %s', (_case, index, prev, expected) => {
    expect(previousTurn(index, prev)).toEqual(expected);
  });

  it.each([
    ['inside the activity', 0, 3, 'next', { kind: 'page', index: 1 }],
    ['last page, a next activity', 2, 3, 'next', { kind: 'activity', slug: 'next' }],
    ['last page of the last activity', 2, 3, null, null],
    ['an activity without pages', 0, 0, 'next', { kind: 'activity', slug: 'next' }],
    ['no pages and no next activity', 0, 0, null, null],
  ] as const)('next: %s', (_case, index, count, next, expected) => {
    expect(nextTurn(index, count, next)).toEqual(expected);
  });

  it('themes the page with the sequence colour only under the normal contrast', () => {
    expect(sequenceTheme('#2F7D38', 'normal')).toEqual({
      '--on-sequence': 'var(--color-blk-on-record-light)',
      '--on-sequence-opposite': 'var(--color-blk-on-record-dark)',
      '--color-primary': '#2F7D38',
      '--color-primary-light': 'color-mix(in srgb, #2F7D38 12%, white)',
      '--color-primary-dark': 'color-mix(in srgb, #2F7D38, black 20%)',
      '--sequence-primary': '#2F7D38',
      '--sequence-primary-light': 'color-mix(in srgb, #2F7D38 12%, white)',
      '--sequence-primary-dark': 'color-mix(in srgb, #2F7D38, black 20%)',
      '--color-border-focus': '#2F7D38',
      backgroundColor: '#2F7D38',
    });
    expect(sequenceTheme('#2F7D38', 'dark')).toBeNull();
    expect(sequenceTheme(undefined, 'normal')).toBeNull();
  });

  it('a light sequence colour grounds the page but fills the primary controls darker, for their white', () => {
    expect(sequenceTheme('#FDE68A', 'normal')).toMatchObject({
      backgroundColor: '#FDE68A',
      '--color-primary-light': 'color-mix(in srgb, #FDE68A 12%, white)',
      '--color-primary': 'color-mix(in srgb, #FDE68A, black 50%)',
      '--color-primary-dark': 'color-mix(in srgb, color-mix(in srgb, #FDE68A, black 50%), black 20%)',
      '--color-border-focus': 'color-mix(in srgb, #FDE68A, black 50%)',
    });
  });

  it.each([
    ['#8B5CF6', 'light', 'black'],
    ['#A855F7', 'dark', 'white'],
  ])('a mid-tone sequence colour %s grounds the page a shade off, so its %s ink reads on it', (colour, ink, towards) => {
    const theme = sequenceTheme(colour, 'normal')!;
    expect(theme['--on-sequence']).toBe(`var(--color-blk-on-record-${ink})`);
    expect(theme.backgroundColor).toMatch(new RegExp(`^color-mix\\(in srgb, ${colour}, ${towards} \\d+%\\)$`));
  });

  it.each([
    ['#1F6F96', 'light'],
    ['#9A3412', 'light'],
    ['#FDE68A', 'dark'],
    ['#FFF', 'dark'],
    ['#22C55E', 'dark'],
    ['rebeccapurple', 'light'],
  ])('on the sequence colour %s the cover writes in the %s ink', (colour, ink) => {
    const theme = sequenceTheme(colour, 'normal')!;
    const other = ink === 'light' ? 'dark' : 'light';
    expect([theme['--on-sequence'], theme['--on-sequence-opposite']]).toEqual([
      `var(--color-blk-on-record-${ink})`,
      `var(--color-blk-on-record-${other})`,
    ]);
  });

  it('the reading font applies only when one is chosen', () => {
    expect(fontFamilyCss('andika')).toBe('var(--font-andika, sans-serif), sans-serif');
    expect(fontFamilyCss('normal')).toBeUndefined();
  });
});

describe('the words said on leaving an activity', () => {
  it.each([
    ['Las  vocales\n', 'Actividad completada: Las vocales.'],
    [' ', 'Actividad completada.'],
  ])('moving on from the last page of %j', (title, words) => {
    expect(finishedActivityWords(title)).toBe(words);
  });
});

describe('reading style of the content area', () => {
  it('keeps the default page as it is: scale 1, no spacing marks', () => {
    const { style, attributes } = readingStyle({ fontSize: 18, letterSpacing: 0, wordSpacing: 0, lineHeight: 1.5 });
    expect(style).toMatchObject({ fontSize: '18px', '--reading-scale': '1', '--reading-leading': '1' });
    expect(attributes).toEqual({ 'data-letter-spacing': undefined, 'data-word-spacing': undefined });
  });

  it('hands on the size and line height as factors and marks the spacings', () => {
    const { style, attributes } = readingStyle({ fontSize: 27, letterSpacing: 0.35, wordSpacing: 0.5, lineHeight: 2.25 });
    expect(style).toEqual({
      fontSize: '27px',
      '--reading-scale': '1.5',
      '--reading-leading': '1.5',
      '--reading-letter-spacing': '0.35em',
      '--reading-word-spacing': '0.5em',
    });
    expect(attributes).toEqual({ 'data-letter-spacing': '0.35', 'data-word-spacing': '0.5' });
  });
});
