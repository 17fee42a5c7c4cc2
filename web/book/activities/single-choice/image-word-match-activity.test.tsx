import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { BookActivity } from '../../../data/document-types';
import { FakeAudio, flush, installFakeAudio } from '../../../shared/audio/fake-audio';
import type { BookActivityComponentProps } from '../framework/types';
import { ImageWordMatchActivity } from './image-word-match-activity';
import { liveRegion } from '../../../shared/testing/live-region';

const matchActivity = (id: number, content: Record<string, unknown> = {}): BookActivity =>
  ({
    id,
    type: 'image_word_match',
    title: 'Palabra e imagen',
    content: {
      instructions: 'Toca la imagen.',
      targetWord: 'nido',
      images: [
        { id: 'a', name: 'nido', image: 'nido.png' },
        { id: 2, name: 'maíz', image: 'maiz.png' },
        { id: 'c', name: 'granero', image: 'granero.png' },
      ],
      correctImageId: 'a',
      ...content,
    },
    audioSegments: [],
    interactiveAudios: { targetWord: 'nido.mp3', images: { a: 'a.mp3', '2': 'maiz.mp3' } },
  }) as BookActivity;

const props = (activity: BookActivity, extra: Partial<BookActivityComponentProps> = {}): BookActivityComponentProps => ({
  activity,
  currentPage: 0,
  totalPages: 1,
  activitiesIndexPage: -1,
  onChangePage: vi.fn(),
  activityNarrationOn: true,
  ...extra,
});

const picture = (name: string) => screen.getByRole('button', { name: `Seleccionar ${name}` });
const looks = () => ['nido', 'maíz', 'granero'].map((name) => picture(name).dataset.look);

// Fake timers keep each verdict sound from firing after its test.
beforeEach(() => {
  vi.useFakeTimers();
  installFakeAudio();
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe('ImageWordMatchActivity', () => {
  it('shows the word card and the pictures in order, each captioned with its name', () => {
    render(<ImageWordMatchActivity {...props(matchActivity(5))} />);
    expect(screen.getByTestId('word-card')).toHaveTextContent('nido');
    expect(screen.getAllByRole('button', { name: /^Seleccionar / }).map((b) => b.textContent)).toEqual([
      'nido',
      'maíz',
      'granero',
    ]);
    expect(screen.getByRole('button', { name: 'Seleccionar maíz' }).querySelector('img')).toHaveAttribute('src', 'maiz.png');
    expect(looks()).toEqual(['open', 'open', 'open']);
    expect(picture('nido').className).toContain('border-book-blue-line');
    // No picture beside the word.
    expect(screen.queryByRole('img', { name: /^Dibujo de/ })).toBeNull();
  });

  it.each([
    ['the matching picture', 'nido', true, 'a', ['right', 'dimmed', 'dimmed'], 'shadow-[0_0_0_4px_var(--color-book-green-300)]'],
    ['another picture', 'granero', false, 'c', ['dimmed', 'dimmed', 'wrong'], 'shadow-[0_0_0_4px_var(--color-book-red-300)]'],
    ['a numeric id', 'maíz', false, 2, ['dimmed', 'wrong', 'dimmed'], 'border-book-red-500'],
  ])('judges %s', (_label, name, right, id, expectedLooks, chosenClass) => {
    const onComplete = vi.fn();
    render(<ImageWordMatchActivity {...props(matchActivity(5), { onComplete })} />);
    fireEvent.click(picture(name));
    fireEvent.click(picture('nido'));
    expect(onComplete.mock.calls).toEqual([[right, id]]);
    expect(liveRegion()).toHaveTextContent(right ? '¡Muy bien!' : '¡Intenta de nuevo!');
    expect(looks()).toEqual(expectedLooks);
    expect(picture(name).className).toContain(chosenClass);
    const other = ['nido', 'maíz', 'granero'].find((n) => n !== name)!;
    // Only its picture dims: the name and the dashed edge stay readable.
    expect(picture(other).className).toContain('[&_img]:opacity-60');
    expect(picture(other).className).toContain('border-dashed');
  });

  it('does not match an id of another type', () => {
    const onComplete = vi.fn();
    render(<ImageWordMatchActivity {...props(matchActivity(5, { correctImageId: '2' }), { onComplete })} />);
    fireEvent.click(picture('maíz'));
    expect(onComplete).toHaveBeenCalledWith(false, 2);
  });

  it('plays the word clip and each picture\'s clip keyed by its id', async () => {
    render(<ImageWordMatchActivity {...props(matchActivity(5))} />);
    fireEvent.mouseEnter(screen.getByTestId('word-card'));
    await flush();
    const player = FakeAudio.created[0];
    expect(player.src).toBe('nido.mp3');
    fireEvent.mouseEnter(picture('maíz'));
    expect(player.src).toBe('maiz.mp3');
    fireEvent.mouseEnter(picture('granero'));
    expect(player.playCalls).toBe(2);
  });

  it('has no sign-language buttons without sign clips', () => {
    render(<ImageWordMatchActivity {...props(matchActivity(5))} />);
    expect(screen.queryByRole('button', { name: 'Activar LSE' })).toBeNull();
  });

  it('starts afresh for the next activity and after "Reintentar"', () => {
    const { rerender } = render(<ImageWordMatchActivity {...props(matchActivity(5))} />);
    fireEvent.click(picture('granero'));
    fireEvent.click(screen.getByRole('button', { name: 'Reintentar' }));
    expect(looks()).toEqual(['open', 'open', 'open']);
    fireEvent.click(picture('nido'));
    rerender(<ImageWordMatchActivity {...props(matchActivity(6, { targetWord: 'granero', correctImageId: 'c' }))} />);
    expect(liveRegion()).toBeEmptyDOMElement();
    expect(looks()).toEqual(['open', 'open', 'open']);
    expect(picture('nido')).toBeEnabled();
  });
});
