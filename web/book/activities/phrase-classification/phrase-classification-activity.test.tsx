import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { BookActivity } from '../../../data/document-types';
import { FakeAudio, installFakeAudio } from '../../../shared/audio/fake-audio';
import { PhraseClassificationActivity, type PhraseClassificationActivityProps } from './phrase-classification-activity';
import { liveRegion } from '../../../shared/testing/live-region';

function activity(id = 6, extra: Partial<BookActivity> = {}): BookActivity {
  return {
    id,
    type: 'phrase_classification',
    title: 'Inicio, medio o final',
    content: {
      instructions: 'Indica si cada frase es del inicio, del medio o del final.',
      phrases: [
        { id: 1, text: 'Pito vive en un granero.', audio: 'p1.mp3', correctLabel: 'Inicio' },
        { id: 2, text: 'Pito encuentra un nido.', audio: 'p2.mp3', correctLabel: 'Medio' },
        { id: 3, text: 'Pito vuelve a casa.', audio: '', correctLabel: 'Final' },
      ],
      labels: [
        { id: 'Inicio', name: 'Inicio del cuento' },
        { id: 'Medio', name: 'Medio del cuento' },
        { id: 'Final', name: 'Final del cuento' },
      ],
    },
    audioSegments: [],
    interactiveVideos: { instructions: 'lse.webm', feedback: { correct: 'lse-ok.webm', incorrect: 'lse-no.webm' } },
    feedbackAudios: { correct: 'ok.mp3', incorrect: 'no.mp3' },
    ...extra,
  };
}

function show(props: Partial<PhraseClassificationActivityProps> = {}) {
  const all: PhraseClassificationActivityProps = {
    activity: activity(),
    currentPage: 5,
    totalPages: 7,
    activitiesIndexPage: -1,
    onChangePage: vi.fn(),
    onComplete: vi.fn(),
    ...props,
  };
  const view = render(<PhraseClassificationActivity {...all} />);
  return { ...all, ...view, rerenderWith: (more: Partial<PhraseClassificationActivityProps>) => view.rerender(<PhraseClassificationActivity {...all} {...more} />) };
}

const label = (name: string, phrase: string) => screen.getByRole('button', { name: `${name} para: ${phrase}` });
const choose = (name: string, phrase: string) => fireEvent.click(label(name, phrase));
const srcs = () => FakeAudio.created.map((audio) => audio.src);

function labelAll(first: string, second: string, third: string) {
  choose(first, 'Pito vive en un granero.');
  choose(second, 'Pito encuentra un nido.');
  choose(third, 'Pito vuelve a casa.');
}

beforeEach(() => {
  installFakeAudio();
  vi.useFakeTimers();
  vi.spyOn(HTMLMediaElement.prototype, 'play').mockImplementation(() => Promise.resolve());
  vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(() => undefined);
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe('PhraseClassificationActivity', () => {
  it('keeps only the last label of a phrase and judges with the first click that labels every phrase', () => {
    const { onComplete } = show();
    choose('Medio del cuento', 'Pito vive en un granero.');
    choose('Inicio del cuento', 'Pito vive en un granero.');
    expect(label('Inicio del cuento', 'Pito vive en un granero.')).toHaveAttribute('aria-pressed', 'true');
    expect(label('Medio del cuento', 'Pito vive en un granero.')).toHaveAttribute('aria-pressed', 'false');
    choose('Medio del cuento', 'Pito encuentra un nido.');
    expect(liveRegion()).toBeEmptyDOMElement();
    expect(onComplete).not.toHaveBeenCalled();

    choose('Final del cuento', 'Pito vuelve a casa.');
    expect(liveRegion()).toHaveTextContent('¡Muy bien!');
    expect(onComplete).toHaveBeenCalledTimes(1);
    const [verdict, detail] = vi.mocked(onComplete!).mock.calls[0];
    expect(verdict).toBe(true);
    expect([...(detail as Map<unknown, unknown>)]).toEqual([
      [1, 'Inicio'],
      [2, 'Medio'],
      [3, 'Final'],
    ]);
    for (const button of screen.getAllByRole('button', { name: / para: / })) expect(button).toBeDisabled();
  });

  it('colours only the chosen labels after a wrong answer and keeps the right one hidden', () => {
    const { onComplete } = show();
    labelAll('Inicio del cuento', 'Final del cuento', 'Final del cuento');
    expect(liveRegion()).toHaveTextContent('¡Intenta de nuevo!');
    expect(onComplete).toHaveBeenCalledWith(false, expect.any(Map));
    const colour = (name: string, phrase: string) => label(name, phrase).style.backgroundColor;
    expect(colour('Inicio del cuento', 'Pito vive en un granero.')).toBe('var(--color-book-green-700)');
    expect(colour('Final del cuento', 'Pito encuentra un nido.')).toBe('var(--color-book-red-600)');
    expect(colour('Medio del cuento', 'Pito encuentra un nido.')).toBe('var(--color-book-surface-soft)');
    expect(colour('Final del cuento', 'Pito vuelve a casa.')).toBe('var(--color-book-green-700)');
  });

  it('plays the verdict sound and, with sign language on, the verdict clip 300 ms after the answer', () => {
    const { container } = show();
    fireEvent.click(screen.getByRole('button', { name: 'Activar LSE' }));
    labelAll('Inicio del cuento', 'Final del cuento', 'Final del cuento');
    expect(srcs()).toEqual([]);
    act(() => vi.advanceTimersByTime(299));
    expect(srcs()).toEqual([]);
    act(() => vi.advanceTimersByTime(1));
    expect(srcs()).toEqual(['no.mp3']);
    expect(container.querySelector('video')).toHaveAttribute('src', 'lse-no.webm');
  });

  it('plays the built-in sound and no clip when the activity brings neither', () => {
    const { container } = show({ activity: activity(6, { feedbackAudios: undefined, interactiveVideos: undefined }) });
    labelAll('Inicio del cuento', 'Medio del cuento', 'Final del cuento');
    act(() => vi.advanceTimersByTime(300));
    expect(srcs()).toEqual(['/audios/activities/VO_Muy bien.wav']);
    expect(container.querySelector('video')).toBeNull();
  });

  it('listens on a click whatever the narration setting, and on pointing only with narration on', () => {
    const { rerenderWith } = show({ activityNarrationOn: false });
    fireEvent.mouseEnter(screen.getByText('Pito vive en un granero.'));
    expect(srcs()).toEqual([]);
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar: Pito vive en un granero.' }));
    expect(srcs()).toEqual(['p1.mp3']);
    expect(FakeAudio.created[0].playCalls).toBe(1);

    rerenderWith({ activityNarrationOn: true });
    fireEvent.mouseEnter(screen.getByText('Pito encuentra un nido.'));
    expect(FakeAudio.created[0].src).toBe('p2.mp3');
    expect(FakeAudio.created[0].playCalls).toBe(2);
    // A row without a clip stays quiet.
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar: Pito vuelve a casa.' }));
    expect(FakeAudio.created[0].playCalls).toBe(2);
  });

  it('still listens after the verdict', () => {
    show();
    labelAll('Inicio del cuento', 'Medio del cuento', 'Final del cuento');
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar: Pito encuentra un nido.' }));
    expect(srcs()).toEqual(['p2.mp3']);
  });

  it('starts over on "Reintentar" and reports the next answer again', () => {
    const { onComplete } = show();
    labelAll('Inicio del cuento', 'Final del cuento', 'Final del cuento');
    fireEvent.click(screen.getByRole('button', { name: 'Reintentar' }));
    expect(liveRegion()).toBeEmptyDOMElement();
    expect(screen.queryAllByRole('button', { pressed: true })).toHaveLength(0);
    labelAll('Inicio del cuento', 'Medio del cuento', 'Final del cuento');
    expect(onComplete).toHaveBeenCalledTimes(2);
    expect(onComplete).toHaveBeenLastCalledWith(true, expect.any(Map));
  });

  it('asks for the index position on "Salir"', () => {
    const { onChangePage } = show();
    fireEvent.click(screen.getByRole('button', { name: 'Salir' }));
    expect(onChangePage).toHaveBeenCalledWith(-1);
  });

  it('clears the answer when another activity of the same type is shown', () => {
    const { rerenderWith } = show();
    labelAll('Inicio del cuento', 'Medio del cuento', 'Final del cuento');
    rerenderWith({ activity: activity(9) });
    expect(liveRegion()).toBeEmptyDOMElement();
    expect(label('Inicio del cuento', 'Pito vive en un granero.')).toBeEnabled();
    expect(screen.queryAllByRole('button', { pressed: true })).toHaveLength(0);
  });

  it('draws each row in its colour, the sixth taking the first one again', () => {
    const phrases = Array.from({ length: 6 }, (_, i) => ({ id: i, text: `Frase ${i}`, audio: '', correctLabel: 'A' }));
    show({ activity: activity(6, { content: { instructions: '', phrases, labels: [{ id: 'A', name: 'Ae' }] } }) });
    const cards = screen.getAllByTestId('phrase-card');
    expect(cards.map((card) => card.style.borderColor)).toEqual([
      'var(--color-book-purple-600)',
      'var(--color-book-rose-800)',
      'var(--color-book-pink-400)',
      'var(--color-book-amber-400)',
      'var(--color-book-sky-400)',
      'var(--color-book-purple-600)',
    ]);
    const group = screen.getByRole('group', { name: 'Clasificar: Frase 0' });
    expect(within(group).getByRole('button', { name: 'Ae para: Frase 0' })).toHaveTextContent('A');
  });

  it('never judges an empty phrase list', () => {
    const { onComplete } = show({ activity: activity(6, { content: { instructions: 'x', phrases: [], labels: [] } }) });
    expect(screen.queryAllByRole('group')).toHaveLength(0);
    expect(onComplete).not.toHaveBeenCalled();
  });
});
