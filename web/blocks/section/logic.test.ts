// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { readSectionBlock } from './logic';

describe('section record', () => {
  it.each([
    [{ type: 'section' }, { label: '', star: false, children: [] }],
    [{ type: 'section', label: 'Lee', icon: 'star', children: [{ type: 'text' }] }, { label: 'Lee', star: true, children: [{ type: 'text' }] }],
    [{ type: 'section', icon: 'moon', children: 'x' }, { label: '', star: false, children: [] }],
  ])('%j', (block, record) => {
    expect(readSectionBlock(block)).toEqual(record);
  });
});
