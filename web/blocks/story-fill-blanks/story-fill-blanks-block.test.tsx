import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';
import { runFrame } from '../../shared/testing/fake-frames';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
vi.mock('../../data/host', () => import('../../shared/testing/heard-words'));
import { invoke, said } from '../../shared/testing/heard-words';
import { StatusRegion } from '../../shared/widgets/status-region';
import { StoryFillBlanksBlock } from './story-fill-blanks-block';
import { expectLocked, expectUnlocked } from '../shared/test-locked';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio({ frames: true });
  invoke.mockReset();
});
afterEach(() => vi.useRealTimers());

const LINES = [
  { template: 'El {blank} come {blank}.', answers: ['gato', 'pan'] },
  { template: 'Había una vez' },
  { template: '{blank} duerme', answers: ['camión'] },
];
const TYPED: ContentBlock = { type: 'story-fill-blanks', lines: LINES };
const BANK: ContentBlock = { ...TYPED, wordBank: ['pan', 'gato', 'camión', 'Pan'] };
const played = () => FakeAudio.created.map((a) => a.src);
const tick = (ms = 0) => act(() => vi.advanceTimersByTime(ms));
const inputs = () => screen.getAllByRole('textbox', { name: /^Palabra faltante (\d )?en: / }) as HTMLInputElement[];
const typeInto = (i: number, value: string) => fireEvent.change(inputs()[i], { target: { value } });
const check = () => screen.getByRole('button', { name: 'Verificar respuestas' });
const chip = (word: string) => screen.getAllByRole('button', { name: `Seleccionar ${word}` })[0];
const slots = () => screen.getAllByRole('button', { name: /^(Espacio vacío|.* — (correcto|clic para quitar))/ });

describe('StoryFillBlanksBlock, typed mode', () => {
  it('a right word locks, praises and moves the focus to the next open blank', () => {
    render(<StoryFillBlanksBlock block={TYPED} />);
    expect(screen.getByText('Había una vez')).toBeInTheDocument();
    typeInto(1, 'Pa');
    expect(played()).toEqual([]);
    typeInto(0, 'Gato');
    expectLocked(inputs()[0]);
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    tick(0);
    expect(document.activeElement).toBe(inputs()[1]);
  });

  it('Enter marks an accent miss wrong without a clip, wipes it 600 ms later and refocuses', () => {
    render(<StoryFillBlanksBlock block={TYPED} />);
    typeInto(2, 'camion');
    fireEvent.keyDown(inputs()[2], { key: 'Enter' });
    expect(inputs()[2]).toHaveAttribute('data-status', 'incorrect');
    expect(played()).toEqual([]);
    tick(600);
    expect(inputs()[2]).toHaveValue('');
    expect(document.activeElement).toBe(inputs()[2]);
  });

  it('a miss mended before the wipe is left alone, and the focus stays in the blank typed next', () => {
    render(<StoryFillBlanksBlock block={TYPED} />);
    typeInto(0, 'perro');
    fireEvent.keyDown(inputs()[0], { key: 'Enter' });
    typeInto(0, 'gato');
    tick(0);
    expect(document.activeElement).toBe(inputs()[1]);
    typeInto(1, 'pa');
    tick(600);
    expect(inputs()[0]).toHaveValue('gato');
    expect(document.activeElement).toBe(inputs()[1]);
  });

  it('"Verificar" marks wrong words, plays try-again and wipes them 800 ms later; disabled while empty; gone when all right', () => {
    render(<StoryFillBlanksBlock block={TYPED} />);
    expectLocked(check());
    typeInto(0, 'perro');
    typeInto(2, 'casa');
    fireEvent.click(check());
    expect(inputs().map((i) => i.getAttribute('data-status'))).toEqual(['incorrect', 'idle', 'incorrect']);
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
    tick(800);
    expect(inputs().map((i) => i.value)).toEqual(['', '', '']);
    typeInto(0, 'gato');
    typeInto(1, 'pan');
    typeInto(2, 'camión');
    expect(screen.queryByRole('button', { name: 'Verificar respuestas' })).toBeNull();
  });

  it('"Verificar" stays usable with only right and empty blanks left, and says try again', () => {
    render(<StoryFillBlanksBlock block={TYPED} />);
    typeInto(0, 'gato');
    expectUnlocked(check());
    fireEvent.click(check());
    expect(played()).toEqual([FEEDBACK_WELL_DONE, FEEDBACK_TRY_AGAIN]);
    expect(inputs().map((i) => i.getAttribute('data-status'))).toEqual(['correct', 'idle', 'idle']);
  });
});

describe('StoryFillBlanksBlock, word-bank mode', () => {
  it('chips fill the first slot, a right one greys every chip of that word', () => {
    render(<StoryFillBlanksBlock block={BANK} />);
    expect(screen.queryByRole('textbox')).toBeNull();
    expect(screen.queryByRole('button', { name: 'Verificar respuestas' })).toBeNull();
    fireEvent.click(chip('gato'));
    expect(slots()[0]).toHaveAccessibleName('gato — correcto');
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    // A text button, whose word say-all says, that the keyboard reaches and presses as a <button>.
    expect(chip('pan')).toHaveAttribute('tabindex', '0');
    expect(chip('pan')).toHaveTextContent(/^pan$/);
    fireEvent.keyDown(chip('pan'), { key: ' ' });
    fireEvent.keyUp(chip('pan'), { key: ' ' });
    expectLocked(screen.getByRole('button', { name: 'pan — ya usada' }));
    expectLocked(screen.getByRole('button', { name: 'Pan — ya usada' }));
  });

  it('a wrong chip shows red for 700 ms with its chip free; clicking the slot empties and selects it', () => {
    render(<StoryFillBlanksBlock block={BANK} />);
    fireEvent.click(slots()[2]);
    fireEvent.click(chip('pan'));
    expect(slots()[2]).toHaveAccessibleName('pan — clic para quitar');
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
    expectUnlocked(chip('pan'));
    fireEvent.click(slots()[2]);
    expect(slots()[2]).toHaveAccessibleName('Espacio vacío en: … duerme — selecciona una palabra');
    fireEvent.click(chip('camión'));
    expect(slots()[2]).toHaveAccessibleName('camión — correcto');
    tick(700);
    expect(slots()[2]).toHaveAccessibleName('camión — correcto');
  });

  it('a wrong word left alone is taken out after 700 ms', () => {
    render(<StoryFillBlanksBlock block={BANK} />);
    fireEvent.click(chip('camión'));
    tick(699);
    expect(slots()[0]).toHaveAccessibleName('camión — clic para quitar');
    tick(1);
    expect(slots()[0]).toHaveAccessibleName('Espacio vacío 1 en: El … come …. — selecciona una palabra');
  });
});

/** The try-again words shown beside the blanks, by blank. */
const marks = () => Array.from(document.querySelectorAll('[data-mark="wrong"]'), (m) => m.textContent);
const inRegion = (block: ContentBlock) => render(<StatusRegion><StoryFillBlanksBlock block={block} /></StatusRegion>);

describe('StoryFillBlanksBlock, verdicts seen and said', () => {
  it.each([
    {
      name: 'typed, Enter: wiped at 600 ms',
      block: TYPED,
      miss: () => {
        typeInto(2, 'camion');
        fireEvent.keyDown(inputs()[2], { key: 'Enter' });
      },
      wipeMs: 600,
      blank: () => inputs()[2],
      other: () => typeInto(0, 'pe'),
      mend: () => typeInto(2, 'c'),
    },
    {
      name: 'typed, "Verificar": wiped at 800 ms',
      block: TYPED,
      miss: () => {
        typeInto(2, 'casa');
        fireEvent.click(check());
      },
      wipeMs: 800,
      blank: () => inputs()[2],
      other: () => typeInto(0, 'pe'),
      mend: () => typeInto(2, 'c'),
    },
    {
      name: 'word bank: taken out at 700 ms',
      block: BANK,
      miss: () => {
        fireEvent.click(slots()[2]);
        fireEvent.click(chip('pan'));
      },
      wipeMs: 700,
      blank: () => slots()[2],
      other: () => fireEvent.click(chip('gato')),
      mend: () => {
        fireEvent.click(slots()[2]);
        fireEvent.click(chip('camión'));
      },
    },
  ])('$name: the words beside the wrong blank stay until that blank changes', ({ block, miss, wipeMs, blank, other, mend }) => {
    inRegion(block);
    miss();
    expect(marks()).toEqual(['¡Intenta de nuevo!']);
    expect(said()).toEqual(['¡Intenta de nuevo!']);
    expect(blank()).toHaveAccessibleDescription('¡Intenta de nuevo!');
    tick(wipeMs);
    expect(blank()).not.toHaveAttribute('data-status', 'incorrect');
    // The word went; its verdict stays, for a child who heard nothing and saw it for a moment.
    tick(60_000);
    other();
    expect(marks()).toEqual(['¡Intenta de nuevo!']);
    expect(blank()).toHaveAccessibleDescription('¡Intenta de nuevo!');
    mend();
    expect(marks()).toEqual([]);
    expect(blank()).not.toHaveAttribute('aria-invalid');
    expect(blank()).toHaveAccessibleDescription('');
  });

  it('a typed wrong word is marked invalid until changed; two wrong words by "Verificar" get words each, said once', () => {
    inRegion(TYPED);
    typeInto(0, 'perro');
    typeInto(2, 'casa');
    fireEvent.click(check());
    expect(inputs().map((i) => i.getAttribute('aria-invalid'))).toEqual(['true', null, 'true']);
    expect(marks()).toEqual(['¡Intenta de nuevo!', '¡Intenta de nuevo!']);
    expect(said()).toEqual(['¡Intenta de nuevo!']);
    tick(800);
    typeInto(0, 'gato');
    expect(inputs().map((i) => i.getAttribute('aria-invalid'))).toEqual([null, null, 'true']);
    // The moving on says the word was right.
    tick(0);
    runFrame();
    runFrame();
    expect(said().at(-1)).toMatch(/^Palabra correcta: pasamos a la siguiente\. /);
  });

  it('a right word with no blank to move on to is said; the last one says that every word is right', () => {
    inRegion(TYPED);
    typeInto(2, 'camión');
    expect(said()).toEqual(['¡Muy bien!']);
    typeInto(0, 'gato');
    tick(0);
    typeInto(1, 'pan');
    expect(said().at(-1)).toBe('¡Muy bien! Completaste todas las palabras.');
    expect(said().filter((t) => t === '¡Muy bien! Completaste todas las palabras.')).toHaveLength(1);
    // Shown, not only said: a child who hears nothing reads it too.
    const line = screen.getByText('¡Muy bien! Completaste todas las palabras.', { ignore: '[data-status-region]' });
    expect(line.closest('[data-verdict="right"]')).not.toHaveClass('sr-only');
    expect(line.closest('.sr-only')).toBeNull();
  });

  it('"Verificar" with only right and empty blanks shows and says what is missing, again for a second check, until the next word', () => {
    inRegion(TYPED);
    typeInto(0, 'gato');
    invoke.mockReset();
    fireEvent.click(check());
    expect(screen.getByText('Escribe las palabras que faltan.', { ignore: '[data-status-region]' })).toBeInTheDocument();
    fireEvent.click(check());
    expect(said().map((t) => t.trim())).toEqual(['Escribe las palabras que faltan.', 'Escribe las palabras que faltan.']);
    typeInto(1, 'p');
    expect(screen.queryByText('Escribe las palabras que faltan.', { ignore: '[data-status-region]' })).toBeNull();
  });

  it('word bank: a right chip is said, and the last one says every word is right', () => {
    inRegion(BANK);
    fireEvent.click(chip('gato'));
    expect(said()).toEqual(['¡Muy bien!']);
    fireEvent.click(chip('pan'));
    fireEvent.click(chip('camión'));
    expect(said().at(-1)).toBe('¡Muy bien! Completaste todas las palabras.');
  });
});
