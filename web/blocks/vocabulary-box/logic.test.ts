// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setNarrationPlaying } from '../../shared/audio/audio-manager';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { chipPose, readVocabularyBox, speakWord, wordClip } from './logic';
import { installBlockAudio } from '../shared/test-audio';

beforeEach(() => {
  installBlockAudio();
});
afterEach(() => vi.unstubAllGlobals());

const record = readVocabularyBox({
  type: 'vocabulary-box',
  words: ['oso', 'uva', 'isla', 'constructor'],
  wordAudio: { oso: '/oso.mp3', uva: '', Isla: '/isla.mp3' },
});

describe('chip poses', () => {
  it.each([
    [0, 'rotate(-3deg) translateY(-0.5rem)'],
    [1, 'rotate(2deg) translateY(0.25rem)'],
    [2, 'rotate(-1deg) translateY(-0.75rem)'],
    [3, 'rotate(3deg) translateY(0rem)'],
    [4, 'rotate(0deg) translateY(-0.25rem)'],
    [5, 'rotate(-3deg) translateY(-0.5rem)'],
    [11, 'rotate(2deg) translateY(0.25rem)'],
  ])('chip %i → %s', (i, transform) => {
    expect(chipPose(i).transform).toBe(transform);
  });
});

describe('word clips', () => {
  it.each([
    ['oso', '/oso.mp3'],
    ['uva', undefined],
    ['isla', undefined],
    ['constructor', undefined],
    ['toString', undefined],
  ])('%s → %j', (word, clip) => {
    expect(wordClip(record, word)).toBe(clip);
  });

  it('reads a sparse record with defaults', () => {
    expect(readVocabularyBox({ type: 'vocabulary-box', wordAudio: 'x', heading: '' })).toEqual({
      heading: undefined, headingAudioSrc: undefined, headingAudioTimestamps: [], words: [], wordAudio: {},
      imageSrc: undefined, imageAlt: '',
    });
  });
});

describe('speaking a word', () => {
  it.each([
    ['a word with a clip plays it', 'oso', false, ['/oso.mp3']],
    ['a word without a clip is silent', 'isla', false, []],
    ['nothing plays while the page narration runs', 'oso', true, []],
  ])('%s', (_name, word, narrating, played) => {
    setNarrationPlaying(narrating);
    speakWord(record, word);
    expect(FakeAudio.created.map((a) => a.src)).toEqual(played);
  });
});
