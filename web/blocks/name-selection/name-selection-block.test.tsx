import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { setNarrationPlaying } from '../../shared/audio/audio-manager';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { VOICE_TRY_AGAIN } from '../../shared/widgets/audio-paths';
import { FEEDBACK_WELL_DONE } from '../shared/feedback';
import { NameSelectionBlock } from './name-selection-block';
import { installBlockAudio } from '../shared/test-audio';
import { expectLocked, expectUnlocked } from '../shared/test-locked';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio();
});
afterEach(() => vi.useRealTimers());

const block = (fields: Partial<ContentBlock> = {}): ContentBlock => ({
  type: 'name-selection',
  prompt: '¿Qué nombres empiezan con A?',
  names: ['Ana', 'Beto', 'Alba', 'Carla', 'Andrés'],
  correctAnswers: ['Ana', 'Alba', 'Andrés'],
  selectCount: 2,
  ...fields,
});
const option = (name: string) => screen.getByRole('button', { name: new RegExp(`^(Des|S)eleccionar ${name}$`) });
const verify = () => screen.queryByRole('button', { name: 'Verificar' });
const clips = () => FakeAudio.created.map((a) => a.src);
const settle = () => act(async () => { await vi.advanceTimersByTimeAsync(0); });

describe('NameSelectionBlock, chips', () => {
  it('any two right names complete the block with the well-done clip', () => {
    render(<NameSelectionBlock block={block()} />);
    expect(screen.getByText('(2 palabras)')).toBeInTheDocument();
    fireEvent.click(option('Alba'));
    expect(verify()).toBeNull();
    fireEvent.click(option('Andrés'));
    expect(option('Andrés')).toHaveAttribute('aria-label', 'Deseleccionar Andrés');
    fireEvent.click(verify()!);
    expect(clips()).toEqual([FEEDBACK_WELL_DONE]);
    expect(screen.getByRole('status')).toHaveTextContent('¡Respuesta correcta!');
    expectLocked(option('Alba'));
    expect(screen.queryByRole('button', { name: 'Limpiar' })).toBeNull();
    fireEvent.click(option('Ana'));
    expect(option('Ana')).toHaveAttribute('aria-pressed', 'false');
  });

  it('one right and one wrong: the right one locks, the wrong one shakes for 1,500 ms, the words stay until the next pick, then one name is left to find', () => {
    render(<NameSelectionBlock block={block({ successMessageAudioSrc: '/exito.mp3' })} />);
    fireEvent.click(option('Ana'));
    fireEvent.click(option('Beto'));
    fireEvent.click(verify()!);
    expectLocked(option('Ana'));
    expect(option('Ana')).toHaveAttribute('aria-pressed', 'true');
    expect(option('Beto').className).toContain('shake');
    expectUnlocked(option('Beto'));
    expectLocked(option('Carla'));
    expect(screen.getByText('¡Inténtalo de nuevo!')).toBeInTheDocument();
    expect(clips()).toEqual([VOICE_TRY_AGAIN]);
    expect(screen.queryByRole('button', { name: 'Limpiar' })).toBeNull();
    act(() => vi.advanceTimersByTime(1500));
    expect(option('Beto').className).not.toContain('shake');
    expectUnlocked(option('Carla'));
    act(() => vi.advanceTimersByTime(10_000));
    expect(screen.getByText('¡Inténtalo de nuevo!')).toBeInTheDocument();
    // One left to find: a second tap replaces the selection.
    fireEvent.click(option('Carla'));
    expect(screen.queryByText('¡Inténtalo de nuevo!')).toBeNull();
    fireEvent.click(option('Alba'));
    expect(option('Carla')).toHaveAttribute('aria-pressed', 'false');
    fireEvent.click(verify()!);
    expect(clips().at(-1)).toBe('/exito.mp3');
  });

  it('the hint and its clip come from the second check on, and "Limpiar" starts the count again', async () => {
    render(<NameSelectionBlock block={block({ selectCount: 1, hint: 'Mira la primera letra.', hintAudioSrc: '/pista.mp3' })} />);
    const miss = () => {
      fireEvent.click(option('Beto'));
      fireEvent.click(verify()!);
    };
    miss();
    act(() => vi.advanceTimersByTime(1500));
    expect(screen.queryByText('Mira la primera letra.')).toBeNull();
    expect(clips()).toEqual([VOICE_TRY_AGAIN]);
    miss();
    expect(screen.queryByText('Mira la primera letra.')).toBeNull();
    await act(async () => {
      FakeAudio.created[1].dispatchEvent(new Event('ended'));
      await vi.advanceTimersByTimeAsync(0);
    });
    expect(clips().slice(1)).toEqual([VOICE_TRY_AGAIN, '/pista.mp3']);
    act(() => vi.advanceTimersByTime(1500));
    expect(screen.getByText('Mira la primera letra.')).toBeInTheDocument();
    fireEvent.click(option('Beto'));
    fireEvent.click(screen.getByRole('button', { name: 'Limpiar' }));
    expect(screen.queryByText('Mira la primera letra.')).toBeNull();
    miss();
    act(() => vi.advanceTimersByTime(1500));
    expect(screen.queryByText('Mira la primera letra.')).toBeNull();
  });

  it('a hover or focus on a chip speaks its name every time, but not while the narration runs', () => {
    render(<NameSelectionBlock block={block({ nameAudio: { Ana: '/ana.mp3' } })} />);
    fireEvent.mouseEnter(option('Ana'));
    fireEvent.focus(option('Ana'));
    fireEvent.mouseEnter(option('Beto'));
    expect(clips()).toEqual(['/ana.mp3', '/ana.mp3']);
    setNarrationPlaying(true);
    fireEvent.mouseEnter(option('Ana'));
    expect(clips()).toHaveLength(2);
    setNarrationPlaying(false);
  });

  // A click focuses the chip: as it came with the pointer, the clip of its entering is the only one.
  it('a click on a chip says its name once; the keyboard reaching it after says it again', () => {
    render(<NameSelectionBlock block={block({ nameAudio: { Ana: '/ana.mp3' } })} />);
    const chip = option('Ana');
    fireEvent.mouseEnter(chip);
    fireEvent.pointerDown(chip);
    fireEvent.focus(chip);
    fireEvent.pointerUp(chip);
    fireEvent.click(chip);
    expect(clips()).toEqual(['/ana.mp3']);
    fireEvent.blur(chip);
    fireEvent.focus(chip);
    expect(clips()).toEqual(['/ana.mp3', '/ana.mp3']);
  });

  it('hides the word count for a single name', () => {
    render(<NameSelectionBlock block={block({ selectCount: 1 })} />);
    expect(screen.queryByText(/palabras\)/)).toBeNull();
  });
});

describe('NameSelectionBlock, radio', () => {
  const radio = (fields: Partial<ContentBlock> = {}) =>
    block({ variant: 'radio', selectCount: 1, letterPrefix: true, nameAudio: { Ana: '/ana.mp3', Beto: '/beto.mp3' }, ...fields });

  it('a tap answers at once: the name clip, then the feedback when it ends; no buttons', async () => {
    render(<NameSelectionBlock block={radio()} />);
    expect(screen.getByText('a.')).toBeInTheDocument();
    expect(screen.getByText('c.')).toBeInTheDocument();
    fireEvent.mouseEnter(option('Ana'));
    expect(clips()).toEqual([]);
    fireEvent.click(option('Beto'));
    expect(clips()).toEqual(['/beto.mp3']);
    expect(verify()).toBeNull();
    await act(async () => {
      FakeAudio.created[0].dispatchEvent(new Event('ended'));
      await vi.advanceTimersByTimeAsync(0);
    });
    expect(clips()).toEqual(['/beto.mp3', VOICE_TRY_AGAIN]);
    act(() => vi.advanceTimersByTime(1500));
    fireEvent.click(option('Ana'));
    await settle();
    FakeAudio.created[2].dispatchEvent(new Event('ended'));
    expect(clips()).toEqual(['/beto.mp3', VOICE_TRY_AGAIN, '/ana.mp3', FEEDBACK_WELL_DONE]);
    expect(screen.getByRole('status')).toBeInTheDocument();
    expectLocked(option('Ana'));
    expect(screen.queryByRole('button', { name: 'Limpiar' })).toBeNull();
  });

  it('a name without a clip gets its feedback at once', () => {
    render(<NameSelectionBlock block={radio()} />);
    fireEvent.click(option('Alba'));
    expect(clips()).toEqual([FEEDBACK_WELL_DONE]);
  });
});
