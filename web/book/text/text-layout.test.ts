// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { BookTextBlock } from '../../data/document-types';
import { bookFontVariable } from './constants';
import { blockBoxStyle, findActiveWordIndex, haloColor, lineEndIndices, stackShifts, textBlockStyle } from './text-layout';

const DARK = 'var(--color-book-on-record-dark)';
const LIGHT = 'var(--color-book-on-record-light)';

function block(fields: Partial<BookTextBlock> = {}): BookTextBlock {
  return { id: 'b1', text: 'Uno dos tres cuatro cinco', position: {}, ...fields };
}

const TIMED = block({
  audioSegmentId: 1,
  wordTimestamps: [
    { word: 'Uno', start: 0, end: 0.5 },
    { word: 'dos', start: 0.5, end: 1.0 },
    { word: 'tres', start: 1.2, end: 1.6 },
    { word: 'cuatro', start: 1.6, end: 2.0 },
    { word: 'cinco', start: 2.0, end: 2.4 },
  ],
});

describe('findActiveWordIndex', () => {
  it.each([
    { t: 0, lit: null, why: 'nothing at 0, not even a word starting there' },
    { t: -1, lit: null, why: 'nothing before the start' },
    { t: 0.01, lit: 0, why: 'the first word just after the start' },
    { t: 0.5, lit: 0, why: 'a shared edge belongs to the earlier word' },
    { t: 0.75, lit: 1, why: 'inside the second word' },
    { t: 1.1, lit: 1, why: 'a pause between words keeps the word just spoken' },
    { t: 1.6, lit: 2, why: 'end of word 3 and start of word 4' },
    { t: 2.4, lit: 4, why: 'the end of the last word' },
    { t: 2.5, lit: null, why: 'after the last word' },
  ])('at $t s lights $lit: $why', ({ t, lit }) => {
    expect(findActiveWordIndex(TIMED, t, 1)).toBe(lit);
  });

  it.each([
    { name: 'another segment plays', b: TIMED, active: 2 },
    { name: 'no segment plays', b: TIMED, active: null },
    { name: 'the block names no segment', b: { ...TIMED, audioSegmentId: undefined }, active: 1 },
    { name: 'the block names segment 0', b: { ...TIMED, audioSegmentId: 0 }, active: 0 },
    { name: 'the block names an empty segment', b: { ...TIMED, audioSegmentId: '' }, active: '' },
    { name: 'the block has no timings', b: { ...TIMED, wordTimestamps: [] }, active: 1 },
  ])('lights nothing when $name', ({ b, active }) => {
    expect(findActiveWordIndex(b, 0.75, active)).toBeNull();
  });
});

describe('textBlockStyle', () => {
  it.each([
    {
      name: 'default colour at 50 %',
      b: block(),
      o: 50,
      want: { background: 'color-mix(in srgb, var(--color-book-page-backing, var(--color-book-record-box)) 50%, transparent)', padding: '0 12px', borderRadius: 6 },
    },
    {
      name: 'own hex colour at full strength, no halo',
      b: block({ backgroundColor: '#FF0080' }),
      o: 100,
      want: { background: 'color-mix(in srgb, var(--color-book-page-backing, #FF0080) 100%, transparent)', textShadow: 'none' },
    },
    { name: 'a named colour stays whole', b: block({ backgroundColor: 'red' }), o: 50, want: { background: 'var(--color-book-page-backing, red)' } },
    {
      name: 'no background at 0 %',
      b: block({ backgroundColor: '#FF0080' }),
      o: 0,
      want: { background: 'transparent', padding: 0, borderRadius: 0, lineHeight: 'var(--book-text-line-height-no-bg, 1.5)' },
    },
    { name: 'line height with a background', b: block(), o: 10, want: { lineHeight: 'var(--book-text-line-height-with-bg, 1.5)' } },
    { name: 'own line height', b: block({ lineHeight: 1.2 }), o: 10, want: { lineHeight: 1.2 } },
    { name: 'white by default', b: block(), o: 0, want: { color: 'var(--color-book-page-text, white)', fontWeight: 'var(--book-text-weight, 400)' } },
    {
      name: 'own colour and weight',
      b: block({ textColor: '#222222', fontWeight: '700' }),
      o: 0,
      want: { color: 'var(--color-book-page-text, #222222)', fontWeight: '700' },
    },
  ])('$name', ({ b, o, want }) => {
    expect(textBlockStyle(b, 20, 'montserrat', o)).toMatchObject(want);
  });

  it.each([
    { fontSize: 24, textSize: 18, rem: '1.5rem' },
    { fontSize: 24, textSize: 36, rem: '3rem' },
    { fontSize: 30, textSize: 24, rem: '2.5rem' },
    { fontSize: 24, textSize: 12, rem: '1.5rem' },
    { fontSize: undefined, textSize: 30, rem: '1.875rem' },
    { fontSize: undefined, textSize: 12, rem: '1.125rem' },
    { fontSize: undefined, textSize: 18, rem: '1.125rem' },
  ])('size: block $fontSize, reader $textSize → $rem', ({ fontSize, textSize, rem }) => {
    expect(textBlockStyle(block({ fontSize }), textSize, 'montserrat', 0).fontSize).toBe(rem);
  });

  it.each([
    { o: 0, want: true },
    { o: 60, want: true },
    { o: 100, want: false },
  ])('text over a picture showing through ($o %) carries a halo: $want', ({ o, want }) => {
    const shadow = textBlockStyle(block({ textColor: '#1F2937' }), 18, 'montserrat', o).textShadow as string;
    expect(shadow !== 'none').toBe(want);
    if (want) expect(shadow).toContain('var(--color-book-page-halo, var(--color-book-on-record-light))');
  });

  it.each([
    ['#1F2937', LIGHT],
    ['#fff', DARK],
    ['white', DARK],
    ['#FCFC01', DARK],
    ['rgb(20, 20, 120)', LIGHT],
    ['#777777', DARK],
    ['hsl(0 0% 50%)', DARK],
  ])('halo of %s is %s', (text, halo) => {
    expect(haloColor(text)).toBe(halo);
  });

  it.each([
    ['montserrat', 'var(--font-montserrat, sans-serif)'],
    ['fredoka', 'var(--font-fredoka, sans-serif)'],
    ['fredoka-one', 'var(--font-fredoka-one, sans-serif)'],
    ['quicksand', 'var(--font-quicksand, sans-serif)'],
    ['comic', 'var(--font-montserrat, sans-serif)'],
    ['constructor', 'var(--font-montserrat, sans-serif)'],
  ])('font %s → %s', (id, family) => {
    expect(bookFontVariable(id)).toBe(family);
    expect(textBlockStyle(block(), 20, id, 0).fontFamily).toBe(family);
  });
});

describe('blockBoxStyle', () => {
  it('places the box where the book says, auto elsewhere, 45 % wide at most by default', () => {
    const b = block({ position: { top: '6%', left: '4%', right: '' } });
    expect(blockBoxStyle(b, textBlockStyle(b, 20, 'montserrat', 0))).toEqual({
      position: 'absolute',
      top: '6%',
      left: '4%',
      right: 'auto',
      bottom: 'auto',
      maxWidth: '45%',
    });
  });

  it('takes the text size and line height along when the block has its own line height', () => {
    const b = block({ position: { bottom: '10px', right: '3%' }, maxWidth: '600px', lineHeight: '1.1', fontSize: 32 });
    expect(blockBoxStyle(b, textBlockStyle(b, 18, 'montserrat', 0))).toMatchObject({
      top: 'auto',
      bottom: '10px',
      right: '3%',
      maxWidth: '600px',
      fontSize: '2rem',
      lineHeight: '1.1',
    });
  });

  it('widens an enlarged block up to the page edge from where it stands', () => {
    const b = block({ position: { top: '6%', left: '4%' }, maxWidth: '45%', fontSize: 30 });
    expect(blockBoxStyle(b, textBlockStyle(b, 36, 'montserrat', 0), 2).maxWidth).toBe('min(calc(45% * 2), calc(100% - 4% - 2%))');
    expect(blockBoxStyle(b, textBlockStyle(b, 18, 'montserrat', 0), 1).maxWidth).toBe('45%');
  });

  it('keeps the lines of a page zoomed wider than its area within what the area shows', () => {
    const b = block({ position: { top: '6%', right: '4%' }, maxWidth: '45%', fontSize: 30 });
    expect(blockBoxStyle(b, textBlockStyle(b, 36, 'montserrat', 0), 2, 700.6).maxWidth).toBe(
      'min(calc(45% * 2), calc(100% - 4% - 2%), calc(700px - 4%))',
    );
    expect(blockBoxStyle(b, textBlockStyle(b, 18, 'montserrat', 0), 1, 700).maxWidth).toBe('min(45%, calc(700px - 4%))');
    expect(blockBoxStyle(b, textBlockStyle(b, 18, 'montserrat', 0), 1, undefined).maxWidth).toBe('45%');
  });

  it('gives a block standing past what the area shows the width the area shows, not what is left of it', () => {
    // Once it came to nothing and the words stood one letter a line.
    const b = block({ position: { top: '6%', left: '60%' }, maxWidth: '45%', fontSize: 30 });
    expect(blockBoxStyle(b, textBlockStyle(b, 48, 'montserrat', 0), 48 / 18, 586).maxWidth).toBe(
      'min(calc(45% * 2.6666666666666665), calc(100% - 60% - 2%), calc(586px - 4%))',
    );
  });
});

describe('stackShifts', () => {
  const box = (top: number, height: number, left = 0, width = 500) => ({ top, height, left, width });
  it.each([
    { what: 'apart blocks stay', boxes: [box(40, 100), box(200, 50)], shifts: [0, 0] },
    { what: 'a block grown into the next pushes it under with a gap', boxes: [box(40, 200), box(150, 50)], shifts: [0, 98] },
    { what: 'a push carries on down the column', boxes: [box(0, 100), box(90, 100), box(150, 20)], shifts: [0, 18, 66] },
    { what: 'side by side blocks do not push', boxes: [box(0, 300, 0, 400), box(100, 50, 600, 400)], shifts: [0, 0] },
    { what: 'reading order is not height order', boxes: [box(150, 50), box(40, 200)], shifts: [98, 0] },
    { what: 'just touching at the gap stays', boxes: [box(0, 100), box(108, 10)], shifts: [0, 0] },
  ])('$what', ({ boxes, shifts }) => {
    expect(stackShifts(boxes)).toEqual(shifts);
  });
});

describe('lineEndIndices', () => {
  it.each([
    { text: 'Uno dos tres\ncuatro cinco', ends: [2] },
    { text: 'Una sola línea', ends: [] },
    { text: '  Uno   dos \n tres\ncuatro', ends: [1, 2] },
    { text: 'Uno dos\n\ntres', ends: [1] },
    { text: '\nUno dos\ntres', ends: [1] },
    { text: 'Uno dos\n', ends: [1] },
  ])('$text → $ends', ({ text, ends }) => {
    expect([...lineEndIndices(text)]).toEqual(ends);
  });
});
