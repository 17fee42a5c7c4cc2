import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio, flush } from '../../shared/audio/fake-audio';
import { runFrame } from '../../shared/testing/fake-frames';
import { VOICE_CHECK_RED_LETTERS, VOICE_FILL_ALL_BOXES } from '../../shared/widgets/audio-paths';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { MessageFillBlanksBlock } from './message-fill-blanks-block';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio({ frames: true });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const BLOCK = {
  type: 'message-fill-blanks',
  prompt: 'Completa los mensajes.',
  cards: [
    { template: 'Hola _na\n_e_ _o_ hoy\nL_is', answer: 'Hola Ana\nVen Sol hoy\nLuis', audioSrc: '/m1.mp3' },
    { template: 'Gr_cias', answer: 'Gracias' },
  ],
  successMessageAudioSrc: '/bravo.mp3',
} as unknown as ContentBlock;

const card = (c: number) => document.querySelector(`[data-card="${c}"]`) as HTMLElement;
const fields = (c: number) => within(card(c)).getAllByRole('textbox') as HTMLInputElement[];
const type = (c: number, k: number, value: string) => fireEvent.change(fields(c)[k], { target: { value } });
const typeAll = (c: number, letters: string) => Array.from(letters).forEach((ch, k) => type(c, k, ch));
const verify = (c: number) => fireEvent.click(within(card(c).parentElement!).getByRole('button', { name: 'Verificar esta carta' }));
const played = () => FakeAudio.created.map((a) => a.src);
const tick = (ms: number) => act(() => vi.advanceTimersByTime(ms));
const ONE_WRONG = 'Una letra no es correcta: se borra para que escribas otra. ';
const notice = (c: number) => within(card(c).parentElement!).queryByRole('alert')?.textContent ?? null;

describe('MessageFillBlanksBlock', () => {
  it('draws lines centred, left and right, one field per blank and the card listen button', () => {
    render(<MessageFillBlanksBlock block={BLOCK} />);
    const lines = card(0).querySelectorAll('p');
    expect([...lines].map((p) => p.className.match(/text-(center|left|right)/)![1])).toEqual(['center', 'left', 'right']);
    expect(fields(0)).toHaveLength(6);
    expect(within(card(0)).getByRole('button', { name: 'Escuchar mensaje' })).toBeTruthy();
    expect(card(1).querySelector('p')!.className).toContain('text-right');
  });

  it('typing keeps the last character and moves within the card, never past its last blank', () => {
    render(<MessageFillBlanksBlock block={BLOCK} />);
    type(0, 0, 'xA');
    expect(fields(0)[0].value).toBe('A');
    runFrame();
    expect(document.activeElement).toBe(fields(0)[1]);
    fields(0)[5].focus();
    type(0, 5, 'u');
    runFrame();
    expect(document.activeElement).toBe(fields(0)[5]);
  });

  it('an empty blank: notice for 2000 ms, voice prompt, focus on it, nothing marked', () => {
    render(<MessageFillBlanksBlock block={BLOCK} />);
    typeAll(0, 'AV');
    verify(0);
    expect(notice(0)).toBe('Completa todas las casillas.');
    expect(played()).toEqual([VOICE_FILL_ALL_BOXES]);
    runFrame();
    expect(document.activeElement).toBe(fields(0)[2]);
    expect(fields(0).some((f) => f.disabled)).toBe(false);
    tick(1999);
    expect(notice(0)).not.toBeNull();
    tick(1);
    expect(notice(0)).toBeNull();
  });

  it('two wrong letters: only they are marked and emptied 600 ms later, focus in the first, their boxes marked until written again', () => {
    render(<MessageFillBlanksBlock block={BLOCK} />);
    typeAll(0, 'aVxSlu');
    verify(0);
    expect(played()).toEqual([VOICE_CHECK_RED_LETTERS]);
    // The words say why the letters go, before and after they do.
    const words = '2 letras no son correctas: se borran para que escribas otras. Revisa las letras en rojo.';
    expect(notice(0)).toBe(words);
    expect(fields(0).map((f) => f.disabled)).toEqual([true, false, true, false, false, false]);
    expect(fields(0)[0].className).toContain('shake');
    tick(600);
    runFrame();
    expect(fields(0).map((f) => f.value)).toEqual(['', 'V', '', 'S', 'l', 'u']);
    expect(document.activeElement).toBe(fields(0)[0]);
    expect(notice(0)).toBe(words);
    // The wiped boxes stay red with an ✕, invalid and described by those words, and no longer shake.
    const noticeId = within(card(0).parentElement!).getByRole('alert').id;
    expect(fields(0).map((f) => f.getAttribute('aria-invalid'))).toEqual(['true', null, 'true', null, null, null]);
    expect(fields(0)[0].getAttribute('aria-describedby')).toBe(noticeId);
    expect(fields(0)[0].className).not.toContain('shake');
    expect(fields(0)[0].className).toContain('border-blk-wrong');
    expect(card(0).querySelectorAll('[data-mark="wrong"]')).toHaveLength(2);
    type(0, 0, 'A');
    expect(fields(0)[0]).not.toHaveAttribute('aria-invalid');
    expect(card(0).querySelectorAll('[data-mark="wrong"]')).toHaveLength(1);
  });

  it.each([
    ['hint text and clip: try again then the hint', { hint: 'Fíjate bien.', hintAudioSrc: '/pista.mp3' }, ONE_WRONG + 'Fíjate bien.', [FEEDBACK_TRY_AGAIN, '/pista.mp3']],
    ['hint text only: try again', { hint: 'Fíjate bien.' }, ONE_WRONG + 'Fíjate bien.', [FEEDBACK_TRY_AGAIN]],
  ])('wrong check with %s', async (_name, extra, text, clips) => {
    render(<MessageFillBlanksBlock block={{ ...BLOCK, ...extra } as ContentBlock} />);
    typeAll(1, 'A');
    verify(1);
    await act(flush);
    FakeAudio.created[0]?.finish();
    await act(flush);
    expect(played()).toEqual(clips);
    expect(notice(1)).toBe(text);
  });

  it('cards solved in any order: only the last one plays the success clip, then the banner', () => {
    render(<MessageFillBlanksBlock block={BLOCK} />);
    typeAll(1, 'a');
    verify(1);
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    expect(notice(1)).toBe('¡Correcto!');
    expect(within(card(1).parentElement!).queryByRole('button', { name: 'Verificar esta carta' })).toBeNull();
    expect(fields(1)[0].disabled).toBe(true);
    expect(screen.queryByRole('status')).toBeNull();
    typeAll(0, 'AVnSlu');
    verify(0);
    expect(played()).toEqual([FEEDBACK_WELL_DONE, '/bravo.mp3']);
    expect(screen.getByRole('status').textContent).toBe('¡Correcto! Completaste todos los mensajes.');
  });

  it('an upper-case letter where the answer has lower case is wrong', () => {
    render(<MessageFillBlanksBlock block={BLOCK} />);
    typeAll(1, 'A');
    verify(1);
    expect(fields(1)[0].disabled).toBe(true);
    expect(notice(1)).toBe(ONE_WRONG + 'Revisa las letras en rojo.');
  });

  it('checking again while marked starts the cycle again', () => {
    render(<MessageFillBlanksBlock block={BLOCK} />);
    typeAll(1, 'A');
    verify(1);
    tick(400);
    verify(1);
    tick(300);
    expect(fields(1)[0].value).toBe('A');
    tick(300);
    expect(fields(1)[0].value).toBe('');
  });

  it('reset empties the cards, unlocks them and removes notices and banner', () => {
    render(<MessageFillBlanksBlock block={{ ...BLOCK, cards: [{ template: '_', answer: 'a' }] } as ContentBlock} />);
    typeAll(0, 'a');
    verify(0);
    expect(screen.getByRole('status')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(screen.queryByRole('status')).toBeNull();
    expect(notice(0)).toBeNull();
    expect(fields(0)[0].value).toBe('');
    expect(fields(0)[0].disabled).toBe(false);
  });

  it('a solved card keeps no wrong marks, and a reset takes them away', () => {
    render(<MessageFillBlanksBlock block={BLOCK} />);
    typeAll(1, 'x');
    verify(1);
    tick(600);
    expect(fields(1)[0]).toHaveAttribute('aria-invalid', 'true');
    type(1, 0, 'b');
    verify(1);
    tick(600);
    expect(fields(1)[0]).toHaveAttribute('aria-invalid', 'true');
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(document.querySelectorAll('[aria-invalid], [data-mark="wrong"]')).toHaveLength(0);
    typeAll(1, 'a');
    verify(1);
    expect(fields(1)[0]).not.toHaveAttribute('aria-invalid');
    expect(card(1).querySelector('[data-mark="wrong"]')).toBeNull();
  });

  it('an empty card list shows the banner at once over an empty panel', () => {
    const { container } = render(<MessageFillBlanksBlock block={{ ...BLOCK, cards: [] } as ContentBlock} />);
    expect(container.querySelector('[data-panel]')!.children).toHaveLength(0);
    expect(screen.getByRole('status')).toBeTruthy();
  });

  it('a card without blanks is solved by its first check', () => {
    render(<MessageFillBlanksBlock block={{ ...BLOCK, cards: [{ template: 'Hola', answer: 'Hola' }] } as ContentBlock} />);
    verify(0);
    expect(notice(0)).toBe('¡Correcto!');
  });
});
