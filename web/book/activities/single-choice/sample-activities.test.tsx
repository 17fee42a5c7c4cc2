// The sample book's own single-choice activities, exactly as the sample
// service hands them out.
import { act, fireEvent, render, screen } from '@testing-library/react';
import type { ComponentType } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio, flush, installFakeAudio } from '../../../shared/audio/fake-audio';
import { SAMPLE_MEDIA_BASE, sampleBookActivity } from '../framework/sample-activities';
import type { BookActivityComponentProps } from '../framework/types';
import { CharacterQuoteActivity, ImageWordMatchActivity, LetterSelectionActivity } from './index';
import { liveRegion } from '../../../shared/testing/live-region';

const MEDIA = `${SAMPLE_MEDIA_BASE}/books/el-pollito-pito`;

interface Case {
  type: string;
  Component: ComponentType<BookActivityComponentProps>;
  shown: string[];
  hover: () => HTMLElement;
  hoverClip: string;
  right: () => HTMLElement;
  wrong: () => HTMLElement;
  rightDetail: unknown;
  wrongDetail: unknown;
}

const CASES: Case[] = [
  {
    type: 'letter_selection',
    Component: LetterSelectionActivity,
    shown: ['La primera letra', 'Toca la letra con la que empieza la palabra.', 'pollito'],
    hover: () => screen.getByRole('button', { name: 'm' }),
    hoverClip: `${MEDIA}/audio/activities/words/m.mp3`,
    right: () => screen.getByRole('button', { name: 'p' }),
    wrong: () => screen.getByRole('button', { name: 's' }),
    rightDetail: 'p',
    wrongDetail: 's',
  },
  {
    type: 'character_quote',
    Component: CharacterQuoteActivity,
    shown: ['¿Quién lo dice?', 'Frase del cuento:', 'encontré', 'Mamá gallina', 'El gato'],
    hover: () => screen.getByRole('button', { name: /^Mamá gallina/ }),
    hoverClip: `${MEDIA}/audio/activities/words/mama-gallina.mp3`,
    right: () => screen.getByRole('button', { name: /^Pito/ }),
    wrong: () => screen.getByRole('button', { name: /^El gato/ }),
    rightDetail: 1,
    wrongDetail: 3,
  },
  {
    type: 'image_word_match',
    Component: ImageWordMatchActivity,
    shown: ['Palabra e imagen', 'Toca la imagen que corresponde a la palabra.', 'granero'],
    hover: () => screen.getByRole('button', { name: 'Seleccionar maíz' }),
    hoverClip: `${MEDIA}/audio/activities/words/maiz.mp3`,
    right: () => screen.getByRole('button', { name: 'Seleccionar nido' }),
    wrong: () => screen.getByRole('button', { name: 'Seleccionar granero' }),
    rightDetail: 'a',
    wrongDetail: 'c',
  },
];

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

describe.each(CASES)('the sample book\'s $type activity', (c) => {
  const activity = sampleBookActivity(c.type);
  const props = (onComplete: BookActivityComponentProps['onComplete']): BookActivityComponentProps => ({
    activity,
    currentPage: 0,
    totalPages: 7,
    activitiesIndexPage: -1,
    onChangePage: vi.fn(),
    activityNarrationOn: true,
    onComplete,
  });

  it('shows its texts and plays its own clips', async () => {
    const { container } = render(<c.Component {...props(undefined)} />);
    for (const text of c.shown) expect(container).toHaveTextContent(text);
    fireEvent.mouseEnter(c.hover());
    await flush();
    expect(FakeAudio.created.map((a) => a.src)).toContain(c.hoverClip);
  });

  it('is answered wrongly, retried and answered rightly, with the sample\'s sounds and sign clips', async () => {
    const onComplete = vi.fn();
    render(<c.Component {...props(onComplete)} />);
    fireEvent.click(screen.getByRole('button', { name: 'Activar LSE' }));
    expect(document.querySelector('video')).toHaveAttribute('src', activity.interactiveVideos?.instructions);

    fireEvent.click(c.wrong());
    expect(liveRegion()).toHaveTextContent('¡Intenta de nuevo!');
    act(() => vi.advanceTimersByTime(300));
    await flush();
    expect(document.querySelector('video')).toHaveAttribute('src', `${MEDIA}/video/activities/incorrecto.webm`);

    fireEvent.click(screen.getByRole('button', { name: 'Reintentar' }));
    fireEvent.click(c.right());
    expect(liveRegion()).toHaveTextContent('¡Muy bien!');
    act(() => vi.advanceTimersByTime(300));
    await flush();
    expect(document.querySelector('video')).toHaveAttribute('src', `${MEDIA}/video/activities/correcto.webm`);
    expect(onComplete.mock.calls).toEqual([
      [false, c.wrongDetail],
      [true, c.rightDetail],
    ]);
    const sounds = FakeAudio.created.map((a) => a.src).filter((src) => src.includes('correcto'));
    expect(sounds).toEqual([`${MEDIA}/audio/activities/incorrecto.mp3`, `${MEDIA}/audio/activities/correcto.mp3`]);
  });
});
