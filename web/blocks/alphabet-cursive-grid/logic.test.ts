// @vitest-environment node
import { beforeEach, describe, expect, it } from 'vitest';
import { playAudio } from '../../shared/audio/audio-manager';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { readAlphabetCursiveGrid, speakLetter } from './logic';
import { installBlockAudio } from '../shared/test-audio';

beforeEach(() => {
  installBlockAudio();
});

describe('readAlphabetCursiveGrid', () => {
  it.each([
    ['no letters', {}, { letters: [], digraphsAudioSrc: undefined }],
    ['letters and a digraph clip', { letters: [{ display: 'A', cursive: 'a' }, 'x'], digraphsAudioSrc: '/d.mp3' },
      { letters: [{ display: 'A', cursive: 'a' }], digraphsAudioSrc: '/d.mp3' }],
    ['an empty digraph clip', { letters: [], digraphsAudioSrc: '' }, { letters: [], digraphsAudioSrc: undefined }],
  ])('%s', (_name, fields, expected) => {
    expect(readAlphabetCursiveGrid({ type: 'alphabet-cursive-grid', ...fields })).toEqual(expected);
  });
});

describe('speakLetter', () => {
  it.each([
    ['with a clip: the current clip stops, the letter plays', { display: 'B', audioSrc: '/b.mp3' }, ['/otro.mp3', '/b.mp3']],
    ['without a clip: the current clip only stops', { display: 'B' }, ['/otro.mp3']],
  ])('%s', (_name, entry, srcs) => {
    playAudio('/otro.mp3');
    speakLetter(entry);
    expect(FakeAudio.created.map((a) => a.src)).toEqual(srcs);
    expect(FakeAudio.created[0].paused).toBe(true);
  });
});
