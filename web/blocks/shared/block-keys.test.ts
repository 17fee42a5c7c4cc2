// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { blockKeys, distinctKeys } from './block-keys';

describe('blockKeys', () => {
  it.each([
    ['by position', [{ type: 'text' }, { type: 'heading' }], ['at:0', 'at:1']],
    ['drag-drop by prompt', [{ type: 'drag-drop', prompt: 'Ordena' }], ['prompt:Ordena']],
    ['drag-drop without prompt by position', [{ type: 'drag-drop' }], ['at:0']],
    ['the six by type id', [{ type: 'text' }, { type: 'alphabet-grid' }, { type: 'document-selection' }],
      ['at:0', 'type:alphabet-grid', 'type:document-selection']],
    ['a repeated type id stays distinct', [{ type: 'image-row' }, { type: 'image-row' }, { type: 'image-row' }],
      ['type:image-row', 'type:image-row#2', 'type:image-row#3']],
    ['a repeated prompt stays distinct', [{ type: 'drag-drop', prompt: 'A' }, { type: 'drag-drop', prompt: 'A' }],
      ['prompt:A', 'prompt:A#2']],
    ['a prompt that looks like a position', [{ type: 'text' }, { type: 'drag-drop', prompt: '0' }], ['at:0', 'prompt:0']],
  ])('%s', (_name, blocks, keys) => {
    expect(blockKeys(blocks)).toEqual(keys);
    expect(new Set(keys).size).toBe(keys.length);
  });

  it('repeats of any identity get a count', () => {
    expect(distinctKeys(['A', 'B', 'A'])).toEqual(['A', 'B', 'A#2']);
  });
});
