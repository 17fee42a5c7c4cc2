// The dispatcher's contract with stand-in components: what each block is
// given, how keys keep state apart, and that a failing block is contained.
import { fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../data/document-types';
import type { BlockProps } from './shared/block-types';

const seen: Record<string, unknown[]> = {};
function Probe(props: BlockProps) {
  (seen[props.block.type] ??= []).push(props);
  return <p>{props.block.type}</p>;
}
function Counter({ block }: BlockProps) {
  const [n, setN] = useState(0);
  return <button onClick={() => setN(n + 1)}>{`${String(block.name)} ${n}`}</button>;
}
function Thrower(): never {
  throw new Error('broken block');
}
function Nothing(props: object) {
  seen['evaluation-header'] = [props];
  return null;
}

// Filled below; read only when blocks render, after every import is done.
const mockTable: Record<string, unknown> = {};
vi.mock('./registry', () => ({ blockRegistry: () => mockTable }));
import { SectionBlock } from './section/section-block';
import { BlockRenderer } from './block-renderer';

Object.assign(mockTable, {
  'text': Probe,
  'alphabet-fill-grid': Probe,
  'image-row': Counter,
  'drag-drop': Counter,
  'section': SectionBlock,
  'heading': Thrower,
  'evaluation-header': Nothing,
});

const TIMES = [{ start: 0, end: 1 }];


// A wrapper's elements besides its status region.
const ownElements = (w: Element) => [...w.children].filter((c) => !c.hasAttribute('data-status-region')).length;
describe('BlockRenderer contract', () => {
  it('hands the page timings to the alphabet fill grid at the top level only', () => {
    seen['alphabet-fill-grid'] = [];
    render(
      <BlockRenderer
        instructionTimestamps={TIMES}
        blocks={[{ type: 'alphabet-fill-grid' }, { type: 'section', children: [{ type: 'alphabet-fill-grid' }] }]}
      />,
    );
    const [top, nested] = seen['alphabet-fill-grid'] as BlockProps[];
    expect(top.instructionTimestamps).toBe(TIMES);
    expect(nested.instructionTimestamps).toBeUndefined();
  });

  it('gives other blocks their record alone, and the evaluation header nothing', () => {
    seen.text = [];
    const block: ContentBlock = { type: 'text', content: 'x' };
    const { container } = render(
      <BlockRenderer instructionTimestamps={TIMES} blocks={[block, { type: 'evaluation-header', text: 'E' }]} />,
    );
    expect(seen.text[0]).toEqual({ block });
    expect(seen['evaluation-header'][0]).toEqual({});
    // Each block has its wrapper; the evaluation header's stays empty.
    expect([...container.firstElementChild!.children].map(ownElements)).toEqual([1, 0]);
  });

  it('contains a block that throws: the rest of the page still renders', () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { container } = render(
      <BlockRenderer blocks={[{ type: 'text' }, { type: 'heading' }, { type: 'text' }]} />,
    );
    const logged = errors.mock.calls.map((call) => String(call[0]));
    errors.mockRestore();
    const wrappers = [...container.firstElementChild!.children];
    expect(wrappers.map(ownElements)).toEqual([1, 0, 1]);
    // The failed one is marked, empty and named in the log.
    expect(wrappers[1]).toHaveAttribute('data-block-failed');
    expect(wrappers[1]).toHaveAttribute('data-block-type', 'heading');
    expect(logged.some((m) => m.includes('block "heading" failed'))).toBe(true);
  });

  it.each([
    ['type id', (name: string) => ({ type: 'image-row', name })],
    ['prompt', (name: string) => ({ type: 'drag-drop', prompt: 'igual', name })],
  ])('two blocks with the same %s keep their own state', (_name, make) => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { rerender } = render(<BlockRenderer blocks={[make('A'), make('B')]} />);
    fireEvent.click(screen.getByText('B 0'));
    fireEvent.click(screen.getByText('A 0'));
    fireEvent.click(screen.getByText('A 1'));
    rerender(<BlockRenderer blocks={[make('A'), make('B')]} />);
    // React reports a shared key through console.error.
    expect(errors).not.toHaveBeenCalled();
    errors.mockRestore();
    expect(screen.getAllByRole('button').map((b) => b.textContent)).toEqual(['A 2', 'B 1']);
  });
});
