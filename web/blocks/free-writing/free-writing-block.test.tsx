import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { FreeWritingBlock } from './free-writing-block';
import { expectLocked } from '../shared/test-locked';
import { StatusRegion } from '../../shared/widgets/status-region';

const spoken = vi.hoisted(() => [] as string[]);
vi.mock('../../shared/announce/announce', () => ({ announce: (text: string) => spoken.push(text.trim()) }));

beforeEach(() => {
  installBlockAudio();
  spoken.length = 0;
});
afterEach(() => vi.unstubAllGlobals());

const block = (fields: Record<string, unknown>) => ({ type: 'free-writing', ...fields }) as unknown as ContentBlock;
const line = (n: number) => screen.getByRole('textbox', { name: `Línea ${n}` }) as HTMLInputElement;
const write = (el: HTMLElement, value: string) => fireEvent.change(el, { target: { value } });
const played = () => FakeAudio.created.map((a) => a.src);
const region = () => document.querySelector('[data-status-region]');
const shownWords = () => Array.from(document.querySelectorAll('[data-verdict="wrong"]'), (w) => w.textContent);

describe('FreeWritingBlock graded', () => {
  const graded = block({ lineCount: 2, expectedAnswers: ['perro', ['gato', 'michi']], successMessageAudioSrc: '/bien.mp3' });

  it('tests a line when it is left; wrong stays editable until edited, right locks; all right shows the banner', () => {
    const { container } = render(<FreeWritingBlock block={graded} />);
    write(line(1), 'gato');
    expect(played()).toEqual([]);
    fireEvent.blur(line(1));
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
    expect(container.querySelector('[data-mark="wrong"]')).not.toBeNull();
    expect(line(1).disabled).toBe(false);
    write(line(1), 'Perro');
    expect(container.querySelector('[data-mark="wrong"]')).toBeNull();
    fireEvent.blur(line(1));
    expectLocked(line(1));
    // Leaving the right line again says nothing more.
    fireEvent.blur(line(1));
    write(line(2), 'MICHI');
    fireEvent.blur(line(2));
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, '/bien.mp3']);
    expect(screen.getByRole('status').textContent).toBe('¡Muy bien!¡Completaste todas las respuestas!');
  });

  it('a wrong line is told in words beside it and said, each time, and is invalid until edited; a right one is said', () => {
    render(
      <StatusRegion>
        <FreeWritingBlock block={block({ lineCount: 3, expectedAnswers: ['perro', 'gato', 'sol'] })} />
      </StatusRegion>,
    );
    write(line(1), 'florx');
    fireEvent.blur(line(1));
    expect(shownWords()).toEqual(['¡Intenta de nuevo!']);
    expect(line(1)).toHaveAttribute('aria-invalid', 'true');
    expect(line(1)).toHaveAccessibleDescription('¡Intenta de nuevo!');
    expect(region()).toHaveTextContent('¡Intenta de nuevo!');
    // A second wrong line shows the same words, and the first left again unchanged: each is said anew.
    write(line(2), 'florx');
    fireEvent.blur(line(2));
    fireEvent.blur(line(1));
    expect(shownWords()).toEqual(['¡Intenta de nuevo!', '¡Intenta de nuevo!']);
    expect(spoken).toEqual(['¡Intenta de nuevo!', '¡Intenta de nuevo!', '¡Intenta de nuevo!']);

    write(line(1), 'perro');
    expect(line(1)).not.toHaveAttribute('aria-invalid');
    expect(line(1)).not.toHaveAttribute('aria-describedby');
    expect(shownWords()).toHaveLength(1);
    fireEvent.blur(line(1));
    expect(spoken.at(-1)).toBe('¡Muy bien!');
    expect(region()).toHaveTextContent('¡Muy bien!');
    expectLocked(line(1));
    expect(line(1)).not.toHaveAttribute('aria-invalid');
  });

  it.each([
    ['the line that completes the block: the banner says it, once', {}, ['¡Muy bien! ¡Completaste todas las respuestas!']],
    ['with hideCompletion: the line says its own', { hideCompletion: true }, ['¡Muy bien!']],
  ])('%s', (_name, fields, words) => {
    render(
      <StatusRegion>
        <FreeWritingBlock block={block({ lineCount: 1, expectedAnswers: ['sol'], ...fields })} />
      </StatusRegion>,
    );
    write(line(1), 'sol');
    fireEvent.blur(line(1));
    expect(spoken).toEqual(words);
  });

  it('leaving a blank line judges nothing', () => {
    render(<FreeWritingBlock block={graded} />);
    fireEvent.blur(line(1));
    expect(played()).toEqual([]);
    expect(spoken).toEqual([]);
    expect(line(1)).not.toHaveAttribute('aria-invalid');
  });

  it('hideCompletion: marks work, no banner and no success clip', () => {
    const { container } = render(<FreeWritingBlock block={block({ lineCount: 1, expectedAnswers: ['sol'], successMessageAudioSrc: '/bien.mp3', hideCompletion: true })} />);
    write(line(1), 'sol');
    fireEvent.blur(line(1));
    expect(container.querySelector('[data-mark="right"]')).not.toBeNull();
    expect(screen.queryByRole('status')).toBeNull();
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
  });
});

describe('FreeWritingBlock ungraded', () => {
  it('the review panel comes with the last filled line, goes when one empties, and starting again replays the clip', () => {
    render(<FreeWritingBlock block={block({ lineCount: 2, successMessageAudioSrc: '/bien.mp3' })} />);
    write(line(1), 'hola');
    fireEvent.blur(line(1));
    expect(screen.queryByText('Esperando revisión del profesor…')).toBeNull();
    write(line(2), 'adiós');
    expect(screen.getByText('Esperando revisión del profesor…')).toBeTruthy();
    expect(played()).toEqual(['/bien.mp3']);
    write(line(2), ' ');
    expect(screen.queryByText('Esperando revisión del profesor…')).toBeNull();
    write(line(2), 'otra');
    fireEvent.click(screen.getByRole('button', { name: 'Intentar de nuevo' }));
    expect([line(1).value, line(2).value]).toEqual(['', '']);
    write(line(1), 'a');
    write(line(2), 'b');
    expect(played()).toEqual(['/bien.mp3', '/bien.mp3', '/bien.mp3']);
  });

  it('labelled lines from a two-line placeholder', () => {
    render(<FreeWritingBlock block={block({ lineCount: 2, placeholder: 'Nombre: ____\nEdad: ____' })} />);
    const name = screen.getByRole('textbox', { name: 'Nombre: resultado' }) as HTMLInputElement;
    expect(name.placeholder).toBe('');
    expect(screen.getByRole('textbox', { name: 'Edad: resultado' })).toBeTruthy();
  });

  it('paragraph mode: a text area with its rows and a check once it holds text', () => {
    const { container } = render(<FreeWritingBlock block={block({ paragraph: true, lineCount: 2 })} />);
    const area = screen.getByRole('textbox', { name: 'Escribe tu párrafo' }) as HTMLTextAreaElement;
    expect([area.rows, area.placeholder]).toEqual([3, 'Escribe tu párrafo aquí…']);
    write(area, 'Había una vez');
    expect(container.querySelector('[data-mark="right"]')).not.toBeNull();
  });
});
