// Render checks where the risk is in the interaction with the page audio.
import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../data/document-types';
import { asAudio, FakeAudio } from '../shared/audio/fake-audio';
import { NO_PAGE_AUDIO, PageAudioContext } from '../shared/audio/page-audio';
import { runFrame } from '../shared/testing/fake-frames';
import { installBlockAudio } from './shared/test-audio';

vi.mock('../data/accessibility-store', () => import('../shared/widgets/test-accessibility-store'));
import { BlockRenderer } from './block-renderer';
import { loadAllBlockTypes } from './test-block-types';

// Block scripts load on first use; here they are all in before the first render
// (loading them all takes a while: it was the import time before).
beforeAll(loadAllBlockTypes, 120_000);


beforeEach(() => {
  installBlockAudio({ frames: true });
});
afterEach(() => vi.unstubAllGlobals());

const TIMES = [0, 1, 2, 3].map((i) => ({ start: i, end: i + 0.8 }));
const BOX: ContentBlock = {
  type: 'text', background: true, content: 'uno dos\ntres cuatro', audioTimestamps: TIMES, audioSrc: '/box.mp3?v=1',
};
const highlighted = () => document.querySelector('.bg-blk-spoken')?.textContent ?? null;

function narrating(source: string, t: number) {
  const clip = new FakeAudio(source);
  clip.paused = false;
  clip.currentTime = t;
  return { clip, value: { ...NO_PAGE_AUDIO, currentSource: source, currentSourceAudio: asAudio(clip) } };
}

describe('text block', () => {
  it('shows marked words red without braces, and empty or unclosed braces as typed', () => {
    render(<BlockRenderer blocks={[{ type: 'text', content: 'la {{b}} y {{}} y {{abierto' }]} />);
    expect(screen.getByText('b')).toHaveClass('text-blk-wrong-strong');
    expect(document.body.textContent).toBe('la b y {{}} y {{abierto');
  });

  it('a paragraph box follows the page narration of its clip across paragraphs, query aside', () => {
    const { clip, value } = narrating('/box.mp3?v=2', 1.2);
    render(
      <PageAudioContext.Provider value={value}>
        <BlockRenderer blocks={[BOX]} />
      </PageAudioContext.Provider>,
    );
    expect(screen.getAllByRole('button', { name: 'Escuchar fragmento' })).toHaveLength(1);
    expect(highlighted()).toBe('dos');
    clip.currentTime = 2.1;
    runFrame();
    expect(highlighted()).toBe('tres');
  });

  it('after its own button played, the box follows only its own clip', () => {
    const { value } = narrating('/box.mp3?v=1', 3.1);
    render(
      <PageAudioContext.Provider value={value}>
        <BlockRenderer blocks={[BOX]} />
      </PageAudioContext.Provider>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar fragmento' }));
    const own = FakeAudio.created.at(-1)!;
    own.currentTime = 0.2;
    runFrame();
    expect(highlighted()).toBe('uno');
  });

  it('boxed paragraphs with timings but no clip show no highlight and no button', () => {
    const { value } = narrating('/other.mp3', 0.5);
    render(
      <PageAudioContext.Provider value={{ ...value, titleAudio: value.currentSourceAudio }}>
        <BlockRenderer blocks={[{ ...BOX, audioSrc: undefined }]} />
      </PageAudioContext.Provider>,
    );
    expect(screen.queryByRole('button')).toBeNull();
    expect(highlighted()).toBeNull();
    expect(document.querySelectorAll('p')).toHaveLength(2);
  });

  it('an unboxed text keeps its line break as one paragraph', () => {
    render(<BlockRenderer blocks={[{ type: 'text', content: 'a\nb' }]} />);
    expect(document.querySelectorAll('p')).toHaveLength(1);
  });
});

describe('containers', () => {
  it('a section without children shows only its header', () => {
    const { container } = render(<BlockRenderer blocks={[{ type: 'section', label: 'Lee', icon: 'star' }]} />);
    const section = container.querySelector('section')!;
    expect(section.childElementCount).toBe(1);
    expect(section.textContent).toBe('★Lee');
  });

  it('groups render their badges and their blocks', () => {
    render(
      <BlockRenderer
        blocks={[{ type: 'sub-activity-group', children: [
          { label: 'A', children: [{ type: 'heading', level: 3, content: 'Primera' }] },
          { label: 'A', children: [{ type: 'heading', level: 3, content: 'Segunda' }] },
        ] }]}
      />,
    );
    expect(screen.getAllByText('A')).toHaveLength(2);
    expect(screen.getByRole('heading', { name: 'Segunda' })).toBeInTheDocument();
  });
});
