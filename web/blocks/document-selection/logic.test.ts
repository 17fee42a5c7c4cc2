// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE, VOICE_TRY_AGAIN } from '../../shared/widgets/audio-paths';
import { feedbackText, isLocked, NOTHING_PICKED, pick, pickClip, readDocumentSelection } from './logic';

const record = (extra: Record<string, unknown> = {}) =>
  readDocumentSelection({
    type: 'document-selection',
    correctIndex: 1,
    documents: [
      { icon: 'image', title: 'A' },
      { icon: 'image', title: 'B' },
      { icon: 'image', title: 'C', feedback: 'No es esta.' },
      { icon: 'image', title: 'D', feedback: 'No.', feedbackAudioSrc: '/d.mp3' },
    ],
    ...extra,
  });

describe('pick clip', () => {
  it.each([
    ['right without own clip', {}, 1, FEEDBACK_WELL_DONE],
    ['right with own clip', { successMessageAudioSrc: '/fin.mp3' }, 1, '/fin.mp3'],
    ['wrong without feedback', {}, 0, VOICE_TRY_AGAIN],
    ['wrong with a feedback text', {}, 2, FEEDBACK_TRY_AGAIN],
    ['wrong with a feedback clip', {}, 3, '/d.mp3'],
    ['index outside the list: every pick wrong', { correctIndex: 9 }, 1, VOICE_TRY_AGAIN],
  ])('%s', (_name, extra, index, clip) => {
    expect(pickClip(record(extra), index)).toBe(clip);
  });
});

describe('picking', () => {
  it.each([
    ['nothing picked', NOTHING_PICKED, 0, { selected: 0, revealed: true }],
    ['after a wrong pick', { selected: 0, revealed: true }, 2, { selected: 2, revealed: true }],
    ['after the right pick', { selected: 1, revealed: true }, 0, null],
  ])('%s', (_name, state, index, next) => {
    expect(pick(state, index, 1)).toEqual(next);
  });

  it('locks only on the right pick, revealed', () => {
    expect(isLocked({ selected: 1, revealed: true }, 1)).toBe(true);
    expect(isLocked({ selected: 0, revealed: true }, 1)).toBe(false);
    expect(isLocked(NOTHING_PICKED, 1)).toBe(false);
  });
});

describe('feedback text', () => {
  it.each([
    [{ icon: 'x', title: 't', feedback: '¡Eso es!' }, true, '¡Eso es!'],
    [{ icon: 'x', title: 't' }, true, '¡Correcto!'],
    [{ icon: 'x', title: 't' }, false, 'Inténtalo de nuevo.'],
  ])('%j right=%s', (doc, right, text) => expect(feedbackText(doc, right)).toBe(text));
});

describe('reading the block', () => {
  it('defaults', () => {
    expect(readDocumentSelection({ type: 'document-selection' })).toMatchObject({
      documents: [],
      correctIndex: -1,
      row: false,
      titleColor: 'red',
      disableHoverPreview: false,
    });
    expect(record({ titleColor: 'neutral', layout: 'row' })).toMatchObject({ titleColor: 'neutral', row: true });
  });
});
