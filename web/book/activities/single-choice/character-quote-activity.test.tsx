import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { BookActivity } from '../../../data/document-types';
import { FakeAudio, flush, installFakeAudio } from '../../../shared/audio/fake-audio';
import type { BookActivityComponentProps } from '../framework/types';
import { CharacterQuoteActivity } from './character-quote-activity';
import { liveRegion } from '../../../shared/testing/live-region';

const quoteActivity = (content: Record<string, unknown> = {}): BookActivity =>
  ({
    id: 3,
    type: 'character_quote',
    title: '¿Quién lo dice?',
    content: {
      instructions: '¿Quién lo dice?',
      quote: 'Hola,  amigo.',
      quoteTimestamps: [],
      characters: [
        { id: 1, name: 'Pito', image: 'pito.png' },
        { id: 3, name: 'Gato', image: 'gato.png' },
        { id: 'b', name: 'Gallina', image: 'gallina.png' },
      ],
      correctCharacterId: 3,
      ...content,
    },
    audioSegments: [],
    interactiveAudios: { quote: 'quote.mp3', characters: { '3': 'gato.mp3', b: 'gallina.mp3' } },
    interactiveVideos: { instructions: 'instr.webm', quote: 'quote.webm', characters: { '1': 'pito.webm' } },
  }) as BookActivity;

const props = (activity: BookActivity, extra: Partial<BookActivityComponentProps> = {}): BookActivityComponentProps => ({
  activity,
  currentPage: 2,
  totalPages: 3,
  activitiesIndexPage: -1,
  onChangePage: vi.fn(),
  activityNarrationOn: true,
  ...extra,
});

const character = (name: string) => screen.getByRole('button', { name: new RegExp(`^${name}`) });

beforeEach(() => {
  vi.useFakeTimers();
  installFakeAudio();
  vi.spyOn(HTMLMediaElement.prototype, 'play').mockImplementation(() => Promise.resolve());
  vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe('CharacterQuoteActivity', () => {
  it('shows the quote card and one button per character, picture above name', () => {
    render(<CharacterQuoteActivity {...props(quoteActivity())} />);
    const card = screen.getByTestId('quote-card');
    expect(card).toHaveTextContent('Frase del cuento:');
    // Quotation marks on each side; two spaces give an empty word.
    const pieces = [...card.querySelectorAll('blockquote > span')];
    expect([pieces[0].textContent, pieces.at(-1)?.textContent]).toEqual(['"', '"']);
    expect([...card.querySelectorAll('blockquote > p > span')].map((word) => word.textContent)).toEqual(['Hola,', '', 'amigo.']);
    expect(screen.getAllByRole('button').filter((b) => b.querySelector('img')).map((b) => b.textContent)).toEqual([
      'Pito',
      'Gato',
      'Gallina',
    ]);
    expect(screen.getByRole('button', { name: 'Gato' }).querySelector('img')).toHaveAttribute('src', 'gato.png');
    expect(character('Pito').style.backgroundColor).toBe('var(--color-book-surface)');
    expect(character('Pito').style.borderColor).toBe('var(--color-book-purple-line)');
  });

  it.each([
    ['the number 3 against 3', 3, 'Gato', true],
    ['the number 3 against the text 3', '3', 'Gato', false],
    ['a text id', 'b', 'Gallina', true],
    ['an id that matches no character', 9, 'Pito', false],
  ])('judges %s', (_label, correctCharacterId, pick, right) => {
    const onComplete = vi.fn();
    render(<CharacterQuoteActivity {...props(quoteActivity({ correctCharacterId }), { onComplete })} />);
    fireEvent.click(character(pick));
    expect(liveRegion()).toHaveTextContent(right ? '¡Muy bien!' : '¡Intenta de nuevo!');
    const chosenId = { Pito: 1, Gato: 3, Gallina: 'b' }[pick];
    expect(onComplete).toHaveBeenCalledWith(right, chosenId);
  });

  it('colours the chosen character and greys the others without showing the right one', () => {
    render(<CharacterQuoteActivity {...props(quoteActivity())} />);
    fireEvent.click(character('Pito'));
    expect(character('Pito').style).toMatchObject({ backgroundColor: 'var(--color-book-red-600)', borderColor: 'var(--color-book-red-700)', color: 'var(--color-book-on-deep)' });
    for (const name of ['Gato', 'Gallina']) {
      expect(character(name).style.backgroundColor).toBe('var(--color-book-surface-dim)');
      expect(character(name).style.color).toBe('var(--color-book-ink-soft)');
      expect(character(name)).toBeDisabled();
    }
  });

  it('plays the quote clip and each character\'s clip keyed by its id', async () => {
    render(<CharacterQuoteActivity {...props(quoteActivity())} />);
    const player = () => FakeAudio.created[0];
    fireEvent.mouseEnter(screen.getByTestId('quote-card'));
    await flush();
    expect(player().src).toBe('quote.mp3');
    fireEvent.mouseEnter(character('Gato'));
    expect(player().src).toBe('gato.mp3');
    fireEvent.mouseEnter(character('Pito')); // a sign clip only
    expect(player().playCalls).toBe(2);

    fireEvent.click(screen.getByRole('button', { name: 'Activar LSE' }));
    fireEvent.mouseEnter(character('Pito'));
    expect(document.querySelector('video')).toHaveAttribute('src', 'pito.webm');
    fireEvent.mouseEnter(screen.getByTestId('quote-card'));
    expect(document.querySelector('video')).toHaveAttribute('src', 'quote.webm');
  });

  it('lights the quote word narrated in segments 3 to 5 only', () => {
    const timestamps = [
      { word: 'Hola,', start: 0.2, end: 0.6 },
      { word: '', start: 0.6, end: 0.6 },
      { word: 'amigo.', start: 0.7, end: 1.2 },
    ];
    const activity = quoteActivity({ quoteTimestamps: timestamps });
    const lit = () => screen.getByTestId('quote-card').querySelector('[data-highlighted]')?.textContent ?? null;
    const { rerender } = render(<CharacterQuoteActivity {...props(activity, { currentAudioTime: 1, activeSegmentId: 4 })} />);
    expect(lit()).toBe('amigo.');
    rerender(<CharacterQuoteActivity {...props(activity, { currentAudioTime: 1, activeSegmentId: 1 })} />);
    expect(lit()).toBeNull();
    rerender(<CharacterQuoteActivity {...props(activity)} />);
    expect(lit()).toBeNull();
  });

  it('plays the verdict sound whatever the narration setting', async () => {
    render(<CharacterQuoteActivity {...props(quoteActivity(), { activityNarrationOn: false })} />);
    fireEvent.mouseEnter(character('Gato'));
    fireEvent.click(character('Gato'));
    act(() => vi.advanceTimersByTime(300));
    await flush();
    expect(FakeAudio.created.map((a) => a.src)).toEqual(['/audios/activities/VO_Muy bien.wav']);
  });
});
