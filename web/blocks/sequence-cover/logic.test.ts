// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { readSequenceCover, sequenceBadge } from './logic';

const T = [{ start: 0, end: 1 }];

describe('sequence badge', () => {
  it.each([
    [3, 'Secuencia 3'],
    [12, 'Secuencia 12'],
    ['03', 'Secuencia 3'],
    [undefined, 'Secuencia'],
    ['', 'Secuencia'],
    ['dos', 'Secuencia'],
  ])('%j → %j', (n, text) => {
    expect(sequenceBadge(n)).toBe(text);
  });
});

describe('cover lines', () => {
  it.each([
    ['timed heading with its clip reads along with it', { sequenceTitle: 'Las vocales', headingAudioTimestamps: T, headingAudioSrc: '/t.mp3' },
      { text: 'Las vocales', readAlong: { audioTimestamps: T, audioSrc: '/t.mp3' } }],
    ['timed heading without a clip reads along with the page', { sequenceTitle: 'Las vocales', headingAudioTimestamps: T },
      { text: 'Las vocales', readAlong: { audioTimestamps: T, audioSrc: undefined } }],
    ['a clip without timings leaves the heading plain', { sequenceTitle: 'Las vocales', headingAudioSrc: '/t.mp3', headingAudioTimestamps: [] },
      { text: 'Las vocales' }],
    ['no title, no heading', { headingAudioTimestamps: T }, undefined],
  ])('%s', (_name, fields, heading) => {
    expect(readSequenceCover({ type: 'sequence-cover', ...fields }).heading).toEqual(heading);
  });

  it('no subtitle line without a subtitle, whatever its timings', () => {
    const cover = readSequenceCover({ type: 'sequence-cover', subtitleAudioTimestamps: T, subtitleAudioSrc: '/s.mp3' });
    expect(cover.subtitle).toBeUndefined();
    expect(readSequenceCover({ type: 'sequence-cover', subtitle: 'Leemos', subtitleAudioTimestamps: T }).subtitle)
      .toEqual({ text: 'Leemos', readAlong: { audioTimestamps: T, audioSrc: undefined } });
  });
});
