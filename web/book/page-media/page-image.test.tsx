import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { PageImage } from './page-image';
import { afterPictureError, attemptSrc } from './picture-retry';

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const picture = () => screen.getByRole('img', { name: 'Página 1' }) as HTMLImageElement;
const fail = () => fireEvent.error(picture());
const wait = (ms: number) => act(() => vi.advanceTimersByTime(ms));

function renderImage(src: string) {
  const onLoadStateChange = vi.fn();
  const view = render(<PageImage src={src} alt="Página 1" width={1400} height={700} onLoadStateChange={onLoadStateChange} />);
  return { onLoadStateChange, rerender: (next: string) => view.rerender(<PageImage src={next} alt="Página 1" onLoadStateChange={onLoadStateChange} />) };
}

describe('attemptSrc', () => {
  it.each([
    ['/libros/p1.webp', 0, '/libros/p1.webp'],
    ['/libros/p1.webp', 1, '/libros/p1.webp?r=1'],
    ['/libros/p1.webp', 2, '/libros/p1.webp?r=2'],
    ['https://media.example/p1.webp?w=1400', 1, 'https://media.example/p1.webp?w=1400&r=1'],
    ['asset://localhost/%2Fdata%2Fbook%2Fp1.webp', 2, 'asset://localhost/%2Fdata%2Fbook%2Fp1.webp'],
  ])('%s at attempt %i requests %s', (src, attempt, expected) => {
    expect(attemptSrc(src, attempt)).toBe(expected);
  });

  it('retries twice by itself, then fails', () => {
    expect([0, 1, 2, 3].map(afterPictureError)).toEqual(['retry', 'retry', 'fail', 'fail']);
  });
});

describe('PageImage', () => {
  it('covers the picture while loading and reports the load', () => {
    const { onLoadStateChange } = renderImage('/libros/p1.webp');
    expect(screen.getByRole('status')).toHaveTextContent('Cargando página...');
    expect(picture()).toHaveClass('opacity-0');
    expect(onLoadStateChange).toHaveBeenLastCalledWith(false, false);

    fireEvent.load(picture());
    expect(screen.queryByRole('status')).toBeNull();
    expect(picture()).toHaveClass('opacity-100');
    expect(onLoadStateChange).toHaveBeenLastCalledWith(true, false);
  });

  it('retries twice after 1500 ms each, then shows the failure cover', () => {
    const { onLoadStateChange } = renderImage('/libros/p1.webp');
    const requested = [picture().getAttribute('src')];

    fail();
    wait(1499);
    expect(picture().getAttribute('src')).toBe('/libros/p1.webp');
    wait(1);
    requested.push(picture().getAttribute('src'));
    fail();
    wait(1500);
    requested.push(picture().getAttribute('src'));
    expect(screen.queryByRole('button', { name: 'Reintentar' })).toBeNull();
    fail();

    expect(requested).toEqual(['/libros/p1.webp', '/libros/p1.webp?r=1', '/libros/p1.webp?r=2']);
    expect(screen.getByText('Esta imagen no está disponible')).toBeInTheDocument();
    expect(screen.getByText('Por favor, intenta más tarde')).toBeInTheDocument();
    expect(screen.queryByRole('status')).toBeNull();
    expect(onLoadStateChange).toHaveBeenLastCalledWith(false, true);
  });

  it('makes exactly one more attempt per press of the retry button', () => {
    const { onLoadStateChange } = renderImage('/libros/p1.webp');
    fail();
    wait(1500);
    fail();
    wait(1500);
    fail();

    fireEvent.click(screen.getByRole('button', { name: 'Reintentar' }));
    expect(picture().getAttribute('src')).toBe('/libros/p1.webp?r=3');
    expect(screen.getByRole('status')).toHaveTextContent('Cargando página...');
    expect(onLoadStateChange).toHaveBeenLastCalledWith(false, false);
    fail();
    expect(screen.getByRole('button', { name: 'Reintentar' })).toBeInTheDocument();

    fireEvent.click(screen.getByRole('button', { name: 'Reintentar' }));
    expect(picture().getAttribute('src')).toBe('/libros/p1.webp?r=4');
    fireEvent.load(picture());
    expect(screen.queryByText('Esta imagen no está disponible')).toBeNull();
    expect(onLoadStateChange).toHaveBeenLastCalledWith(true, false);
  });

  it('starts over for a new source and drops the retry of the old one', () => {
    const { rerender } = renderImage('/libros/p1.webp');
    fail();
    rerender('/libros/p2.webp');
    wait(3000);
    expect(picture().getAttribute('src')).toBe('/libros/p2.webp');
    expect(screen.getByRole('status')).toBeInTheDocument();
  });

  it('shows a picture from the cache at once', () => {
    vi.spyOn(HTMLImageElement.prototype, 'complete', 'get').mockReturnValue(true);
    vi.spyOn(HTMLImageElement.prototype, 'naturalWidth', 'get').mockReturnValue(1400);
    const { onLoadStateChange } = renderImage('/libros/p1.webp');
    expect(screen.queryByRole('status')).toBeNull();
    expect(onLoadStateChange).toHaveBeenLastCalledWith(true, false);
  });

  it('draws a grey area without a source and never reports it loaded', () => {
    const { onLoadStateChange } = renderImage('');
    expect(screen.getByTestId('page-image-empty')).toHaveClass('bg-gray-100');
    expect(screen.queryByRole('img')).toBeNull();
    expect(onLoadStateChange.mock.calls).toEqual([[false, false]]);
  });
});
