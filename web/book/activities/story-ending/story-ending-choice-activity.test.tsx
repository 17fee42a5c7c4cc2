import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { BookActivity } from '../../../data/document-types';
import { FakeAudio, installFakeAudio } from '../../../shared/audio/fake-audio';

const spoken: string[] = [];
vi.mock('../../../shared/announce/announce', () => ({ announce: (text: string) => spoken.push(text) }));

import { StoryEndingChoiceActivity, type StoryEndingChoiceActivityProps } from './story-ending-choice-activity';
import { liveRegion } from '../../../shared/testing/live-region';

function activity(anyCorrect: boolean | undefined, extra: Partial<BookActivity> = {}, id = 7): BookActivity {
  return {
    id,
    type: 'story_ending_choice',
    title: 'Otro final',
    content: {
      instructions: 'Elige el final que más te guste.',
      options: [
        { id: 1, text: 'Pito se queda a dormir.', audio: 'e1.mp3' },
        { id: 2, text: 'Pito lleva maíz a su mamá.', audio: 'e2.mp3' },
        { id: 3, text: 'Pito canta.', audio: 'e3.mp3' },
      ],
      anyCorrect,
      characterImage: 'pollito.png',
    },
    audioSegments: [],
    interactiveVideos: { instructions: 'lse.webm', feedback: { correct: 'lse-ok.webm', incorrect: 'lse-no.webm' } },
    feedbackAudios: { correct: 'ok.mp3', incorrect: 'no.mp3' },
    ...extra,
  };
}

function show(props: Partial<StoryEndingChoiceActivityProps> = {}) {
  const all: StoryEndingChoiceActivityProps = {
    activity: activity(true),
    currentPage: 6,
    totalPages: 7,
    activitiesIndexPage: -1,
    onChangePage: vi.fn(),
    onComplete: vi.fn(),
    ...props,
  };
  const view = render(<StoryEndingChoiceActivity {...all} />);
  return { ...all, ...view, rerenderWith: (more: Partial<StoryEndingChoiceActivityProps>) => view.rerender(<StoryEndingChoiceActivity {...all} {...more} />) };
}

const ending = (text: string) => screen.getByRole('button', { name: text });
const srcs = () => FakeAudio.created.map((audio) => audio.src);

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

describe('StoryEndingChoiceActivity', () => {
  it('numbers the endings in a labelled list with the picture beside it', () => {
    const { container } = show();
    const list = screen.getByRole('list', { name: 'Finales posibles' });
    const rows = within(list).getAllByRole('listitem');
    expect(rows.map((row) => row.textContent)).toEqual(['1-Pito se queda a dormir.', '2-Pito lleva maíz a su mamá.', '3-Pito canta.']);
    expect(within(rows[1]).getByRole('button', { name: 'Escuchar el final 2' })).toBeInTheDocument();
    const picture = container.querySelector('img[src="pollito.png"]');
    expect(picture).toHaveAttribute('alt', '');
    expect(picture?.closest('[aria-hidden="true"]')).not.toBeNull();
  });

  it('leaves the picture out when the content has none', () => {
    const plain = activity(true);
    const { container } = show({ activity: { ...plain, content: { ...plain.content, characterImage: undefined } } });
    expect(container.querySelector('img')).toBeNull();
  });

  it('with anyCorrect true rights any pick, reports its id and dims the other endings', () => {
    const { onComplete } = show();
    fireEvent.click(ending('Pito lleva maíz a su mamá.'));
    expect(liveRegion()).toHaveTextContent('¡Muy bien!');
    expect(onComplete).toHaveBeenCalledExactlyOnceWith(true, 2);
    expect(ending('Pito lleva maíz a su mamá.')).toHaveAttribute('aria-pressed', 'true');
    expect(ending('Pito lleva maíz a su mamá.').style.backgroundColor).toBe('var(--color-book-green-700)');
    for (const other of ['Pito se queda a dormir.', 'Pito canta.']) {
      expect(ending(other).style.borderStyle).toBe('dashed');
      expect(ending(other).style.opacity).toBe('');
    }
  });

  it.each([[false], [undefined]])('with anyCorrect %s every pick is wrong yet shown green', (anyCorrect) => {
    const { onComplete } = show({ activity: activity(anyCorrect) });
    fireEvent.click(ending('Pito se queda a dormir.'));
    expect(liveRegion()).toHaveTextContent('¡Intenta de nuevo!');
    expect(onComplete).toHaveBeenCalledWith(false, 1);
    expect(ending('Pito se queda a dormir.').style.backgroundColor).toBe('var(--color-book-green-700)');
  });

  it('takes no second pick, but still listens after the verdict', () => {
    const { onComplete } = show();
    fireEvent.click(ending('Pito canta.'));
    fireEvent.click(ending('Pito se queda a dormir.'));
    expect(onComplete).toHaveBeenCalledTimes(1);
    expect(ending('Pito se queda a dormir.')).toHaveAttribute('aria-pressed', 'false');
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar el final 1' }));
    expect(srcs()).toEqual(['e1.mp3']);
  });

  it('plays the ending on pointing only with activity narration on', () => {
    const { rerenderWith } = show({ activityNarrationOn: false });
    fireEvent.mouseEnter(ending('Pito canta.'));
    expect(srcs()).toEqual([]);
    rerenderWith({ activityNarrationOn: true });
    fireEvent.mouseEnter(ending('Pito canta.'));
    expect(srcs()).toEqual(['e3.mp3']);
  });

  it('plays the verdict sound and, with sign language on, the verdict clip 300 ms after the pick', () => {
    const { container } = show();
    fireEvent.click(screen.getByRole('button', { name: 'Activar LSE' }));
    fireEvent.click(ending('Pito canta.'));
    act(() => vi.advanceTimersByTime(299));
    expect(srcs()).toEqual([]);
    act(() => vi.advanceTimersByTime(1));
    expect(srcs()).toEqual(['ok.mp3']);
    expect(container.querySelector('video')).toHaveAttribute('src', 'lse-ok.webm');
  });

  it('plays no verdict clip while sign language is off', () => {
    const { container } = show();
    fireEvent.click(ending('Pito canta.'));
    act(() => vi.advanceTimersByTime(300));
    expect(container.querySelector('video')).toBeNull();
  });

  it('opens again on "Reintentar", on another activity, and leaves on "Salir"', () => {
    const { onChangePage, onComplete, rerenderWith } = show();
    fireEvent.click(ending('Pito canta.'));
    spoken.length = 0;
    fireEvent.click(screen.getByRole('button', { name: 'Reintentar' }));
    expect(liveRegion()).toBeEmptyDOMElement();
    expect(ending('Pito canta.')).toBeEnabled();
    // Said, with the keyboard back on the first ending rather than several Tabs away.
    expect(spoken).toEqual(['La actividad empieza de nuevo.']);
    expect(document.activeElement).toBe(ending('Pito se queda a dormir.'));
    fireEvent.click(ending('Pito se queda a dormir.'));
    expect(onComplete).toHaveBeenCalledTimes(2);

    rerenderWith({ activity: activity(true, {}, 8) });
    expect(liveRegion()).toBeEmptyDOMElement();
    expect(screen.queryAllByRole('button', { pressed: true })).toHaveLength(0);

    fireEvent.click(screen.getByRole('button', { name: 'Salir' }));
    expect(onChangePage).toHaveBeenCalledWith(-1);
  });
});
