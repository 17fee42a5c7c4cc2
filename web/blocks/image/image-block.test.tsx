import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { ImageBlock } from './image-block';

const lens = () => screen.queryByTestId('magnifier-lens');

function showPicture(fields: Record<string, unknown> = {}) {
  const view = render(<ImageBlock block={{ type: 'image', src: '/dibujo.png', alt: 'Un dibujo', ...fields }} />);
  const picture = screen.getByRole('img', { name: 'Un dibujo' });
  // The picture area sits at (100, 50) and is 600 px wide.
  vi.spyOn(picture.closest('figure')!.firstElementChild!, 'getBoundingClientRect').mockReturnValue(
    { left: 100, top: 50, width: 600, height: 777, right: 700, bottom: 827, x: 100, y: 50, toJSON: () => ({}) },
  );
  return { ...view, picture };
}

describe('ImageBlock', () => {
  it('contain: the whole picture with its reserved size, and the caption under it', () => {
    const { picture, container } = showPicture({ fit: 'contain', caption: 'Las cinco vocales' });
    expect(picture).toHaveAttribute('width', '1600');
    expect(picture).toHaveAttribute('height', '2072');
    expect(container.querySelector('figcaption')).toHaveTextContent('Las cinco vocales');
  });

  it('any other fit: a cropped 16:9 box and no caption when none is given', () => {
    const { picture, container } = showPicture({ fit: 'ancho' });
    // The picture stands in its paragraph of unseen words, which fills the box.
    expect(picture.closest('[role="paragraph"]')!.parentElement).toHaveClass('aspect-video', 'overflow-hidden');
    expect(picture).toHaveClass('object-cover');
    expect(container.querySelector('figcaption')).toBeNull();
  });

  it('the lens shows only after a move once switched on, and hides on leaving for the toggle', () => {
    const { picture } = showPicture({ fit: 'contain' });
    fireEvent.pointerMove(picture, { clientX: 400, clientY: 438.5 });
    expect(lens()).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Activar lupa' }));
    const toggle = screen.getByRole('button', { name: 'Desactivar lupa' });
    expect(toggle).toHaveTextContent('Cerrar');
    expect(lens()).toBeNull();
    expect(picture).toHaveClass('cursor-none');

    fireEvent.pointerMove(picture, { clientX: 400, clientY: 438.5 });
    const shown = lens()!;
    expect(shown).toHaveAttribute('aria-hidden', 'true');
    expect(shown).toHaveClass('pointer-events-none');
    expect(shown.style.left).toBe('130px');
    expect(shown.style.top).toBe('218.5px');
    // The webview may shorten "1680px auto" to its first value.
    expect(shown.style.backgroundSize).toMatch(/^1680px( auto)?$/);
    expect(shown.style.backgroundPosition).toBe('-670px -917.8px');
    expect(shown.style.backgroundImage).toContain('/dibujo.png');

    fireEvent.pointerLeave(picture);
    expect(lens()).toBeNull();
    expect(toggle).toHaveTextContent('Cerrar');

    fireEvent.click(toggle);
    expect(screen.getByRole('button', { name: 'Activar lupa' })).toHaveTextContent('Lupa');
    expect(picture).not.toHaveClass('cursor-none');
  });
});
