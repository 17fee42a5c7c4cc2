// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { asAudio, FakeAudio } from '../../shared/audio/fake-audio';
import { NO_PAGE_AUDIO } from '../../shared/audio/page-audio';
import {
  clearIfStillWrong,
  DEFAULT_SUCCESS_MESSAGE,
  freshGaps,
  nextOpenGap,
  parseMissingLetterTemplate,
  promptReadAlongClip,
  readFillMissingLetters,
  typeIntoGap,
  type GapState,
} from './logic';

const gap = (index: number) => ({ type: 'gap', index });
const text = (value: string) => ({ type: 'text', value });

describe('template parsing', () => {
  it.each([
    ['_so y _va', [gap(0), text('so y '), gap(1), text('va')]],
    ['sin huecos', [text('sin huecos')]],
    ['', []],
    ['c__a', [text('c'), gap(0), gap(1), text('a')]],
    ['ñand_ 🐻_', [text('ñand'), gap(0), text(' 🐻'), gap(1)]],
  ])('%j', (template, segments) => {
    expect(parseMissingLetterTemplate(template)).toEqual(segments);
  });
});

describe('typing into a gap', () => {
  const answers = ['o', 'A', 'u'];
  const idle = freshGaps(3);
  it.each([
    ['the right letter', 0, 'o', 'right', { value: 'o', status: 'correct' }],
    ['the right letter in capitals', 0, 'O', 'right', { value: 'o', status: 'correct' }],
    ['a capital answer typed small shows small', 1, 'a', 'right', { value: 'a', status: 'correct' }],
    ['a capital answer typed capital shows small', 1, 'A', 'right', { value: 'a', status: 'correct' }],
    ['an accented letter for a plain one', 1, 'á', 'wrong', { value: 'á', status: 'incorrect' }],
    ['another letter', 2, 'x', 'wrong', { value: 'x', status: 'incorrect' }],
    ['only the last character counts', 2, 'xu', 'right', { value: 'u', status: 'correct' }],
    ['a deletion', 2, '', 'cleared', { value: '', status: 'idle' }],
  ])('%s', (_name, index, typed, judgement, state) => {
    const result = typeIntoGap(idle, answers, index, typed);
    expect(result.judgement).toBe(judgement);
    expect(result.gaps[index]).toEqual(state);
    expect(result.gaps.filter((_, i) => i !== index)).toEqual(idle.filter((_, i) => i !== index));
  });

  it('a gap without an answer takes no letter', () => {
    expect(typeIntoGap(freshGaps(1), ['o'], 1, 'o').judgement).toBe('ignored');
  });
});

describe('after the wrong-letter delay', () => {
  const states: GapState[] = [
    { value: 'x', status: 'incorrect' },
    { value: 'o', status: 'correct' },
    { value: '', status: 'idle' },
  ];
  it.each([
    [0, { value: '', status: 'idle' }],
    [1, { value: 'o', status: 'correct' }],
    [2, { value: '', status: 'idle' }],
  ])('gap %i becomes %j', (index, state) => {
    expect(clearIfStillWrong(states, index)[index]).toEqual(state);
  });
});

describe('the next open gap', () => {
  const states: GapState[] = ['idle', 'correct', 'correct', 'incorrect', 'correct'].map((status) => ({ value: '', status }) as GapState);
  it.each([
    [0, 3],
    [3, null],
    [4, null],
  ])('after gap %i → %j', (index, next) => {
    expect(nextOpenGap(states, index)).toBe(next);
  });
});

describe('reading the record', () => {
  it('fills in the defaults', () => {
    expect(readFillMissingLetters({ type: 'fill-missing-letters' })).toEqual({
      template: '', answers: [], prompt: '', promptAudioSrc: undefined, promptAudioTimestamps: [],
      templateAudioSrc: undefined, successMessage: DEFAULT_SUCCESS_MESSAGE,
    });
  });
});

describe('the clip the prompt follows', () => {
  const own = asAudio(new FakeAudio('/own.mp3'));
  const title = asAudio(new FakeAudio('/title.mp3'));
  const narration = asAudio(new FakeAudio('/p.mp3'));
  const page = { ...NO_PAGE_AUDIO, titleAudio: title, currentSource: '/p.mp3?v=2', currentSourceAudio: narration };
  it.each([
    ['its own clip once used', own, '/p.mp3', page, own],
    ['the narration playing its source, query ignored', null, '/p.mp3?x', page, narration],
    ['nothing while the narration plays another clip', null, '/q.mp3', page, null],
    ['the title clip without a source of its own', null, undefined, page, title],
  ])('%s', (_name, ownClip, src, pageAudio, clip) => {
    expect(promptReadAlongClip(ownClip, src, pageAudio)).toBe(clip);
  });
});
