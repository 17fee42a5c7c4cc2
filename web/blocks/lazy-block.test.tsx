// Block scripts that load on first use: the page body waits with its loading
// status, a script that fails leaves its block to the error boundary, and a
// page's types (those in containers too) load side by side.
import { act, render, renderHook, screen } from '@testing-library/react';
import type { ReactElement } from 'react';
import { describe, expect, it, vi } from 'vitest';
import type { BlockProps } from './shared/block-types';
import { lazyBlock } from './lazy-block';

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

const Text = ({ block }: BlockProps) => <p>{String(block.content)}</p>;
const Box = ({ block }: BlockProps) => <section>{String(block.label)}</section>;

const textScript = deferred<{ TextBlock: typeof Text }>();
const boxScript = deferred<{ BoxBlock: typeof Box }>();
const brokenScript = deferred<{ BrokenBlock: typeof Text }>();
const mathsScript = deferred<{ MathsBlock: typeof Text }>();
const loads = { text: vi.fn(() => textScript.promise), box: vi.fn(() => boxScript.promise), broken: vi.fn(() => brokenScript.promise), maths: vi.fn(() => mathsScript.promise) };

const mockTable: Record<string, unknown> = {};
vi.mock('./registry', () => ({ blockRegistry: () => mockTable }));
import { BlockRenderer, preloadBlocks, useBlockScripts } from './block-renderer';

Object.assign(mockTable, {
  text: lazyBlock(loads.text, 'TextBlock'),
  section: lazyBlock(loads.box, 'BoxBlock'),
  heading: lazyBlock(loads.broken, 'BrokenBlock'),
  'number-line': lazyBlock(loads.maths, 'MathsBlock'),
});

describe('preloadBlocks', () => {
  it('loads every type of a page at once, containers\' children included, and each only once', () => {
    void preloadBlocks([{ type: 'section', children: [{ type: 'text' }] }]);
    void preloadBlocks([{ type: 'text' }]);
    expect(loads.text).toHaveBeenCalledTimes(1);
    expect(loads.box).toHaveBeenCalledTimes(1);
    expect(loads.broken).not.toHaveBeenCalled();
  });

  it('useBlockScripts answers false until every type of the pages is in, then true', async () => {
    const pages = [{ content: [{ type: 'number-line' }] }, { content: [] }];
    const { result } = renderHook(() => useBlockScripts(pages));
    expect(result.current).toBe(false);
    expect(loads.maths).toHaveBeenCalledTimes(1);
    await act(async () => mathsScript.resolve({ MathsBlock: Text }));
    expect(result.current).toBe(true);
    expect(renderHook(() => useBlockScripts([{ type: 'number-line' }])).result.current).toBe(true);
  });
});

// A render that suspends must run in an awaited act, or React never retries it.
const renderAwaited = async (ui: ReactElement) => {
  let result!: ReturnType<typeof render>;
  await act(async () => {
    result = render(ui);
  });
  return result;
};

describe('block types loaded on first use', () => {
  it('shows the loading status in place of the blocks until their scripts are in, then the blocks', async () => {
    await renderAwaited(
      <main>
        <h1>Página</h1>
        <BlockRenderer blocks={[{ type: 'text', content: 'Hola' }, { type: 'section', label: 'Caja' }]} />
      </main>,
    );
    expect(screen.getByRole('heading', { name: 'Página' })).toBeInTheDocument();
    expect(screen.getByRole('status')).toHaveTextContent('Cargando…');
    await act(async () => textScript.resolve({ TextBlock: Text }));
    // One type still loading: the page body still waits as a whole.
    expect(screen.getByRole('status')).toBeInTheDocument();
    expect(screen.queryByText('Hola')).toBeNull();
    await act(async () => boxScript.resolve({ BoxBlock: Box }));
    // React holds a shown fallback for a moment before it reveals the content.
    expect(await screen.findByText('Hola')).toBeInTheDocument();
    expect(screen.queryByText('Cargando…')).toBeNull();
    expect(screen.getByText('Caja')).toBeInTheDocument();
  });

  it('draws loaded types in the first render, with no loading status', () => {
    render(<BlockRenderer blocks={[{ type: 'text', content: 'Otra vez' }]} />);
    expect(screen.getByText('Otra vez')).toBeInTheDocument();
    expect(screen.queryByText('Cargando…')).toBeNull();
  });

  it('a script that fails to load leaves its block marked failed and logged; the rest of the page shows', async () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { container } = await renderAwaited(<BlockRenderer blocks={[{ type: 'text', content: 'Sigue' }, { type: 'heading' }]} />);
    await act(async () => brokenScript.reject(new TypeError('Importing a module script failed.')));
    await screen.findByText('Sigue');
    const logged = errors.mock.calls.map((call) => String(call[0]));
    errors.mockRestore();
    expect(screen.getByText('Sigue')).toBeInTheDocument();
    expect(screen.queryByText('Cargando…')).toBeNull();
    const failed = container.querySelector('[data-block-type="heading"]');
    expect(failed).toHaveAttribute('data-block-failed');
    expect(failed?.childElementCount).toBe(0);
    expect(logged).toContain('block "heading" failed:');
    // It is not asked for again.
    expect(loads.broken).toHaveBeenCalledTimes(1);
  });
});
