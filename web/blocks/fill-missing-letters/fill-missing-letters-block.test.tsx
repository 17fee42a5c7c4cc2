import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { asAudio, FakeAudio } from '../../shared/audio/fake-audio';
import { runFrame } from '../../shared/testing/fake-frames';
import { NO_PAGE_AUDIO, PageAudioContext } from '../../shared/audio/page-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { FillMissingLettersBlock } from './fill-missing-letters-block';
import { expectLocked } from '../shared/test-locked';
import { counterWords } from '../../shared/testing/counter';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio({ frames: true });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const BLOCK: ContentBlock = { type: 'fill-missing-letters', template: 'c_s_ _', answers: ['a', 'A', 'e'] };
const fields = () => screen.getAllByRole('textbox', { name: /^Letra \d+ de / }) as HTMLInputElement[];
const typeInto = (i: number, value: string) => fireEvent.change(fields()[i], { target: { value } });
const played = () => FakeAudio.created.map((a) => a.src);
const progress = () => counterWords();

describe('FillMissingLettersBlock', () => {
  it('puts one field per "_" inside the text, side by side when two follow each other', () => {
    const { container } = render(<FillMissingLettersBlock block={{ type: 'fill-missing-letters', template: 'o__o', answers: ['s', 's'] }} />);
    const line = container.querySelector('p')!;
    // Each field has its blank's unseen words before it and the empty element that owns it after it.
    const drawn = Array.from(line.childNodes).filter((n) => !(n as Element).matches('[data-blank-words], [aria-owns]'));
    expect(drawn.map((n) => (n as Element).tagName)).toEqual(['SPAN', 'INPUT', 'INPUT', 'SPAN']);
    expect(drawn.map((n) => n.textContent).join('')).toBe('oo');
    expect(Array.from(line.querySelectorAll('[data-blank-words]'), (w) => w.textContent!.trim())).toEqual([
      '(espacio en blanco: Letra 2 de o__o)',
      '(espacio en blanco: Letra 3 de o__o)',
    ]);
    expect(fields()[0]).toHaveAttribute('maxlength', '1');
  });

  it('a right letter stays, praises and moves the focus on; capitals count and show small', () => {
    render(<FillMissingLettersBlock block={BLOCK} />);
    fields()[0].focus();
    typeInto(0, 'A');
    expect(fields()[0]).toHaveValue('a');
    expectLocked(fields()[0]);
    expect(document.activeElement).toBe(fields()[1]);
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    expect(progress()).toBe('1 de 3 letras completadas');
  });

  it('a wrong letter turns red, tries again and is wiped after 500 ms', () => {
    render(<FillMissingLettersBlock block={BLOCK} />);
    typeInto(1, 'á');
    expect(fields()[1]).toHaveValue('á');
    expect(fields()[1]).toHaveAttribute('data-status', 'incorrect');
    expect(fields()[1]).toHaveClass('animate-shake', 'border-error');
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
    act(() => vi.advanceTimersByTime(499));
    expect(fields()[1]).toHaveValue('á');
    act(() => vi.advanceTimersByTime(1));
    expect(fields()[1]).toHaveValue('');
    expect(fields()[1]).toHaveAttribute('data-status', 'idle');
  });

  it('leaving the page drops the pending wipe of a wrong letter', () => {
    const { unmount } = render(<FillMissingLettersBlock block={BLOCK} />);
    typeInto(1, 'á');
    expect(vi.getTimerCount()).toBeGreaterThan(0);
    unmount();
    expect(vi.getTimerCount()).toBe(0);
  });

  it('deleting a wrong letter empties the gap at once, and the later timer leaves a right letter alone', () => {
    render(<FillMissingLettersBlock block={BLOCK} />);
    typeInto(0, 'x');
    typeInto(0, '');
    expect(fields()[0]).toHaveAttribute('data-status', 'idle');
    typeInto(0, 'a');
    act(() => vi.advanceTimersByTime(500));
    expect(fields()[0]).toHaveValue('a');
    expect(fields()[0]).toHaveAttribute('data-status', 'correct');
  });

  it('a second wrong letter typed over the first goes with the first timer', () => {
    render(<FillMissingLettersBlock block={BLOCK} />);
    typeInto(0, 'x');
    act(() => vi.advanceTimersByTime(300));
    typeInto(0, 'xz');
    expect(fields()[0]).toHaveValue('z');
    act(() => vi.advanceTimersByTime(200));
    expect(fields()[0]).toHaveValue('');
  });

  it('filling the last gap while an earlier one is open keeps the focus where it is', () => {
    render(<FillMissingLettersBlock block={BLOCK} />);
    fields()[2].focus();
    typeInto(2, 'e');
    expect(document.activeElement).toBe(fields()[2]);
  });

  it('the letter that completes the block plays its own clip and shows the banner; reset starts over', () => {
    render(<FillMissingLettersBlock block={{ ...BLOCK, successMessageAudioSrc: '/bravo.mp3' }} />);
    typeInto(0, 'a');
    typeInto(1, 'a');
    expect(screen.queryByRole('status')).toBeNull();
    typeInto(2, 'E');
    expect(played()).toEqual([FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, '/bravo.mp3']);
    expect(screen.getByRole('status')).toHaveTextContent('¡Excelente!Completaste todas las letras que faltaban. ¡Muy bien!');
    expect(screen.getByText('¡Completado!')).toBeInTheDocument();

    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(fields().map((f) => [f.value, f.disabled])).toEqual([['', false], ['', false], ['', false]]);
    expect(document.activeElement).toBe(fields()[0]);
    expect(screen.queryByRole('status')).toBeNull();
    expect(progress()).toBe('0 de 3 letras completadas');
  });

  it('a text without gaps and no answers is complete at once', () => {
    render(<FillMissingLettersBlock block={{ type: 'fill-missing-letters', template: 'Hola', answers: [], successMessage: 'Listo' }} />);
    expect(progress()).toBe('0 de 0 letras completadas');
    expect(screen.getByText('¡Completado!')).toBeInTheDocument();
    expect(screen.getByRole('status')).toHaveTextContent('Listo');
    expect(screen.queryByRole('textbox')).toBeNull();
  });

  it('a gap without an answer stays empty; more answers than gaps never complete', () => {
    render(<FillMissingLettersBlock block={{ type: 'fill-missing-letters', template: '_ _', answers: ['a'] }} />);
    typeInto(1, 'a');
    expect(fields()[1]).toHaveValue('');
    expect(played()).toEqual([]);
    render(<FillMissingLettersBlock block={{ type: 'fill-missing-letters', template: '_', answers: ['a', 'b'] }} />);
    expect(counterWords(1)).toBe('0 de 2 letras completadas');
  });

  it.each([
    ['no prompt, no clips', {}, []],
    ['a prompt with its clip', { prompt: 'Escribe', promptAudioSrc: '/p.mp3' }, ['Escuchar instrucción']],
    ['the sentence clip', { templateAudioSrc: '/s.mp3' }, ['Escuchar la oración completa']],
  ])('listen buttons with %s', (_name, fields, names) => {
    render(<FillMissingLettersBlock block={{ ...BLOCK, ...fields }} />);
    const buttons = screen.getAllByRole('button').map((b) => b.getAttribute('aria-label'));
    expect(buttons.filter((n) => n !== 'Reiniciar actividad')).toEqual(names);
  });

  it('the prompt lights the word the page narration speaks when it plays the prompt clip', () => {
    const narration = new FakeAudio('/p.mp3');
    narration.paused = false;
    narration.currentTime = 1.2;
    render(
      <PageAudioContext.Provider value={{ ...NO_PAGE_AUDIO, currentSource: '/p.mp3?t=1', currentSourceAudio: asAudio(narration) }}>
        <FillMissingLettersBlock
          block={{ ...BLOCK, prompt: 'Escribe la  vocal', promptAudioSrc: '/p.mp3', promptAudioTimestamps: [0, 1, 2].map((s) => ({ start: s, end: s + 0.8 })) }}
        />
      </PageAudioContext.Provider>,
    );
    runFrame();
    expect(screen.getByText('la')).toHaveClass('bg-blk-spoken');
    expect(screen.getByText('vocal')).not.toHaveClass('bg-blk-spoken');
  });
});
