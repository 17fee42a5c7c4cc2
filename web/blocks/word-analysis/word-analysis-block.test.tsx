import { fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { WordAnalysisBlock } from './word-analysis-block';

beforeEach(() => {
  installBlockAudio();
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
const numberLine = () => screen.getByRole('spinbutton', { name: 'Respuesta a: ¿Cuántas vocales tiene sol?' }) as HTMLInputElement;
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
