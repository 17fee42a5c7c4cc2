// A field that hands the focus on by itself after a right letter or number
// says why and where it went, through the window's announcement path.
import { act, fireEvent, render, screen } from '@testing-library/react';
import type { ReactElement } from 'react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { CrosswordBlock } from '../crossword/crossword-block';
import { FillMissingLettersBlock } from '../fill-missing-letters/fill-missing-letters-block';
import { ImageFillLettersBlock } from '../image-fill-letters/image-fill-letters-block';
import { MessageFillBlanksBlock } from '../message-fill-blanks/message-fill-blanks-block';
import { SentenceOrderingBlock } from '../sentence-ordering/sentence-ordering-block';
import { AFTER_RIGHT_LETTER, AFTER_RIGHT_NUMBER } from './moving-on';
import { installBlockAudio } from './test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
const invoke = vi.fn(async (_command: string, _args: Record<string, unknown>) => null);
vi.mock('../../data/host', () => ({ invoke: (command: string, args: Record<string, unknown>) => invoke(command, args) }));

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio();
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  invoke.mockReset();
});

const field = (name: string) => screen.getByRole('textbox', { name });

it.each<[string, ReactElement, string, string, string, string]>([
  ['fill-missing-letters', <FillMissingLettersBlock block={{ type: 'fill-missing-letters', template: '_so y _va', answers: ['o', 'u'] }} />, 'Letra 1 de _so', 'o', 'Letra 1 de _va', AFTER_RIGHT_LETTER],
  ['crossword', <CrosswordBlock block={{ type: 'crossword', clues: [{ word: 'SOL', intersectIndex: 0 }, { word: 'OSO', intersectIndex: 1 }] }} />, 'Letra 2 de la palabra 1', 'o', 'Letra 3 de la palabra 1', AFTER_RIGHT_LETTER],
  ['image-fill-letters', <ImageFillLettersBlock block={{ type: 'image-fill-letters', items: [{ template: 'p_l_ta', answers: ['e', 'o'], imageSrc: '/pelota.png' }] }} />, 'Letra 2 de p_l_ta', 'e', 'Letra 4 de p_l_ta', AFTER_RIGHT_LETTER],
  ['sentence-ordering', <SentenceOrderingBlock block={{ type: 'sentence-ordering', items: [{ text: 'Primera', correctPosition: 1 }, { text: 'Segunda', correctPosition: 2 }] }} />, 'Orden de: Primera', '1', 'Orden de: Segunda', AFTER_RIGHT_NUMBER],
])('%s: the focus moves on, and the reason is said with the name of the field it went to', (_type, element, from, right, to, why) => {
  render(element);
  act(() => field(from).focus());
  fireEvent.change(field(from), { target: { value: right } });
  act(() => vi.runAllTimers());
  expect(document.activeElement).toBe(field(to));
  const said = invoke.mock.calls.filter(([command]) => command === 'window|announce').map(([, args]) => args.text);
  expect(said).toContain(`${why} ${to}.`);
});


it('a field named by a sentence that ends in a full stop is said with that one stop', () => {
  render(<MessageFillBlanksBlock block={{ type: 'message-fill-blanks', cards: [{ template: 'Gr_cias por el r_galo.', answer: 'Gracias por el regalo.' }] }} />);
  const [first, second] = screen.getAllByRole('textbox');
  act(() => first.focus());
  fireEvent.change(first, { target: { value: 'a' } });
  act(() => vi.runAllTimers());
  expect(document.activeElement).toBe(second);
  const said = invoke.mock.calls.filter(([command]) => command === 'window|announce').map(([, args]) => String(args.text));
  expect(said).toHaveLength(1);
  expect(said[0]).toMatch(/^Letra escrita: pasamos a la casilla siguiente\. .*r_galo\.$/);
  expect(said[0]).not.toMatch(/\.\.$/);
});
