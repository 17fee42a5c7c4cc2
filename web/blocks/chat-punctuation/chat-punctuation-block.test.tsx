import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { runFrame } from '../../shared/testing/fake-frames';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { ChatPunctuationBlock } from './chat-punctuation-block';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio({ frames: true });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const BLOCK = {
  type: 'chat-punctuation',
  prompt: 'Pon los signos.',
  contactName: 'Ana',
  messages: [
    { sender: 'Ana', side: 'left', template: '_Hola_', answers: ['¡', '!'] },
    { sender: 'Yo', side: 'right', template: '_Vienes_ _Sí_', answers: ['¿', '?', '¡', '!'] },
    { sender: 'Ana', side: 'left', template: '_Qué bien_', answers: ['¡', '!'] },
  ],
  hintAudioSrc: '/pista.mp3',
} as unknown as ContentBlock;
const RIGHT = [['¡', '!'], ['¿', '?', '¡', '!'], ['¡', '!']];

const message = (m: number) => document.querySelector(`[data-message="${m}"]`) as HTMLElement;
const blanks = (m: number) => within(message(m)).getAllByRole('textbox') as HTMLInputElement[];
const type = (m: number, k: number, value: string) => fireEvent.change(blanks(m)[k], { target: { value } });
const fill = (rows: string[][]) => rows.forEach((row, m) => row.forEach((v, k) => type(m, k, v)));
const verifyButton = () => screen.queryByRole('button', { name: 'Verificar respuestas' }) as HTMLButtonElement | null;
const played = () => FakeAudio.created.map((a) => a.src);
const tick = (ms: number) => act(() => vi.advanceTimersByTime(ms));
const pickerMarks = () => screen.queryAllByRole('button', { name: /^Insertar / }).map((b) => b.textContent);
const focus = (m: number, k: number) => act(() => blanks(m)[k].focus());

describe('ChatPunctuationBlock', () => {
  it('draws the phone, the bubbles, one labelled blank per "_" and a disabled check button', () => {
    render(<ChatPunctuationBlock block={BLOCK} />);
    expect(screen.getByText('Ana', { selector: 'span.flex-1' })).toBeTruthy();
    expect(blanks(1).map((b) => b.getAttribute('aria-label'))).toEqual([1, 2, 3, 4].map((k) => `Signo faltante ${k} en: … Vienes … … Sí …`));
    expect(message(1).textContent).toContain('✓✓');
    expect(message(0).textContent).not.toContain('✓✓');
    expect(verifyButton()!.getAttribute('aria-disabled') === 'true').toBe(true);
  });

  it('the picker opens over the focused blank with the marks of its kind', () => {
    render(<ChatPunctuationBlock block={BLOCK} />);
    expect(pickerMarks()).toEqual([]);
    focus(0, 0);
    expect(pickerMarks()).toEqual(['¡', '¿']);
    focus(0, 1);
    expect(pickerMarks()).toEqual(['!', '?']);
    expect(blanks(0)[1].parentElement!.querySelector('[data-picker]')).not.toBeNull();
  });

  it('a picker mark fills the blank and moves the focus on; on the last blank it stays', () => {
    render(<ChatPunctuationBlock block={BLOCK} />);
    focus(0, 1);
    fireEvent.click(screen.getByRole('button', { name: 'Insertar !' }));
    expect(blanks(0)[1].value).toBe('!');
    runFrame();
    expect(document.activeElement).toBe(blanks(1)[0]);
    focus(2, 1);
    fireEvent.click(screen.getByRole('button', { name: 'Insertar ?' }));
    runFrame();
    expect(blanks(2)[1].value).toBe('?');
    expect(document.activeElement).toBe(blanks(2)[1]);
  });

  it('typing keeps the last character, accepts any and moves on; emptying keeps the focus', () => {
    render(<ChatPunctuationBlock block={BLOCK} />);
    type(0, 1, '¡a');
    expect(blanks(0)[1].value).toBe('a');
    runFrame();
    expect(document.activeElement).toBe(blanks(1)[0]);
    focus(0, 1);
    type(0, 1, '');
    runFrame();
    expect(document.activeElement).toBe(blanks(0)[1]);
  });

  it('all right at the first check: the praise clip, the banner, no hint and no check button', () => {
    render(<ChatPunctuationBlock block={BLOCK} />);
    fill(RIGHT);
    expect(verifyButton()!.getAttribute('aria-disabled') === 'true').toBe(false);
    fireEvent.click(verifyButton()!);
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    expect(screen.getByRole('status').textContent).toBe('¡Correcto! Completaste todos los signos.');
    expect(screen.queryByRole('alert')).toBeNull();
    expect(verifyButton()).toBeNull();
  });

  it('one wrong blank in the second message: others lock, it shakes, stays red and marked after 600 ms and takes the focus; the hint clip plays once', () => {
    render(<ChatPunctuationBlock block={BLOCK} />);
    fill([RIGHT[0], ['¿', '?', 'a', '!'], RIGHT[2]]);
    fireEvent.click(verifyButton()!);
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN, '/pista.mp3']);
    const hint = screen.getByRole('alert');
    expect(hint.textContent).toBe('Revisa los signos marcados en rojo e inténtalo de nuevo.');
    expect(blanks(0).every((b) => b.readOnly)).toBe(true);
    expect(blanks(1).map((b) => b.readOnly)).toEqual([false, false, true, false]);
    expect(blanks(1)[2].className).toContain('shake');
    tick(600);
    runFrame();
    // The wrong sign stays where the hint says it is: red, with an ✕, invalid and described by the hint.
    const wrong = blanks(1)[2];
    expect(blanks(1).map((b) => b.value)).toEqual(['¿', '?', 'a', '!']);
    expect(wrong.readOnly).toBe(false);
    expect(wrong.className).not.toContain('shake');
    expect(wrong.className).toContain('text-blk-wrong-strong');
    expect(wrong).toHaveAttribute('aria-invalid', 'true');
    expect(wrong.getAttribute('aria-describedby')).toBe(hint.id);
    expect(wrong.parentElement!.querySelector('[data-mark="wrong"]')).not.toBeNull();
    expect(blanks(1).filter((b) => b.hasAttribute('aria-invalid'))).toEqual([wrong]);
    expect(document.activeElement).toBe(wrong);
    expect(pickerMarks()).toEqual(['¡', '¿']);
    // A new sign takes the marks away; the hint stays until the chat is right.
    type(1, 2, 'x');
    expect(blanks(1)[2]).not.toHaveAttribute('aria-invalid');
    expect(blanks(1)[2].parentElement!.querySelector('[data-mark="wrong"]')).toBeNull();
    expect(screen.getByRole('alert')).toBe(hint);
    fireEvent.click(verifyButton()!);
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN, '/pista.mp3', FEEDBACK_TRY_AGAIN]);
    tick(600);
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(screen.queryByRole('alert')).toBeNull();
    expect(verifyButton()!.getAttribute('aria-disabled') === 'true').toBe(true);
    expect(blanks(0)[0].readOnly).toBe(false);
    fill([RIGHT[0], ['¿', '?', 'a', '!'], RIGHT[2]]);
    fireEvent.click(verifyButton()!);
    expect(played().slice(3)).toEqual([FEEDBACK_TRY_AGAIN, '/pista.mp3']);
  });

  it('typing into the last blank of a message skips solved messages', () => {
    render(<ChatPunctuationBlock block={BLOCK} />);
    fill([['¡', 'x'], RIGHT[1], ['x', '!']]);
    fireEvent.click(verifyButton()!);
    tick(600);
    runFrame();
    type(0, 1, '!');
    runFrame();
    expect(document.activeElement).toBe(blanks(2)[0]);
  });

  it('a picker mark over a wrong sign takes its place and its marks; a reset takes every mark away', () => {
    render(<ChatPunctuationBlock block={BLOCK} />);
    fill([['!', '!'], RIGHT[1], ['¡', '?']]);
    fireEvent.click(verifyButton()!);
    tick(600);
    runFrame();
    expect(document.activeElement).toBe(blanks(0)[0]);
    fireEvent.click(screen.getByRole('button', { name: 'Insertar ¡' }));
    expect(blanks(0)[0].value).toBe('¡');
    expect(blanks(0)[0]).not.toHaveAttribute('aria-invalid');
    expect(blanks(2)[1]).toHaveAttribute('aria-invalid', 'true');
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(document.querySelectorAll('[aria-invalid], [data-mark="wrong"]')).toHaveLength(0);
  });

  it('after a reset the picker shows again over the blank that last had the focus', () => {
    render(<ChatPunctuationBlock block={BLOCK} />);
    focus(2, 0);
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(blanks(2)[0].parentElement!.querySelector('[data-picker]')).not.toBeNull();
  });

  it('an empty conversation: no check button, no hint, no banner', () => {
    render(<ChatPunctuationBlock block={{ type: 'chat-punctuation', messages: [] } as unknown as ContentBlock} />);
    expect(verifyButton()).toBeNull();
    expect(screen.queryByRole('alert')).toBeNull();
    expect(screen.queryByRole('status')).toBeNull();
  });
});
