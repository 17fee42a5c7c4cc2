// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { groupColumns, readSubActivityGroup } from './logic';

describe('sub-activity groups', () => {
  it.each([
    [1, 'grid-cols-1'],
    [2, 'grid-cols-1 sm:grid-cols-2'],
    [3, 'grid-cols-1 sm:grid-cols-3'],
    [4, 'grid-cols-1'],
    [0, 'grid-cols-1'],
  ])('%i groups → %s', (count, columns) => {
    expect(groupColumns(count)).toBe(columns);
  });

  it('reads labels and children with defaults', () => {
    expect(readSubActivityGroup({ type: 'sub-activity-group', children: [{ label: 1 }, null, { label: 'B', children: [{ type: 'text' }] }] }))
      .toEqual([{ label: '1', children: [] }, { label: '', children: [] }, { label: 'B', children: [{ type: 'text' }] }]);
    expect(readSubActivityGroup({ type: 'sub-activity-group' })).toEqual([]);
  });
});
