// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { cleanStoryText, countStoryWords, numberStory } from './logic';

describe('story words', () => {
  it.each([
    ['El  gato', 2],
    ['  ', 0],
    ['uno\u00a0dos\ttres', 3],
    ['Hola — dijo', 3],
  ])('%j counts %i', (text, count) => {
    expect(countStoryWords(text)).toBe(count);
  });

  it.each([
    ['—Hola —dijo', 'Hola dijo'],
    ['**Versión libre**', 'Versión libre'],
    ['**', ''],
    ['  a \n  b ', 'a b'],
  ])('cleans %j to %j', (text, clean) => {
    expect(cleanStoryText(text)).toBe(clean);
  });
});

describe('numbering', () => {
  it('runs title, author line and paragraphs as one sequence', () => {
    const n = numberStory({ title: 'El zorro', authorLine: 'Versión **libre**', paragraphs: ['—Hola —dijo', 'Fin.'] });
    expect(n.title).toEqual({ text: 'El zorro', offset: 0 });
    expect(n.author).toEqual({ text: 'Versión libre', offset: 2 });
    expect(n.paragraphs).toEqual([
      { text: 'Hola dijo', offset: 4 },
      { text: 'Fin.', offset: 6 },
    ]);
  });

  it('an author line of marks alone counts nothing; the title keeps a lone dash as a word', () => {
    const n = numberStory({ title: 'A — B', authorLine: '**', paragraphs: ['uno'] });
    expect(n.author).toBeNull();
    expect(n.paragraphs[0].offset).toBe(3);
  });
});
