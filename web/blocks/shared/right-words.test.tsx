// A right answer's words: shown until the child's next move, said once per answer.
import { act, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { StatusRegion } from '../../shared/widgets/status-region';

vi.mock('../../data/host', () => import('../../shared/testing/heard-words'));
import { invoke, said } from '../../shared/testing/heard-words';
import { useRightWords, type RightWords } from './right-words';

let words: RightWords;
let setField: (shown: boolean) => void;

/** A block with a field a right answer closes, its card keyed "1" as a first exercise is, and the line after it. */
function Block({ keepsFocus }: { keepsFocus: boolean }) {
  words = useRightWords(keepsFocus);
  const [field, showField] = useState(true);
  setField = showField;
  return (
    <div>
      <div key="1">{field && <input aria-label="Respuesta" />}</div>
      {words.line()}
      <button type="button">Reiniciar</button>
    </div>
  );
}

const draw = (keepsFocus = false) =>
  render(
    <div data-block-type="x">
      <StatusRegion>
        <Block keepsFocus={keepsFocus} />
      </StatusRegion>
    </div>,
  );
const line = () => document.querySelector<HTMLElement>('[data-verdict="right"]');

beforeEach(() => invoke.mockReset());
afterEach(() => vi.restoreAllMocks());

describe('useRightWords', () => {
  it('shows its words and says the spoken ones, each answer heard, the same words again included, until cleared', () => {
    draw();
    act(() => words.right('¡Muy bien! «sol».', '¡Muy bien! «sol». ¡Eso es!'));
    expect(line()).toHaveTextContent(/^¡Muy bien! «sol»\.$/);
    act(() => words.right('¡Muy bien! «sol».'));
    expect(said()).toEqual(['¡Muy bien! «sol». ¡Eso es!', '¡Muy bien! «sol».']);
    act(() => words.clear());
    expect(line()).toBeNull();
    expect(screen.getByRole('button', { name: 'Reiniciar' })).toBeInTheDocument();
  });

  // Keyed "1" beside a card keyed "1", the line was taken for the card, which React left on screen.
  it('keeps its key apart from its siblings\'', () => {
    const complaints = vi.spyOn(console, 'error');
    draw();
    act(() => words.right('¡Muy bien!'));
    expect(complaints).not.toHaveBeenCalled();
  });

  it.each([
    { keepsFocus: true, where: 'the line' },
    { keepsFocus: false, where: 'nowhere in particular' },
  ])('a field its answer closed hands the keyboard to $where', ({ keepsFocus }) => {
    draw(keepsFocus);
    act(() => screen.getByRole('textbox').focus());
    act(() => {
      setField(false);
      words.right('¡Muy bien!');
    });
    expect(document.activeElement === line()).toBe(keepsFocus);
  });
});
