import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { asAudio, FakeAudio } from '../../shared/audio/fake-audio';
import { runFrame } from '../../shared/testing/fake-frames';
import { NO_PAGE_AUDIO, PageAudioContext } from '../../shared/audio/page-audio';
import { VOICE_TRY_AGAIN } from '../../shared/widgets/audio-paths';
import { blockComponentFor } from '../block-renderer';
import { ContentScale } from '../shared/content-scale';
import { BOOKLET_FEEDBACK_TRY_AGAIN, BOOKLET_FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';
import { StatusRegion } from '../../shared/widgets/status-region';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
vi.mock('../../data/host', () => import('../../shared/testing/heard-words'));
import { invoke, said } from '../../shared/testing/heard-words';
import { ChalkboardExercisesBlock } from './chalkboard-exercises-block';
import { counterWords } from '../../shared/testing/counter';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio({ frames: true });
  invoke.mockReset();
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const BLOCK: ContentBlock = {
  type: 'chalkboard-exercises',
  chalkboard: {
    lines: ['Mi casa es azul.', '¿Tu casa?'],
    audioSrc: '/pizarra.mp3',
    audioTimestamps: [
      { start: 0, end: 1, line: 0, index: 1 },
      { start: 1, end: 2 },
    ],
  },
  exercises: [
    { id: 'e1', prompt: '¿Cómo es la casa?', validAnswers: ['azul'], hint: 'Mira el color', hintAudioSrc: '/pista.mp3', highlightTargets: ['casa', 'azul'], successMessage: '¡Eso es!' },
    { id: 'e2', prompt: '¿De quién es?', validAnswers: ['mía', 'mia'], audioOnCorrect: '/bien.mp3' },
  ],
};

const clips = () => FakeAudio.created.map((a) => a.src);
const field = () => screen.getByRole('textbox') as HTMLInputElement;
const type = (value: string) => fireEvent.change(field(), { target: { value } });
const check = () => fireEvent.click(screen.getByRole('button', { name: 'Verificar respuesta' }));
const miss = (times: number) => {
  for (let i = 0; i < times; i++) {
    type('rojo');
    check();
    act(() => vi.advanceTimersByTime(600));
  }
};
const counter = () => counterWords();
const boardWord = (text: string, n = 0) => document.querySelectorAll(`[data-word="${text}"]`)[n] as HTMLElement;
const glows = (el: HTMLElement) => el.style.animation.startsWith('highlight-pulse');

describe('the pinned board', () => {
  // The page's scrolling area, with its own top padding, the board's block inside it.
  const inArea = (scale: number) =>
    render(
      <ContentScale.Provider value={scale}>
        <main style={{ overflowY: 'auto', paddingTop: '32px' }}>
          <ChalkboardExercisesBlock block={BLOCK} />
        </main>
      </ContentScale.Provider>,
    );
  const boardBox = () => screen.getByRole('group', { name: 'Pizarra de la clase' }).parentElement!;

  it('pins at the scrolling area\'s very top edge, over its padding', () => {
    inArea(1);
    expect(boardBox()).toHaveClass('sticky');
    expect(boardBox().style.top).toBe('-32px');
  });

  it.each([1.5, 0.8])('in a page zoomed %sx, scrolls along with it', (scale) => {
    inArea(scale);
    expect(boardBox()).not.toHaveClass('sticky');
    expect(boardBox().style.top).toBe('');
  });
});

describe('ChalkboardExercisesBlock', () => {
  it('draws the board, the listen button and the first exercise only', () => {
    render(<ChalkboardExercisesBlock block={BLOCK} />);
    expect(screen.getByRole('group', { name: 'Pizarra de la clase' })).toHaveTextContent('Mi casa es azul.');
    expect(screen.getByRole('button', { name: 'Escuchar el contenido de la pizarra' })).toBeInTheDocument();
    expect(screen.getByRole('group', { name: 'Ejercicio 1: ¿Cómo es la casa?' })).toBeInTheDocument();
    expect(screen.queryByRole('group', { name: /Ejercicio 2/ })).toBeNull();
    expect(counter()).toBe('0 de 2 ejercicios completados');
    expect(screen.getByRole('button', { name: 'Verificar respuesta' })).toBeDisabled();
  });

  it('a right answer with spaces is praised, lights its targets and moves on after 700 ms', () => {
    render(<ChalkboardExercisesBlock block={BLOCK} />);
    type('  Azul ');
    fireEvent.keyDown(field(), { key: 'Enter' });
    expect(clips()).toEqual([BOOKLET_FEEDBACK_WELL_DONE]);
    expect(counter()).toBe('1 de 2 ejercicios completados');
    expect(screen.getByText('¡Eso es!')).toBeInTheDocument();
    expect(glows(boardWord('casa'))).toBe(true);
    expect(glows(boardWord('azul.'))).toBe(true);
    expect(glows(boardWord('¿Tu'))).toBe(false);
    expect(glows(boardWord('casa?'))).toBe(true);
    act(() => vi.advanceTimersByTime(699));
    expect(screen.queryByRole('group', { name: /Ejercicio 2/ })).toBeNull();
    act(() => vi.advanceTimersByTime(1));
    expect(screen.getByRole('group', { name: 'Ejercicio 2: ¿De quién es?' })).toBeInTheDocument();
    // The answer as entered, spaces and all.
    expect(screen.getByRole('listitem').textContent).toBe('Ejercicio 1¿Cómo es la casa?  Azul ¡Eso es!');
  });

  it('a wrong answer shakes with the wrong clip then the voice prompt; a second miss while red plays only the wrong clip', () => {
    render(<ChalkboardExercisesBlock block={BLOCK} />);
    type('rojo');
    check();
    const card = screen.getByRole('group', { name: /Ejercicio 1/ });
    expect(card).toHaveClass('animate-[shake_0.4s_ease-in-out]');
    expect(screen.getByText('Intenta de nuevo')).toBeInTheDocument();
    expect(clips()).toEqual([BOOKLET_FEEDBACK_TRY_AGAIN, VOICE_TRY_AGAIN]);
    act(() => vi.advanceTimersByTime(300));
    check();
    expect(clips()).toEqual([BOOKLET_FEEDBACK_TRY_AGAIN, VOICE_TRY_AGAIN, BOOKLET_FEEDBACK_TRY_AGAIN]);
    act(() => vi.advanceTimersByTime(300));
    expect(screen.queryByText('Intenta de nuevo')).toBeNull();
    expect(field()).toHaveValue('rojo');
    // Two misses counted: the hint is offered.
    expect(screen.getByRole('button', { name: 'Mostrar pista' })).toBeInTheDocument();
  });

  it('typing ends the wrong display at once', () => {
    render(<ChalkboardExercisesBlock block={BLOCK} />);
    type('rojo');
    check();
    type('roj');
    expect(screen.queryByText('Intenta de nuevo')).toBeNull();
  });

  it('offers the hint after two misses with its clip once, and the answer after four, which completes the exercise', () => {
    render(<ChalkboardExercisesBlock block={BLOCK} />);
    miss(1);
    expect(screen.queryByRole('button', { name: 'Mostrar pista' })).toBeNull();
    miss(1);
    fireEvent.click(screen.getByRole('button', { name: 'Mostrar pista' }));
    expect(screen.getByText('Mira el color')).toBeInTheDocument();
    expect(clips().filter((c) => c === '/pista.mp3')).toHaveLength(1);
    expect(screen.queryByRole('button', { name: 'Mostrar pista' })).toBeNull();
    miss(1);
    expect(screen.queryByRole('button', { name: 'Ver respuesta' })).toBeNull();
    miss(1);
    const before = clips().length;
    fireEvent.click(screen.getByRole('button', { name: 'Ver respuesta' }));
    expect(screen.getByText('azul', { selector: 'strong' })).toBeInTheDocument();
    expect(clips()).toHaveLength(before);
    expect(counter()).toBe('1 de 2 ejercicios completados');
    expect(glows(boardWord('casa'))).toBe(true);
  });

  it('solving the last exercise plays its own clip, completes the block and clears targets it lacks', () => {
    render(<ChalkboardExercisesBlock block={BLOCK} />);
    type('azul');
    check();
    act(() => vi.advanceTimersByTime(700));
    type('Mía');
    check();
    expect(clips().at(-1)).toBe('/bien.mp3');
    expect(glows(boardWord('casa'))).toBe(false);
    expect(screen.queryByRole('textbox')).toBeNull();
    expect(screen.getAllByRole('listitem')).toHaveLength(2);
    expect(screen.getByText('Completaste todos los ejercicios de la pizarra. ¡Excelente trabajo!')).toBeInTheDocument();
  });

  it('"Reiniciar" within the 700 ms keeps the first exercise, fresh, and clears the board', () => {
    render(<ChalkboardExercisesBlock block={BLOCK} />);
    type('azul');
    check();
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    act(() => vi.advanceTimersByTime(2000));
    expect(screen.getByRole('group', { name: /Ejercicio 1/ })).toBeInTheDocument();
    expect(field()).toHaveValue('');
    expect(counter()).toBe('0 de 2 ejercicios completados');
    expect(glows(boardWord('casa'))).toBe(false);
    expect(screen.queryByRole('listitem')).toBeNull();
  });

  it('an empty exercise list is complete at once', () => {
    render(<ChalkboardExercisesBlock block={{ type: 'chalkboard-exercises', chalkboard: { lines: ['Hola'] }, exercises: [] }} />);
    expect(counter()).toBe('0 de 0 ejercicios completados');
    expect(screen.getByText('¡Completado!')).toBeInTheDocument();
    expect(screen.queryByRole('group', { name: /^Ejercicio/ })).toBeNull();
    expect(screen.getByText('¡Felicidades!')).toBeInTheDocument();
  });

  it('the board follows the page instruction clip until its own button is used', () => {
    const narration = new FakeAudio('/instruccion.mp3');
    narration.paused = false;
    narration.currentTime = 0.5;
    const page = { ...NO_PAGE_AUDIO, instructionAudio: asAudio(narration) };
    render(
      <PageAudioContext.Provider value={page}>
        <ChalkboardExercisesBlock block={BLOCK} />
      </PageAudioContext.Provider>,
    );
    runFrame();
    expect(boardWord('casa').style.backgroundColor).toBe('var(--color-blk-spoken)');
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar el contenido de la pizarra' }));
    const own = FakeAudio.created.at(-1)!;
    own.currentTime = 1.5;
    runFrame();
    // The second timing names no board word.
    expect(boardWord('casa').style.backgroundColor).toBe('');
    narration.currentTime = 0.5;
    runFrame();
    expect(boardWord('casa').style.backgroundColor).toBe('');
  });

  describe('a right answer keeps the keyboard and is told in words', () => {
    // As the page draws a block: in its wrapper, with its status region.
    const inRegion = (block: ContentBlock = BLOCK) =>
      render(<div data-block-type="chalkboard-exercises"><StatusRegion><ChalkboardExercisesBlock block={block} /></StatusRegion></div>);
    const rightLine = () => document.querySelector<HTMLElement>('[data-verdict="right"]');
    /** Writes an answer in the focused field and hands it in with Enter, as a keyboard user does. */
    const answer = (text: string) => {
      act(() => field().focus());
      type(text);
      fireEvent.keyDown(field(), { key: 'Enter' });
    };
    const frames = (n: number) => {
      for (let i = 0; i < n; i++) runFrame();
    };

    it('its words take the keyboard; Enter again leaves the work; the next field takes it with its name; the words stay until the next move', () => {
      inRegion();
      answer(' azul ');
      expect(rightLine()).toHaveTextContent('¡Muy bien! «azul» es la respuesta correcta.');
      expect(document.activeElement).toBe(rightLine());
      // Said with the exercise's own message, shown on its card.
      expect(said()).toEqual(['¡Muy bien! «azul» es la respuesta correcta. ¡Eso es!']);
      fireEvent.keyDown(document.activeElement!, { key: 'Enter' });
      expect(counter()).toBe('1 de 2 ejercicios completados');
      act(() => vi.advanceTimersByTime(700));
      expect(screen.queryByRole('group', { name: /Ejercicio 1/ })).toBeNull();
      expect(document.activeElement).toBe(field());
      expect(field()).toHaveAccessibleName('Respuesta para: ¿De quién es?');
      frames(2);
      expect(said().at(-1)).toMatch(/^Pasamos al ejercicio siguiente\. Respuesta para: ¿De quién es\?/);
      expect(rightLine()).toHaveTextContent('¡Muy bien! «azul» es la respuesta correcta.');
      type('m');
      expect(rightLine()).toBeNull();
    });

    it('the last answer keeps the keyboard on its words, over the banner, and both are said', () => {
      inRegion();
      answer('azul');
      act(() => vi.advanceTimersByTime(700));
      invoke.mockReset();
      answer('mía');
      expect(document.activeElement).toBe(rightLine());
      expect(rightLine()).toHaveTextContent('¡Muy bien! «mía» es la respuesta correcta.');
      expect(said()).toEqual(['¡Muy bien! «mía» es la respuesta correcta.', '¡Felicidades! Completaste todos los ejercicios de la pizarra. ¡Excelente trabajo!']);
      expect(screen.queryByRole('textbox')).toBeNull();
    });

    it('a focus the child moves while the next exercise comes stays where it went', () => {
      inRegion();
      answer('azul');
      const board = screen.getByRole('button', { name: 'Escuchar el contenido de la pizarra' });
      act(() => board.focus());
      act(() => vi.advanceTimersByTime(700));
      expect(document.activeElement).toBe(board);
    });

    it('the same words for a second exercise are said again', () => {
      inRegion({ ...BLOCK, exercises: [{ id: 1, prompt: 'Uno', validAnswers: ['sí'] }, { id: 2, prompt: 'Dos', validAnswers: ['sí'] }, { id: 3, prompt: 'Tres', validAnswers: ['no'] }] });
      answer('sí');
      act(() => vi.advanceTimersByTime(700));
      answer('sí');
      expect(said().filter((t) => t === '¡Muy bien! «sí» es la respuesta correcta.')).toHaveLength(2);
    });

    it('a revealed answer is said and holds the keyboard of its button until the next field takes it', () => {
      inRegion();
      miss(4);
      const button = screen.getByRole('button', { name: 'Ver respuesta' });
      act(() => button.focus());
      fireEvent.keyDown(button, { key: 'Enter' });
      fireEvent.click(button);
      const shown = screen.getByText('La respuesta es:').closest('div')!;
      expect(document.activeElement).toBe(shown);
      expect(said().at(-1)).toBe('La respuesta es: azul');
      expect(rightLine()).toBeNull();
      act(() => vi.advanceTimersByTime(700));
      expect(document.activeElement).toBe(field());
    });
  });

  it('is the component the dispatcher picks for its type', () => {
    expect(blockComponentFor(BLOCK, { 'chalkboard-exercises': ChalkboardExercisesBlock })).toBe(ChalkboardExercisesBlock);
  });
});
