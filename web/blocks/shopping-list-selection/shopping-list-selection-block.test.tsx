import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { setNarrationPlaying } from '../../shared/audio/audio-manager';
import { asAudio, FakeAudio } from '../../shared/audio/fake-audio';
import { runFrame } from '../../shared/testing/fake-frames';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { StatusRegion } from '../../shared/widgets/status-region';
import { TRY_AGAIN_TEXT } from '../shared/looks';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { ShoppingListSelectionBlock } from './shopping-list-selection-block';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio({ frames: true });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const BLOCK: ContentBlock = {
  type: 'shopping-list-selection',
  instruction: 'Lee la lista de compras.',
  instructionAudioSrc: '/a/instr.mp3',
  exerciseLabel: '3',
  items: ['pan', 'leche', 'queso', 'jabón'],
  itemAudio: { pan: '/a/pan.mp3' },
  subQuestions: [
    { label: 'a', prompt: 'Dos alimentos.', selectCount: 2, correctAnswers: ['pan', 'leche', 'queso'], hint: 'Se comen.', hintAudioSrc: '/h/a.mp3' },
    { label: 'b', prompt: 'Para limpiar.', selectCount: 1, correctAnswers: ['jabón'], promptAudioSrc: '/a/b.mp3' },
  ],
};

const item = (name: string) => screen.getByRole('button', { name: new RegExp(`^(Marcar ${name}|Quitar ${name} de su pregunta)$`) });
const tap = (...names: string[]) => names.forEach((n) => fireEvent.click(item(n)));
const button = (name: string) => screen.queryByRole('button', { name });
const played = () => FakeAudio.created.map((a) => a.src);
const tick = (ms: number) => act(() => vi.advanceTimersByTime(ms));

describe('ShoppingListSelectionBlock', () => {
  it('draws the instruction with its button, the questions with empty lines and the list', () => {
    render(<ShoppingListSelectionBlock block={BLOCK} />);
    expect(screen.getByText('Lee la lista de compras.')).toHaveClass('font-bold');
    expect(button('Escuchar instrucción')).toBeInTheDocument();
    expect(button('Escuchar pregunta b')).toBeInTheDocument();
    expect(button('Espacio vacío 2 de la pregunta a')).toBeInTheDocument();
    expect(button('Espacio vacío 1 de la pregunta b')).toBeInTheDocument();
    expect(item('leche')).toHaveAttribute('aria-pressed', 'false');
    expect(button('Verificar')).toBeNull();
    expect(button('Limpiar')).toBeNull();
  });

  it('taps fill the first open question; a tap takes an item back and lines move up', () => {
    render(<ShoppingListSelectionBlock block={BLOCK} />);
    tap('pan', 'queso', 'jabón');
    expect(played()).toEqual(['/a/pan.mp3']);
    expect(item('pan')).toHaveAttribute('aria-label', 'Quitar pan de su pregunta');
    expect(item('pan')).toHaveAttribute('aria-pressed', 'true');
    expect(button('Verificar')).toBeInTheDocument();
    tap('leche');
    expect(item('leche')).toHaveAttribute('aria-pressed', 'false');
    fireEvent.click(button('Quitar pan de la pregunta a')!);
    expect(button('Quitar queso de la pregunta a')).toBeInTheDocument();
    expect(button('Espacio vacío 2 de la pregunta a')).toBeInTheDocument();
    tap('leche');
    expect(button('Quitar leche de la pregunta a')).toBeInTheDocument();
  });

  it('a mixed check locks the right question, empties the wrong one after 1.5 s and ignores taps meanwhile', () => {
    render(<ShoppingListSelectionBlock block={BLOCK} />);
    tap('queso', 'leche', 'pan');
    fireEvent.click(button('Verificar')!);
    expect(played().slice(-1)).toEqual([FEEDBACK_TRY_AGAIN]);
    expect(button('Quitar pan de la pregunta b')).toHaveClass('border-error');
    expect(button('Verificar')).toBeNull();
    expect(button('Limpiar')).toBeNull();
    tap('pan');
    tick(1500);
    expect(button('Espacio vacío 1 de la pregunta b')).toBeInTheDocument();
    expect(button('Quitar queso de la pregunta a')).toHaveClass('border-blk-blue-700');
    tap('queso');
    expect(item('queso')).toHaveAttribute('aria-pressed', 'true');
    tap('jabón');
    fireEvent.click(button('Verificar')!);
    expect(played().slice(-1)).toEqual([FEEDBACK_WELL_DONE]);
    expect(screen.getByRole('status')).toHaveTextContent('Completaste la lista de compras correctamente.');
    expect(button('Verificar')).toBeNull();
  });

  it('a wrong check is written into the block\'s status region and its verdict stays in sight until the list is right or cleared', () => {
    const { container } = render(
      <StatusRegion>
        <ShoppingListSelectionBlock block={BLOCK} />
      </StatusRegion>,
    );
    const region = () => container.querySelector('[data-status-region]');
    const verdict = () => container.querySelector('[data-verdict="wrong"]');
    const failOnce = () => {
      tap('pan', 'jabón', 'leche');
      fireEvent.click(button('Verificar')!);
    };
    failOnce();
    expect(region()).toHaveTextContent(TRY_AGAIN_TEXT);
    expect(verdict()).toHaveTextContent(TRY_AGAIN_TEXT);
    tick(1500);
    expect(verdict()).toHaveTextContent(TRY_AGAIN_TEXT);
    expect(region()).toHaveTextContent(TRY_AGAIN_TEXT);
    // A second wrong check is heard again: the region's words change.
    const first = region()!.textContent;
    failOnce();
    tick(1500);
    expect(region()!.textContent).not.toBe(first);
    expect(region()).toHaveTextContent(TRY_AGAIN_TEXT);
    tap('pan');
    fireEvent.click(button('Limpiar')!);
    expect(verdict()).toBeNull();
    expect(region()).toHaveTextContent(/^$/);
    failOnce();
    tick(1500);
    tap('pan', 'leche', 'jabón');
    fireEvent.click(button('Verificar')!);
    expect(verdict()).toBeNull();
    expect(region()).toHaveTextContent('Completaste la lista de compras correctamente.');
  });

  it('the second failed check shows the hints and plays the hint clip once its wrong display ends', () => {
    render(<ShoppingListSelectionBlock block={BLOCK} />);
    const fail = () => {
      tap('pan', 'jabón', 'leche');
      fireEvent.click(button('Verificar')!);
      tick(1500);
    };
    fail();
    expect(screen.queryByText('Se comen.')).toBeNull();
    fail();
    expect(screen.getByText('Se comen.')).toHaveClass('italic');
    expect(played().filter((c) => c === '/h/a.mp3')).toHaveLength(1);
    fail();
    expect(played().filter((c) => c === '/h/a.mp3')).toHaveLength(2);
    tap('pan');
    fireEvent.click(button('Limpiar')!);
    expect(screen.queryByText('Se comen.')).toBeNull();
  });

  it('the own success clip and "Limpiar" that also empties right questions', () => {
    render(<ShoppingListSelectionBlock block={{ ...BLOCK, successMessageAudioSrc: '/a/fin.mp3' }} />);
    tap('pan', 'leche', 'queso');
    fireEvent.click(button('Verificar')!);
    tick(1500);
    tap('leche');
    expect(button('Limpiar')).toBeNull();
    tap('jabón');
    fireEvent.click(button('Limpiar')!);
    expect(item('pan')).toHaveAttribute('aria-pressed', 'false');
    tap('pan', 'leche', 'jabón');
    fireEvent.click(button('Verificar')!);
    expect(played().slice(-1)).toEqual(['/a/fin.mp3']);
  });

  it('item clips wait for the narration; pointing at an item plays its clip', () => {
    render(<ShoppingListSelectionBlock block={BLOCK} />);
    setNarrationPlaying(true);
    tap('pan');
    fireEvent.mouseEnter(item('pan'));
    expect(played()).toEqual([]);
    setNarrationPlaying(false);
    fireEvent.mouseEnter(item('pan'));
    expect(played()).toEqual(['/a/pan.mp3']);
  });

  it('the instruction button lights the instruction word by word once it has timings', () => {
    render(
      <ShoppingListSelectionBlock
        block={{ ...BLOCK, instructionAudioTimestamps: [0, 1, 2, 3, 4].map((s) => ({ start: s, end: s + 1 })) }}
      />,
    );
    fireEvent.click(button('Escuchar instrucción')!);
    asAudio(FakeAudio.created[0]).currentTime = 1.5;
    runFrame();
    expect(screen.getByText('la')).toHaveClass('bg-blk-spoken');
    expect(screen.getByText('Lee')).not.toHaveClass('bg-blk-spoken');
  });

  it('no sub-questions: the banner at once and the list takes no taps', () => {
    render(<ShoppingListSelectionBlock block={{ type: 'shopping-list-selection', items: ['pan'], subQuestions: [] }} />);
    expect(screen.getByRole('status')).toBeInTheDocument();
    tap('pan');
    expect(item('pan')).toHaveAttribute('aria-pressed', 'false');
    render(<ShoppingListSelectionBlock block={{ type: 'shopping-list-selection' }} />);
  });
});
