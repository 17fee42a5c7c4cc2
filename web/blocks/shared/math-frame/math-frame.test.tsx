import { render, screen } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { FakeAudio } from '../../../shared/audio/fake-audio';
import { CheckButton, MathHeading, MathSuccessLine, useSuccessClip } from './math-frame';
import { installBlockAudio } from '../test-audio';

beforeEach(() => {
  installBlockAudio();
});
afterEach(() => vi.unstubAllGlobals());

const clips = () => FakeAudio.created.map((a) => a.src);

it('the heading is drawn only when there is text, in one of two sizes', () => {
  const { container, rerender } = render(<MathHeading text={undefined} large />);
  expect(container).toBeEmptyDOMElement();
  rerender(<MathHeading text="Cuenta las canicas" large />);
  expect(screen.getByText('Cuenta las canicas')).toHaveClass('font-semibold', 'text-gray-700', 'sm:text-lg');
  // The smaller one is the same semibold muted caption, 16 px on every screen.
  rerender(<MathHeading text="Cuenta las canicas" />);
  expect(screen.getByText('Cuenta las canicas')).toHaveClass('text-base', 'font-semibold', 'text-gray-700');
  expect(screen.getByText('Cuenta las canicas')).not.toHaveClass('sm:text-lg');
});

it('the success line shows its message with a check mark, in primary text on pale primary', () => {
  render(<MathSuccessLine message="¡Bien hecho!" />);
  const line = screen.getByRole('status');
  expect(line).toHaveTextContent('¡Bien hecho!');
  expect(line).toHaveClass('bg-primary-50', 'text-primary-700', 'border-success-light', 'font-bold');
  expect(line.querySelector('svg')).not.toBeNull();
});

it('"Verificar" calls back unless disabled', () => {
  const onClick = vi.fn();
  const { rerender } = render(<CheckButton disabled onClick={onClick} />);
  const button = screen.getByRole('button', { name: 'Verificar' });
  button.click();
  expect(onClick).not.toHaveBeenCalled();
  rerender(<CheckButton onClick={onClick} />);
  button.click();
  expect(onClick).toHaveBeenCalledOnce();
});

function Probe({ solved, src }: { solved: boolean; src?: string }) {
  useSuccessClip(solved, src);
  return null;
}

it('the success clip plays once per solving, and not at all without a clip', () => {
  const { rerender } = render(<Probe solved={false} src="/bravo.mp3" />);
  expect(clips()).toEqual([]);
  rerender(<Probe solved src="/bravo.mp3" />);
  rerender(<Probe solved src="/bravo.mp3" />);
  expect(clips()).toEqual(['/bravo.mp3']);
  rerender(<Probe solved={false} src="/bravo.mp3" />);
  rerender(<Probe solved src="/bravo.mp3" />);
  expect(clips()).toEqual(['/bravo.mp3', '/bravo.mp3']);
  rerender(<Probe solved={false} />);
  rerender(<Probe solved />);
  expect(clips()).toHaveLength(2);
});
