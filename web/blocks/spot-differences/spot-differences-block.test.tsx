import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { StatusRegion } from '../../shared/widgets/status-region';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { SpotDifferencesBlock } from './spot-differences-block';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio({ frames: true });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const TAP_WRONG: ContentBlock = {
  type: 'spot-differences',
  prompt: 'Encuentra las diferencias.',
  totalDifferences: 3,
  correctCard: { date: 'Lunes 3 mayo', recipient: 'Querida Ana:', body: 'Te extraño.', signature: 'Luis', audioSrc: '/a/carta.mp3' },
  errorLines: [
    [{ text: 'Lunes 3 ' }, { text: 'mallo', isDifference: true }],
    [{ text: 'Querida ' }, { text: 'ana', isDifference: true }, { text: ':' }],
    [{ text: 'Te ' }, { text: 'estraño', isDifference: true }, { text: '.' }],
    [{ text: 'Luis' }],
  ],
  hint: 'Mira las mayúsculas.',
  hintAudioSrc: '/a/pista.mp3',
  successMessageAudioSrc: '/a/bravo.mp3',
};
const TAP_CORRECT: ContentBlock = {
  type: 'spot-differences',
  mode: 'tap-correct',
  totalCorrections: 1,
  correctCardLines: [[{ text: 'Hola ' }, { text: 'Ana', isCorrection: true }], [{ text: 'Luis' }]],
  wrongCard: { date: 'hoy', recipient: 'Hola ana', body: 'uno\ndos', signature: 'Luis' },
};

const played = () => FakeAudio.created.map((a) => a.src);
const press = (name: string) => fireEvent.click(screen.getByRole('button', { name }));
const tick = (ms: number) => act(() => vi.advanceTimersByTime(ms));

describe('SpotDifferencesBlock', () => {
  it('tap-wrong: differences are marked and praised, a wrong tap shakes and shows the hint, the third completes', () => {
    render(<SpotDifferencesBlock block={TAP_WRONG} />);
    expect(screen.getByText('0 de 3 diferencias encontradas')).toBeTruthy();
    press('Parte 2: mallo');
    const found = screen.getByRole('button', { name: 'Parte 2: mallo, encontrada' });
    expect(found).toHaveAttribute('aria-disabled', 'true');
    expect(found).toHaveClass('line-through');
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);

    press('Parte 1: Lunes 3');
    expect(screen.getByRole('button', { name: 'Parte 1: Lunes 3' }).className).toContain('animate-[shake');
    expect(screen.getByText('1 intento fallido')).toBeTruthy();
    expect(screen.getByRole('alert').textContent).toBe('Mira las mayúsculas.');
    expect(played().slice(1)).toEqual([FEEDBACK_TRY_AGAIN, '/a/pista.mp3']);
    tick(500);
    expect(screen.getByRole('button', { name: 'Parte 1: Lunes 3' }).className).not.toContain('animate-[shake');

    press('Parte 9: Luis');
    press('Parte 9: Luis');
    expect(screen.getByText('3 intentos fallidos')).toBeTruthy();
    expect(played().slice(3)).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN]);

    press('Parte 4: ana');
    press('Parte 7: estraño');
    expect(played().slice(-2)).toEqual([FEEDBACK_WELL_DONE, '/a/bravo.mp3']);
    expect(screen.getByText('¡Completaste la actividad!')).toBeTruthy();
    expect(screen.queryByRole('alert')).toBeNull();
    const count = played().length;
    press('Parte 9: Luis');
    expect(played()).toHaveLength(count);

    press('Reiniciar actividad');
    expect(screen.getByText('0 de 3 diferencias encontradas')).toBeTruthy();
    expect(screen.queryByText('¡Completaste la actividad!')).toBeNull();
    expect(screen.queryByText(/intentos fallidos/)).toBeNull();
    press('Parte 9: Luis');
    expect(played().slice(-2)).toEqual([FEEDBACK_TRY_AGAIN, '/a/pista.mp3']);
  });

  it('tap-wrong: the correct card numbers its words across its texts', () => {
    const { container } = render(<SpotDifferencesBlock block={TAP_WRONG} />);
    expect(container.querySelector('[data-word="3"]')?.textContent).toBe('Querida');
    expect(container.querySelector('[data-word="5"]')?.textContent).toBe('Te');
    expect(screen.getByRole('button', { name: 'Escuchar mensaje correcto' })).toBeTruthy();
  });

  it('tap-correct: singular count, the correction completes with the praise clip', () => {
    const { container } = render(<SpotDifferencesBlock block={TAP_CORRECT} />);
    expect(screen.getByText('0 de 1 corrección señalada')).toBeTruthy();
    expect(container.querySelector('[data-card="wrong"]')?.textContent).toContain('Mensaje con errores');
    press('Parte 2: Ana');
    expect(screen.getByText('1 de 1 corrección señalada')).toBeTruthy();
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    expect(screen.getByText('¡Muy bien!')).toBeTruthy();
  });

  it.each([
    ['tap-wrong', TAP_WRONG, '[data-card="find"]', 'Querida ana:'],
    ['tap-correct', TAP_CORRECT, '[data-card="correct"]', 'Hola Ana'],
  ])('%s: the space between pieces stands outside their buttons, so the words stay apart', (_mode, block, card, line) => {
    const { container } = render(<SpotDifferencesBlock block={block} />);
    const shown = [...(container.querySelector(card)?.querySelectorAll('p') ?? [])].map((p) => p.textContent);
    expect(shown).toContain(line);
    for (const b of container.querySelectorAll(`${card} button[aria-label^="Parte "]`)) expect(b.textContent).toBe(b.textContent?.trim());
  });

  it('no mode and no correct card: only the error card; a target of 0 never completes', () => {
    const { container } = render(<SpotDifferencesBlock block={{ type: 'spot-differences', errorLines: [[{ text: 'x', isDifference: true }]] }} />);
    expect(container.querySelectorAll('[data-card]')).toHaveLength(1);
    press('Parte 1: x');
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    expect(screen.getByText('1 de 0 diferencias encontradas')).toBeTruthy();
    expect(screen.queryByText('¡Completaste la actividad!')).toBeNull();
  });

  it.each([
    ['tap-wrong', TAP_WRONG, ['Parte 1: Lunes 3', 'Parte 2: mallo', 'Parte 3: Querida', 'Parte 4: ana', 'Parte 5: dos puntos (:)', 'Parte 6: Te', 'Parte 7: estraño', 'Parte 8: punto (.)', 'Parte 9: Luis']],
    ['tap-correct', TAP_CORRECT, ['Parte 1: Hola', 'Parte 2: Ana', 'Parte 3: Luis']],
  ])('%s: every piece is named by its number and words alone (a sign in words), answers and others alike', (_mode, block, names) => {
    render(<SpotDifferencesBlock block={block} />);
    const pieces = screen.getAllByRole('button').filter((b) => /^Parte /.test(b.getAttribute('aria-label') ?? ''));
    expect(pieces.map((b) => b.getAttribute('aria-label'))).toEqual(names);
    for (const piece of pieces) expect(piece).toHaveAccessibleName(expect.stringContaining((piece.textContent ?? '').trim()));
  });

  it('a marked piece keeps the keyboard focus and a second press changes nothing; a miss is said as well as shown', () => {
    render(
      <StatusRegion>
        <SpotDifferencesBlock block={TAP_WRONG} />
      </StatusRegion>,
    );
    const piece = screen.getByRole('button', { name: 'Parte 4: ana' });
    piece.focus();
    fireEvent.click(piece);
    expect(document.activeElement).toBe(piece);
    expect(piece).toHaveAccessibleName('Parte 4: ana, encontrada');
    fireEvent.click(piece);
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    expect(screen.getByText('1 de 3 diferencias encontradas')).toBeTruthy();
    press('Parte 3: Querida');
    expect(document.querySelector('[data-status-region]')).toHaveTextContent('1 intento fallido');
  });
});
