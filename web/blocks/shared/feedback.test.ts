// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { answerClip, FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE, foldAccents, foldAnswer, hintClipStep, sameFolded } from './feedback';

describe('answer clip', () => {
  const own = { type: 'x', successMessageAudioSrc: '/bravo.mp3' };
  it.each([
    ['wrong', own, false, false, FEEDBACK_TRY_AGAIN],
    ['wrong on the last item', own, false, true, FEEDBACK_TRY_AGAIN],
    ['right, not the last', own, true, false, FEEDBACK_WELL_DONE],
    ['right, completing, with its own clip', own, true, true, '/bravo.mp3'],
    ['right, completing, without one', { type: 'x' }, true, true, FEEDBACK_WELL_DONE],
  ])('%s', (_name, block, right, completes, clip) => {
    expect(answerClip(block, right, completes)).toBe(clip);
  });
});

describe('accent folding', () => {
  it.each([
    [' Árbol ', 'arbol'],
    ['Ñandú', 'nandu'],
    ['pingüino', 'pinguino'],
    ['CASA', 'casa'],
  ])('%j → %j', (text, folded) => {
    expect(foldAccents(text)).toBe(folded);
  });
  it.each([
    ['Ana  y   Luis', 'ana y luis'],
    ['  el  Niño ', 'el nino'],
    ['Árbol\t\nalto', 'arbol alto'],
    ['  Le quedan 5 lápices.  ', 'le quedan 5 lapices.'],
    ['LE QUEDAN  5 LÁPICES.', 'le quedan 5 lapices.'],
    ['PINGÜINO', 'pinguino'],
    ['garçon', 'garcon'],
    ['a´b^c`d¨e', 'abcde'],
    ['a~b', 'a~b'],
    ['uno\tdos\n\ntres', 'uno dos tres'],
    ['Son 12, no 13.', 'son 12, no 13.'],
    ['', ''],
  ])('an answer %j folds to %j', (text, folded) => {
    expect(foldAnswer(text)).toBe(folded);
  });
  it('compares folded', () => {
    expect(sameFolded('canción', 'CANCION ')).toBe(true);
    expect(sameFolded('casa', 'caza')).toBe(false);
  });
});

describe('hint clip flag', () => {
  it.each([
    [false, true, { play: true, played: true }],
    [true, true, { play: false, played: true }],
    [true, false, { play: false, played: false }],
    [false, false, { play: false, played: false }],
  ])('played %s, shown %s', (played, shown, step) => {
    expect(hintClipStep(played, shown)).toEqual(step);
  });
});
