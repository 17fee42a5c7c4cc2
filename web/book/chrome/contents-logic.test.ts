// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { BookTextBlock } from '../../data/document-types';
import { pageExcerpt, pageLabel } from './contents-logic';

const block = (text: string): BookTextBlock => ({ id: 1, text, position: {} });

describe('pageLabel', () => {
  it.each([
    ['La gallina', 0, 'La gallina'],
    ['', 2, 'Página 3'],
    ['', 0, 'Página 1'],
  ])('title %j at index %i reads %j', (title, index, expected) => {
    expect(pageLabel({ title }, index)).toBe(expected);
  });
});

describe('pageExcerpt', () => {
  const forty = 'a'.repeat(40);
  it.each([
    ['no text blocks', [], 'Página sin texto'],
    ['exactly 40 characters', [block(forty)], forty],
    ['41 characters', [block(`${forty}b`)], `${forty}...`],
    ['the first line only', [block('Había una vez\nuna gallina')], 'Había una vez'],
    ['a leading line feed', [block('\nuna gallina')], ''],
    ['the first block only', [block('Uno'), block('Dos')], 'Uno'],
    ['accented letters count once', [block(`${'ñ'.repeat(40)}é`)], `${'ñ'.repeat(40)}...`],
  ])('%s', (_name, textBlocks, expected) => {
    expect(pageExcerpt({ textBlocks })).toBe(expected);
  });
});
