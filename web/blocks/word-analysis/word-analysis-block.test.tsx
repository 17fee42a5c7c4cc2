import { fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

const invoke = vi.fn(async (_command: string, _args: Record<string, unknown>) => null);
vi.mock('../../data/host', () => ({ invoke: (command: string, args: Record<string, unknown>) => invoke(command, args) }));
vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { StatusRegion } from '../../shared/widgets/status-region';
import { WordAnalysisBlock } from './word-analysis-block';

beforeEach(() => {
  installBlockAudio();
  invoke.mockClear();
});

const BLOCK: ContentBlock = {
  type: 'word-analysis',
  words: ['sol', 'mar'],
  wordAudio: { sol: '/sol.mp3' },
  cards: [
    {
      leftQuestions: [{ prompt: '¿Qué palabras tienen tres letras?', audioSrc: '/q1.mp3', lineCount: 2, expectedAnswers: ['sol', 'mar'] }],
      rightQuestions: [
        { prompt: '¿Cuántas vocales tiene sol?', expectedType: 'number', lineCount: 1, expectedAnswers: ['1'] },
        { prompt: '¿Es sol un nombre?', expectedType: 'yesno', lineCount: 1, expectedAnswers: ['Sí'] },
      ],
    },
  ],
};

// Each line is named by its question, numbered when the question has more than one.
const wordLines = () =>
  [1, 2].map((n) => screen.getByRole('textbox', { name: `Respuesta ${n} a: ¿Qué palabras tienen tres letras?` })) as HTMLInputElement[];
const numberLine = () => screen.getByRole('textbox', { name: 'Respuesta a: ¿Cuántas vocales tiene sol?' }) as HTMLInputElement;
const played = () => FakeAudio.created.map((a) => a.src);
const type = (input: HTMLInputElement, value: string) => fireEvent.change(input, { target: { value } });
const drop = (target: Element, text: string) =>
  fireEvent.drop(target, { dataTransfer: { getData: (kind: string) => (kind === 'text/plain' ? text : ''), dropEffect: 'none' } });

function fillRight() {
  type(wordLines()[0], 'MAR');
  type(wordLines()[1], 'sol');
  type(numberLine(), '1');
  fireEvent.click(screen.getByRole('button', { name: 'Sí' }));
}

describe('WordAnalysisBlock', () => {
  it('chips play their clip or are silent; question buttons play theirs', () => {
    render(<WordAnalysisBlock block={BLOCK} />);
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar sol' }));
    fireEvent.click(screen.getByRole('button', { name: 'mar' }));
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar ¿Qué palabras tienen tres letras?' }));
    expect(played()).toEqual(['/sol.mp3', '/q1.mp3']);
    expect(screen.queryByRole('button', { name: 'Limpiar' })).toBeNull();
  });

  it('a right check praises and shows the banner; one change hides it and idles only that line', () => {
    render(<WordAnalysisBlock block={BLOCK} />);
    fillRight();
    expect(screen.getByRole('button', { name: 'Escuchar sol' }).className).toContain('bg-blk-emerald-700');
    fireEvent.click(screen.getByRole('button', { name: 'Verificar' }));
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    expect(screen.getByText('¡Completaste todas las preguntas correctamente!')).toBeInTheDocument();
    type(wordLines()[0], 'pan');
    expect(screen.queryByText('¡Completaste todas las preguntas correctamente!')).toBeNull();
    expect(wordLines()[0].parentElement!.className).toContain('border-blk-blue-300');
    expect(wordLines()[1].parentElement!.className).toContain('border-blk-right');
  });

  it('an empty check marks wrong in silence; a partly filled one tries again', () => {
    render(<WordAnalysisBlock block={BLOCK} />);
    fireEvent.click(screen.getByRole('button', { name: 'Verificar' }));
    expect(played()).toEqual([]);
    expect(wordLines()[0].parentElement!.className).toContain('border-blk-wrong');
    type(wordLines()[0], 'sol');
    fireEvent.click(screen.getByRole('button', { name: 'Verificar' }));
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
  });

  it('a drop replaces the line text; numbers keep digits only', () => {
    render(<WordAnalysisBlock block={BLOCK} />);
    type(wordLines()[0], 'casa');
    drop(wordLines()[0].parentElement!, 'mar');
    expect(wordLines()[0].value).toBe('mar');
    drop(wordLines()[1].parentElement!, '');
    expect(wordLines()[1].value).toBe('');
    type(numberLine(), '12');
    expect(numberLine().value).toBe('12');
  });

  it('a number line shows only the figures it holds, and says why typed letters went', () => {
    render(<WordAnalysisBlock block={BLOCK} />);
    const note = () => screen.queryByText('Escribe el número con cifras, por ejemplo 5.');
    type(numberLine(), 'cinco1');
    // What the child sees is what is judged.
    expect(numberLine().value).toBe('1');
    expect(numberLine()).toHaveAttribute('inputmode', 'numeric');
    expect(note()).toBeInTheDocument();
    type(numberLine(), '12');
    expect(note()).toBeNull();
    type(numberLine(), 'x');
    expect(numberLine().value).toBe('');
    expect(note()).toBeInTheDocument();
    fillRight();
    fireEvent.click(screen.getByRole('button', { name: 'Verificar' }));
    expect(screen.getByText('¡Completaste todas las preguntas correctamente!')).toBeInTheDocument();
  });

  it.each([
    ['nothing written', () => {}, 'Todavía no hay respuestas: escríbelas y vuelve a verificar.'],
    ['one wrong line', () => {
      fillRight();
      type(numberLine(), '2');
    }, 'Una respuesta no es correcta: cambia la marcada en rojo y vuelve a verificar.'],
    ['two wrong lines', () => {
      fillRight();
      type(wordLines()[1], 'pan');
      fireEvent.click(screen.getByRole('button', { name: 'No' }));
    }, '2 respuestas no son correctas: cambia las marcadas en rojo y vuelve a verificar.'],
  ])('a check that is not all right says so in words until the next move: %s', (_what, answer, words) => {
    render(
      <StatusRegion>
        <WordAnalysisBlock block={BLOCK} />
      </StatusRegion>,
    );
    answer();
    const check = screen.getByRole('button', { name: 'Verificar' });
    fireEvent.click(check);
    const line = () => document.querySelector('[data-verdict="wrong"]');
    expect(line()).toHaveTextContent(words);
    expect(document.querySelector('[data-status-region]')).toHaveTextContent(words);
    // Said once; checked again, the same words are said again.
    const said = () => invoke.mock.calls.filter(([command, args]) => command === 'window|announce' && args.text === words).length;
    expect(said()).toBe(1);
    fireEvent.click(check);
    expect(line()).toHaveTextContent(words);
    expect(said()).toBe(2);
    type(wordLines()[0], 'mar');
    expect(line()).toBeNull();
    fireEvent.click(check);
    fireEvent.click(screen.getByRole('button', { name: 'Limpiar' }));
    expect(line()).toBeNull();
  });

  it('Limpiar empties everything and goes away; an erased line keeps it shown', () => {
    render(<WordAnalysisBlock block={BLOCK} />);
    fillRight();
    fireEvent.click(screen.getByRole('button', { name: 'Verificar' }));
    fireEvent.click(screen.getByRole('button', { name: 'Limpiar' }));
    expect(wordLines().map((l) => l.value)).toEqual(['', '']);
    expect(screen.queryByText('¡Completaste todas las preguntas correctamente!')).toBeNull();
    expect(screen.queryByRole('button', { name: 'Limpiar' })).toBeNull();
    type(wordLines()[0], 'x');
    type(wordLines()[0], '');
    expect(screen.getByRole('button', { name: 'Limpiar' })).toBeInTheDocument();
  });

  it('a yes/no choice changed after a wrong check shows the idle chosen look', () => {
    render(<WordAnalysisBlock block={BLOCK} />);
    fireEvent.click(screen.getByRole('button', { name: 'No' }));
    fireEvent.click(screen.getByRole('button', { name: 'Verificar' }));
    expect(screen.getByRole('button', { name: 'No' }).className).toContain('bg-blk-wrong-soft');
    fireEvent.click(screen.getByRole('button', { name: 'Sí' }));
    expect(screen.getByRole('button', { name: 'Sí' }).className).toContain('bg-blk-right-soft');
  });

  it('without expected answers there are no buttons', () => {
    const cards = [{ leftQuestions: [{ prompt: 'Escribe', lineCount: 1 }], rightQuestions: [] }];
    render(<WordAnalysisBlock block={{ ...BLOCK, cards }} />);
    expect(screen.queryByRole('button', { name: 'Verificar' })).toBeNull();
  });
});
