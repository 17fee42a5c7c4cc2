import { fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { SmallListenButton, WoodenSignFrame } from './wooden-sign-frame';
import { installBlockAudio } from '../shared/test-audio';

beforeEach(() => {
  installBlockAudio();
});

describe('WoodenSignFrame', () => {
  it('nests frame, band, rim and face, and adds the caller class to the outermost layer only', () => {
    const { container } = render(
      <WoodenSignFrame className="w-full">
        <span>mesa</span>
      </WoodenSignFrame>,
    );
    const outer = container.firstElementChild as HTMLElement;
    expect(outer).toHaveAttribute('data-sign-layer', 'frame');
    expect(outer).toHaveClass('w-full', 'rounded-[32px]', 'p-[7px]');
    const layers = Array.from(container.querySelectorAll('[data-sign-layer]')).map((e) => e.getAttribute('data-sign-layer'));
    expect(layers).toEqual(['frame', 'band', 'rim', 'face']);
    const face = container.querySelector('[data-sign-layer="face"]')!;
    expect(face).toHaveClass('overflow-hidden', 'min-h-[52px]', 'sm:min-h-[60px]');
    expect(face).toHaveTextContent('mesa');
    expect(container.querySelectorAll('.w-full')).toHaveLength(1);
  });

  it('keeps the shine out of the way of pointer and screen reader', () => {
    const { container } = render(<WoodenSignFrame>hola</WoodenSignFrame>);
    const shine = container.querySelector('[data-sign-layer="face"] > [aria-hidden="true"]')!;
    expect(shine).toHaveClass('pointer-events-none', 'absolute');
  });
});

describe('SmallListenButton', () => {
  it('is named after its label and starts its clip on every press, never stopping it', () => {
    render(<SmallListenButton audioSrc="/a/casa.mp3" label="casa" />);
    const button = screen.getByRole('button', { name: 'Escuchar casa' });
    expect(button).toHaveAttribute('type', 'button');
    expect(button).not.toHaveAttribute('aria-pressed');
    fireEvent.click(button);
    fireEvent.click(button);
    expect(FakeAudio.created.map((a) => a.src)).toEqual(['/a/casa.mp3', '/a/casa.mp3']);
    expect(screen.getByRole('button', { name: 'Escuchar casa' })).toBe(button);
  });
});
