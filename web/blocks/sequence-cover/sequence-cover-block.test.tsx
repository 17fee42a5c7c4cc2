import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { asAudio, FakeAudio } from '../../shared/audio/fake-audio';
import { runFrame } from '../../shared/testing/fake-frames';
import { NO_PAGE_AUDIO, PageAudioContext, type PageAudioValue } from '../../shared/audio/page-audio';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { SequenceCoverBlock } from './sequence-cover-block';

beforeEach(() => {
  installBlockAudio({ frames: true });
});
afterEach(() => vi.unstubAllGlobals());

const TIMES = [0, 1, 2].map((i) => ({ start: i, end: i + 0.8 }));
const COVER: ContentBlock = {
  type: 'sequence-cover',
  sequenceNumber: 3,
  sequenceTitle: 'Leemos y escribimos',
  subtitle: 'Palabras de mi casa',
  imageSrc: '/portada.png',
  imageAlt: 'Niños leyendo',
  headingAudioTimestamps: TIMES,
  subtitleAudioTimestamps: TIMES,
  subtitleAudioSrc: '/sub.mp3',
};
const highlighted = () => [...document.querySelectorAll('.bg-blk-spoken')].map((e) => e.textContent);

function playingAt(t: number): HTMLAudioElement {
  const clip = new FakeAudio('/page.mp3');
  clip.paused = false;
  clip.currentTime = t;
  return asAudio(clip);
}

function show(block: ContentBlock, page: Partial<PageAudioValue> = {}) {
  return render(
    <PageAudioContext.Provider value={{ ...NO_PAGE_AUDIO, ...page }}>
      <SequenceCoverBlock block={block} />
    </PageAudioContext.Provider>,
  );
}

describe('SequenceCoverBlock', () => {
  it('shows the badge, the heading, the subtitle and the picture', () => {
    show(COVER);
    expect(screen.getByText('Secuencia 3')).toBeInTheDocument();
    expect(screen.getByRole('heading', { level: 2 })).toHaveTextContent('Leemos y escribimos');
    expect(screen.getByRole('img', { name: 'Niños leyendo' })).toHaveAttribute('src', '/portada.png');
    // The heading has no clip of its own: only the subtitle offers one.
    expect(screen.queryByRole('button', { name: 'Escuchar título' })).toBeNull();
    expect(screen.getByRole('button', { name: 'Escuchar subtítulo' })).toBeInTheDocument();
  });

  it('a timed heading without a clip follows the page title clip; the subtitle with its own clip does not', () => {
    show(COVER, { titleAudio: playingAt(1.2) });
    expect(highlighted()).toEqual(['y']);
  });

  it('a heading with a clip follows the page clip only while the page plays that same source', () => {
    const block = { ...COVER, headingAudioSrc: '/titulo.mp3' };
    const title = playingAt(2.1);
    const { unmount } = show(block, { titleAudio: title, currentSource: '/otro.mp3', currentSourceAudio: title });
    expect(highlighted()).toEqual([]);
    unmount();
    show(block, { currentSource: '/titulo.mp3', currentSourceAudio: playingAt(2.1) });
    expect(highlighted()).toEqual(['escribimos']);
  });

  it('once its listen button is pressed, the subtitle follows its own clip', () => {
    show(COVER, { currentSource: '/sub.mp3', currentSourceAudio: playingAt(0.5) });
    expect(highlighted()).toEqual(['Palabras']);
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar subtítulo' }));
    const own = FakeAudio.created.at(-1)!;
    expect(own.src).toBe('/sub.mp3');
    own.currentTime = 2.3;
    runFrame();
    expect(highlighted()).toEqual(['mi']);
  });

  it('a heading that reads along is named by its words alone, its listen button inside it or not', () => {
    for (const block of [COVER, { ...COVER, headingAudioSrc: '/titulo.mp3' }, { ...COVER, headingAudioTimestamps: undefined }]) {
      const { unmount } = show(block);
      expect(screen.getByRole('heading', { name: 'Leemos y escribimos' })).toBeInTheDocument();
      unmount();
    }
  });

  it('without a subtitle shows no subtitle line, even with its timings', () => {
    const { container } = show({ ...COVER, subtitle: undefined });
    expect(container.querySelector('p')).toBeNull();
    expect(screen.queryByRole('button')).toBeNull();
  });
});
