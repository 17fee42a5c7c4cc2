import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { runFrame } from '../../shared/testing/fake-frames';
import { VOICE_CHECK_RED_FIELDS } from '../../shared/widgets/audio-paths';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { FriendshipMailboxBlock } from './friendship-mailbox-block';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio({ frames: true });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const letter = (name: string, lines: unknown[]) => ({
  characterName: name,
  characterImage: `/img/${name}.png`,
  speechBubble: 'Hola,\n te escribo',
  speechAudioSrc: `/a/${name}.mp3`,
  date: 'Lunes',
  recipient: 'Querida Ana:',
  lines,
  closing: 'Tu amigo',
});
const BLOCK: ContentBlock = {
  type: 'friendship-mailbox',
  prompt: 'Completa las cartas.',
  cards: [
    letter('Pedro', [{ template: 'Te _ que _ bien.', answers: ['a', 'está'] }, { template: '___', answers: ['Adiós.'] }]),
    letter('Lía', [{ template: 'Soy _.', answers: ['Lía'] }]),
  ],
  hint: 'Mira bien.',
  hintAudioSrc: '/a/pista.mp3',
  successMessageAudioSrc: '/a/bravo.mp3',
};

const played = () => FakeAudio.created.map((a) => a.src);
const tick = (ms: number) => act(() => vi.advanceTimersByTime(ms));
const letterEl = (k: number) => document.querySelector(`[data-letter="${k}"]`) as HTMLElement;
const blanks = (k: number) => Array.from(letterEl(k).querySelectorAll('input')) as HTMLInputElement[];
const type = (field: HTMLInputElement, value: string) => fireEvent.change(field, { target: { value } });
const verify = (k: number) => fireEvent.click(screen.getAllByRole('button', { name: 'Verificar este mensaje' })[k]);

describe('FriendshipMailboxBlock', () => {
  it('an empty blank asks to fill everything, without a clip, and the notice goes after 2 s', () => {
    render(<FriendshipMailboxBlock block={BLOCK} />);
    type(blanks(0)[0], 'a');
    type(blanks(0)[1], '  ');
    verify(0);
    expect(screen.getByRole('alert').textContent).toBe('Completa todos los espacios.');
    runFrame();
    expect(document.activeElement).toBe(blanks(0)[1]);
    expect(played()).toEqual([]);
    tick(2000);
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('a full blank moves the focus on; the whole-line field keeps it', () => {
    render(<FriendshipMailboxBlock block={BLOCK} />);
    type(blanks(0)[0], 'a');
    runFrame();
    expect(document.activeElement).toBe(blanks(0)[1]);
    blanks(0)[2].focus();
    type(blanks(0)[2], 'Adiós.');
    runFrame();
    expect(document.activeElement).toBe(blanks(0)[2]);
  });

  it('a near miss says "¡Casi!", plays only the try-again clip and empties the wrong blanks after 600 ms', () => {
    render(<FriendshipMailboxBlock block={BLOCK} />);
    type(blanks(0)[0], 'A');
    type(blanks(0)[1], 'esta');
    type(blanks(0)[2], 'Adiós');
    verify(0);
    expect(screen.getByRole('alert').textContent).toBe('¡Casi! Te faltó la tilde. Recuerda los acentos.');
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
    expect(blanks(0)[1].readOnly).toBe(true);
    tick(600);
    expect(blanks(0).map((b) => b.value)).toEqual(['A', '', '']);
    runFrame();
    expect(document.activeElement).toBe(blanks(0)[1]);
  });

  it('a plain miss plays the try-again clip then the hint clip; without hints the voice prompt', async () => {
    render(<FriendshipMailboxBlock block={BLOCK} />);
    type(blanks(1)[0], 'Eva');
    verify(1);
    expect(screen.getByRole('alert').textContent).toBe('Mira bien.');
    expect(played()[0]).toBe(FEEDBACK_TRY_AGAIN);
    await act(async () => {
      FakeAudio.created[0].dispatchEvent(new Event('ended'));
    });
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN, '/a/pista.mp3']);
  });

  it('without hint or hint clip a miss plays the red-fields prompt', () => {
    render(<FriendshipMailboxBlock block={{ ...BLOCK, hint: undefined, hintAudioSrc: undefined }} />);
    type(blanks(1)[0], 'Eva');
    verify(1);
    expect(screen.getByRole('alert').textContent).toBe('Revisa los campos en rojo.');
    expect(played()).toEqual([VOICE_CHECK_RED_FIELDS]);
  });

  it('letters solved in any order: only the last one plays the success clip; reset starts afresh', () => {
    render(<FriendshipMailboxBlock block={BLOCK} />);
    type(blanks(1)[0], ' lía ');
    verify(1);
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    expect(blanks(1)[0].readOnly).toBe(true);
    expect(screen.getAllByRole('button', { name: 'Verificar este mensaje' })).toHaveLength(1);
    type(blanks(0)[0], 'a');
    type(blanks(0)[1], 'está');
    type(blanks(0)[2], 'adiós.');
    verify(0);
    expect(played()).toEqual([FEEDBACK_WELL_DONE, '/a/bravo.mp3']);
    expect(screen.getByText('¡Correcto! Completaste todos los mensajes.')).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(screen.queryByText('¡Correcto! Completaste todos los mensajes.')).toBeNull();
    expect(blanks(1)[0].value).toBe('');
    expect(screen.getAllByRole('button', { name: 'Verificar este mensaje' })).toHaveLength(2);
  });

  it('draws the bubble words, its listen button and the picture', () => {
    render(<FriendshipMailboxBlock block={BLOCK} />);
    expect(letterEl(0).querySelector('[data-word="1"]')?.textContent).toBe('te');
    expect(screen.getByRole('button', { name: 'Escuchar a Pedro' })).toBeTruthy();
    expect(screen.getByRole('img', { name: 'Lía' })).toBeTruthy();
  });

  it('a free "___" line takes typing and never stops the letter from being right', () => {
    const free: ContentBlock = {
      type: 'friendship-mailbox',
      cards: [letter('Sol', [{ template: 'Hola _.', answers: ['Ana'] }, { template: '___', answers: [] }])],
    };
    render(<FriendshipMailboxBlock block={free} />);
    const line = screen.getByRole('textbox', { name: 'Completa la línea' }) as HTMLInputElement;
    type(line, 'Te quiero mucho.');
    expect(line.value).toBe('Te quiero mucho.');
    type(blanks(0)[0], 'ana');
    verify(0);
    expect(screen.getByRole('alert').textContent).toBe('¡Correcto!');
    expect(line.value).toBe('Te quiero mucho.');
  });

  it('an empty list of letters shows the banner', () => {
    render(<FriendshipMailboxBlock block={{ type: 'friendship-mailbox', cards: [] }} />);
    expect(screen.getByText('¡Correcto! Completaste todos los mensajes.')).toBeTruthy();
  });
});
