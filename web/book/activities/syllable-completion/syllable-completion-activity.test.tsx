import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio, installFakeAudio } from '../../../shared/audio/fake-audio';
import type { BookActivity } from '../../../data/document-types';
import { SAMPLE_MEDIA_BASE, sampleBookActivity } from '../framework/sample-activities';
import type { BookActivityComponentProps } from '../framework/types';
import { SyllableCompletionActivity } from './syllable-completion-activity';
import { liveRegion } from '../../../shared/testing/live-region';

const syllableActivity = (id: number, content: Record<string, unknown> = {}) =>
  ({
    id,
    type: 'syllable_completion',
    title: `Sílabas ${id}`,
    content: {
      instructions: 'Completa la palabra.',
      characterImage: 'mariposa.png',
      syllableSlots: [{ position: 1, syllable: 'ma' }, { position: 2 }, { position: 3, syllable: '' }],
      availableSyllables: ['ri', 'ri', 'po'],
      correctOrder: ['ma', 'ri', 'po'],
      ...content,
    },
    audioSegments: [],
    interactiveAudios: { targetPhrase: 'phrase.mp3', syllables: { ma: 'ma.mp3', ri: 'ri.mp3' } },
    interactiveVideos: {
      instructions: 'instr.webm',
      feedback: { correct: 'right.webm', incorrect: 'wrong.webm' },
      targetPhrase: 'phrase.webm',
      syllables: { ri: 'ri.webm' },
    },
    feedbackAudios: { correct: 'bien.mp3', incorrect: 'mal.mp3' },
  }) as BookActivity;

function props(activity: BookActivity, extra: Partial<BookActivityComponentProps> = {}): BookActivityComponentProps {
  return {
    activity,
    currentPage: 0,
    totalPages: 3,
    activitiesIndexPage: -1,
    onChangePage: vi.fn(),
    activityNarrationOn: true,
    ...extra,
  };
}

const slots = () => screen.getAllByTestId('syllable-slot').map((slot) => slot.textContent);
const bank = () => within(screen.getByTestId('syllable-bank')).queryAllByRole('button');
const bankTexts = () => bank().map((button) => button.textContent);
const pick = (text: string, nth = 0) => fireEvent.click(bank().filter((b) => b.textContent === text)[nth]);
const verdict = () => liveRegion().textContent || null;
const sources = () => FakeAudio.created.map((audio) => audio.src);

let videoPlays: string[];
beforeEach(() => {
  vi.useFakeTimers();
  installFakeAudio();
  videoPlays = [];
  vi.spyOn(HTMLMediaElement.prototype, 'play').mockImplementation(function (this: HTMLMediaElement) {
    videoPlays.push(this.getAttribute('src') ?? '');
    return Promise.resolve();
  });
  vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe('SyllableCompletionActivity', () => {
  it("completes the sample book's word and hears its own verdict", () => {
    const onComplete = vi.fn();
    render(<SyllableCompletionActivity {...props(sampleBookActivity('syllable_completion'), { onComplete })} />);
    expect(screen.getByRole('img', { name: 'Imagen del personaje' })).toHaveAttribute(
      'src',
      `${SAMPLE_MEDIA_BASE}/books/el-pollito-pito/images/activities/pollito.png`,
    );
    expect(slots()).toEqual(['po', '_', 'to']);
    expect(bankTexts()).toEqual(['lli', 'ma', 'sa']);

    pick('lli');
    expect(slots()).toEqual(['po', 'lli', 'to']);
    expect(verdict()).toBe('¡Muy bien!');
    expect(onComplete).toHaveBeenCalledExactlyOnceWith(true, ['po', 'lli', 'to']);
    expect(bankTexts()).toEqual(['ma', 'sa']);
    for (const button of bank()) {
      expect(button).toBeDisabled();
      expect(button).toHaveClass('bg-book-surface-dim', 'border-book-line-soft', 'text-book-ink-soft');
    }
    act(() => vi.advanceTimersByTime(300));
    expect(sources().at(-1)).toBe(`${SAMPLE_MEDIA_BASE}/books/el-pollito-pito/audio/activities/correcto.mp3`);
  });

  it('shows the slots in position order', () => {
    render(
      <SyllableCompletionActivity
        {...props(syllableActivity(1, { syllableSlots: [{ position: 3, syllable: 'c' }, { position: 1, syllable: 'a' }, { position: 2 }] }))}
      />,
    );
    expect(slots()).toEqual(['a', '_', 'c']);
  });

  it.each([
    [['ri', 'po'], true, 'bien.mp3'],
    [['po', 'ri'], false, 'mal.mp3'],
  ])('fills the empty slots left to right: %j is %s', (clicks, right, sound) => {
    const onComplete = vi.fn();
    render(<SyllableCompletionActivity {...props(syllableActivity(1), { onComplete })} />);
    pick(clicks[0]);
    expect(verdict()).toBeNull();
    pick(clicks[1]);
    expect(slots()).toEqual(['ma', ...clicks]);
    expect(verdict()).toBe(right ? '¡Muy bien!' : '¡Intenta de nuevo!');
    expect(onComplete).toHaveBeenCalledExactlyOnceWith(right, ['ma', ...clicks]);
    act(() => vi.advanceTimersByTime(300));
    expect(sources().at(-1)).toBe(sound);
  });

  it('uses up the first equal syllable of the bank, whichever is clicked', () => {
    render(<SyllableCompletionActivity {...props(syllableActivity(1))} />);
    pick('ri', 1);
    expect(slots()).toEqual(['ma', 'ri', '_']);
    expect(bankTexts()).toEqual(['ri', 'po']);
  });

  it('keeps a reusable bank whole, so one syllable fills several slots', () => {
    const onComplete = vi.fn();
    render(<SyllableCompletionActivity {...props(syllableActivity(1, { reusableBank: true }), { onComplete })} />);
    pick('ri');
    pick('ri');
    expect(bankTexts()).toEqual(['ri', 'ri', 'po']);
    expect(slots()).toEqual(['ma', 'ri', 'ri']);
    expect(onComplete).toHaveBeenCalledWith(false, ['ma', 'ri', 'ri']);
  });

  it('sets a wider space where a word ends', () => {
    render(
      <SyllableCompletionActivity
        {...props(syllableActivity(1, { syllableSlots: [1, 2, 3, 4].map((position) => ({ position, syllable: 's' })), wordBreaks: [2, 4] }))}
      />,
    );
    const row = screen.getByTestId('syllable-slots');
    expect([...row.children].map((child) => child.getAttribute('data-testid'))).toEqual([
      'syllable-slot',
      'syllable-slot',
      'word-break',
      'syllable-slot',
      'syllable-slot',
    ]);
    expect(screen.getByTestId('word-break')).toHaveClass('w-8');
  });

  it('ignores the bank after the verdict; "Reintentar" keeps the given slots and refills the bank', () => {
    const onComplete = vi.fn();
    render(<SyllableCompletionActivity {...props(syllableActivity(1), { onComplete })} />);
    pick('po');
    pick('ri');
    pick('ri');
    expect(onComplete).toHaveBeenCalledTimes(1);
    expect(bankTexts()).toEqual(['ri']);

    fireEvent.click(screen.getByRole('button', { name: 'Reintentar' }));
    expect(verdict()).toBeNull();
    expect(slots()).toEqual(['ma', '_', '_']);
    expect(bankTexts()).toEqual(['ri', 'ri', 'po']);
    expect(bank()[0]).toBeEnabled();
    pick('ri');
    pick('po');
    expect(onComplete).toHaveBeenLastCalledWith(true, ['ma', 'ri', 'po']);
  });

  it('waits without a verdict when the bank runs out, and when every slot is given', () => {
    const { unmount } = render(<SyllableCompletionActivity {...props(syllableActivity(1, { availableSyllables: ['ri'] }))} />);
    pick('ri');
    expect(bankTexts()).toEqual([]);
    expect(verdict()).toBeNull();
    unmount();

    render(<SyllableCompletionActivity {...props(syllableActivity(2, { syllableSlots: [{ position: 1, syllable: 'sol' }] }))} />);
    pick('ri');
    expect(slots()).toEqual(['sol']);
    expect(verdict()).toBeNull();
  });

  it('starts afresh when another activity of the type is shown', () => {
    const { rerender } = render(<SyllableCompletionActivity {...props(syllableActivity(1))} />);
    pick('ri');
    pick('po');
    rerender(<SyllableCompletionActivity {...props(syllableActivity(2))} />);
    expect(verdict()).toBeNull();
    expect(slots()).toEqual(['ma', '_', '_']);
    expect(bankTexts()).toEqual(['ri', 'ri', 'po']);
  });

  it('plays the picture and syllable clips under the pointer, none for empty slots', () => {
    render(<SyllableCompletionActivity {...props(syllableActivity(1))} />);
    fireEvent.mouseEnter(screen.getByRole('img', { name: 'Imagen del personaje' }));
    fireEvent.mouseEnter(screen.getAllByTestId('syllable-slot')[0]);
    fireEvent.mouseEnter(screen.getAllByTestId('syllable-slot')[1]);
    fireEvent.mouseEnter(bank()[0]);
    expect(FakeAudio.created).toHaveLength(1);
    expect(FakeAudio.created[0].playCalls).toBe(3);
    expect(FakeAudio.created[0].src).toBe('ri.mp3');
    expect(videoPlays).toEqual([]);

    fireEvent.click(screen.getByRole('button', { name: 'Activar LSE' }));
    fireEvent.mouseEnter(screen.getByRole('img', { name: 'Imagen del personaje' }));
    expect(videoPlays.at(-1)).toBe('phrase.webm');
    fireEvent.mouseEnter(bank()[0]);
    expect(videoPlays.at(-1)).toBe('ri.webm');
    pick('po');
    pick('ri');
    act(() => vi.advanceTimersByTime(300));
    expect(videoPlays.at(-1)).toBe('wrong.webm');
  });

  it('plays no pointer clip with activity narration off, but still the verdict sound', () => {
    render(<SyllableCompletionActivity {...props(syllableActivity(1), { activityNarrationOn: false })} />);
    fireEvent.mouseEnter(bank()[0]);
    pick('ri');
    pick('po');
    expect(sources()).toEqual([]);
    act(() => vi.advanceTimersByTime(300));
    expect(sources()).toEqual(['bien.mp3']);
  });

  it('goes back to the activities list on "Salir"', () => {
    const onChangePage = vi.fn();
    render(<SyllableCompletionActivity {...props(syllableActivity(1), { onChangePage })} />);
    fireEvent.click(screen.getByRole('button', { name: 'Salir' }));
    expect(onChangePage).toHaveBeenCalledExactlyOnceWith(-1);
  });
});
