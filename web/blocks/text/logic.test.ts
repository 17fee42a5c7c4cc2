// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { paragraphWords, readTextBlock, textLayout } from './logic';

const T = [{ start: 0, end: 1 }];

describe('text block layout', () => {
  it.each([
    ['plain line', { content: 'a\nb' }, { kind: 'line', readAlong: false }],
    ['read-along line', { content: 'a', audioTimestamps: T }, { kind: 'line', readAlong: true }],
    ['box of paragraphs read along with its clip', { content: 'a\nb', background: true, audioTimestamps: T, audioSrc: '/a.mp3' },
      { kind: 'paragraph-box', paragraphs: ['a', 'b'] }],
    ['box of paragraphs with timings but no clip', { content: 'a\nb', background: true, audioTimestamps: T },
      { kind: 'box', paragraphs: ['a', 'b'], readAlong: false }],
    ['box of one paragraph reads along', { content: 'a', background: true, audioTimestamps: T },
      { kind: 'box', paragraphs: ['a'], readAlong: true }],
    ['box without timings', { content: 'a\nb', background: true, audioSrc: '/a.mp3' },
      { kind: 'box', paragraphs: ['a', 'b'], readAlong: false }],
  ])('%s', (_name, fields, layout) => {
    expect(textLayout(readTextBlock({ type: 'text', ...fields }))).toEqual(layout);
  });

  it('reads a sparse record with defaults', () => {
    expect(readTextBlock({ type: 'text', boxVariant: 'green', audioSrc: '' })).toEqual({
      content: '', bold: false, italic: false, background: false, boxVariant: 'amber', audioSrc: undefined, audioTimestamps: [],
    });
  });

  it('numbers words across paragraphs, marks removed', () => {
    const parts = paragraphWords(['uno {{dos}}', '', 'tres cuatro']);
    expect(parts.map((p) => p.offset)).toEqual([0, 2, 2]);
    expect(parts[0].words[1]).toEqual({ text: 'dos', red: true });
  });

  it('a stray "}}" in a paragraph is removed, not shown', () => {
    const [first, second] = paragraphWords(['uno}} dos', '}} tres {{cuatro}}']);
    expect(first.words).toEqual([{ text: 'uno', red: false }, { text: 'dos', red: false }]);
    expect(second.words).toEqual([{ text: 'tres', red: false }, { text: 'cuatro', red: true }]);
    expect(second.offset).toBe(2);
  });
});
