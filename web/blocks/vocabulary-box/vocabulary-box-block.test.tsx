import { fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { setNarrationPlaying } from '../../shared/audio/audio-manager';
import { asAudio, FakeAudio } from '../../shared/audio/fake-audio';
import { NO_PAGE_AUDIO, PageAudioContext } from '../../shared/audio/page-audio';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { VocabularyBoxBlock } from './vocabulary-box-block';

beforeEach(() => {
  installBlockAudio({ frames: true });
});
afterEach(() => vi.unstubAllGlobals());

const BOX: ContentBlock = {
  type: 'vocabulary-box',
  heading: 'Palabras con vocal',
  words: ['oso', 'uva', 'isla'],
  wordAudio: { oso: '/oso.mp3', uva: '/uva.mp3', isla: '/isla.mp3' },
  imageSrc: '/oso.png',
  imageAlt: 'Un oso',
};
const chip = (word: string) => screen.getByRole('button', { name: `Escuchar: ${word}` });
const started = () => FakeAudio.created.map((a) => ({ src: a.src, paused: a.paused }));

describe('VocabularyBoxBlock', () => {
  it('sweeping the mouse across the chips speaks each word, each cutting off the one before', () => {
    render(<VocabularyBoxBlock block={BOX} />);
    for (const word of ['oso', 'uva', 'isla']) fireEvent.mouseEnter(chip(word));
    expect(started()).toEqual([
      { src: '/oso.mp3', paused: true },
      { src: '/uva.mp3', paused: true },
      { src: '/isla.mp3', paused: false },
    ]);
  });

  it('tabbing through the chips speaks each word as it takes the focus', async () => {
    const user = userEvent.setup();
    render(<VocabularyBoxBlock block={{ ...BOX, heading: undefined }} />);
    await user.tab();
    await user.tab();
    expect(document.activeElement).toBe(chip('uva'));
    expect(FakeAudio.created.map((a) => a.src)).toEqual(['/oso.mp3', '/uva.mp3']);
  });

  it('while the page narration plays, chips stay silent on tap, hover and focus', () => {
    setNarrationPlaying(true);
    render(<VocabularyBoxBlock block={BOX} />);
    fireEvent.click(chip('oso'));
    fireEvent.mouseEnter(chip('uva'));
    fireEvent.focus(chip('isla'));
    expect(FakeAudio.created).toHaveLength(0);
  });

  it('chips keep their order and poses; the picture comes after them', () => {
    const { container } = render(<VocabularyBoxBlock block={BOX} />);
    expect(chip('uva').style.transform).toBe('rotate(2deg) translateY(0.25rem)');
    expect(screen.getAllByRole('button', { name: /^Escuchar: [a-z]+$/ }).map((b) => b.textContent)).toEqual(['oso', 'uva', 'isla']);
    expect(container.querySelector('img')).toHaveAttribute('alt', 'Un oso');
  });

  it('without a picture, the chips stand alone', () => {
    const { container } = render(<VocabularyBoxBlock block={{ ...BOX, imageSrc: undefined }} />);
    expect(container.querySelector('img')).toBeNull();
    expect(screen.getAllByRole('button')).toHaveLength(3);
  });

  it.each([
    ['a clip and no timings: plain heading with its own button', { headingAudioSrc: '/h.mp3', headingAudioTimestamps: [] },
      ['Escuchar: Palabras con vocal']],
    ['a clip and timings: read-along heading with one listen button', { headingAudioSrc: '/h.mp3', headingAudioTimestamps: [{ start: 0, end: 1 }] },
      ['Escuchar: Palabras con vocal']],
    ['timings without a clip: no button', { headingAudioTimestamps: [{ start: 0, end: 1 }] }, []],
  ])('heading with %s', (_name, fields, buttons) => {
    render(<VocabularyBoxBlock block={{ ...BOX, ...fields }} />);
    const names = screen.getAllByRole('button').map((b) => b.getAttribute('aria-label'));
    expect(names.filter((n) => !['Escuchar: oso', 'Escuchar: uva', 'Escuchar: isla'].includes(n!))).toEqual(buttons);
    // The box's own icon colour must win over the dark themes' unlayered colour for a primary icon.
    expect(screen.getByText(/Palabras/).closest('.bg-primary')).toHaveClass('[&_button]:text-white!');
  });

  it('a timed heading without a clip lights up while the page narration plays the title', () => {
    const title = new FakeAudio('/titulo.mp3');
    title.paused = false;
    title.currentTime = 1.1;
    render(
      <PageAudioContext.Provider value={{ ...NO_PAGE_AUDIO, titleAudio: asAudio(title) }}>
        <VocabularyBoxBlock block={{ ...BOX, headingAudioTimestamps: [0, 1, 2].map((s) => ({ start: s, end: s + 0.8 })) }} />
      </PageAudioContext.Provider>,
    );
    expect(screen.getByText('con')).toHaveClass('bg-blk-spoken');
  });
});
