import { act, render, screen, within } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ActivityPage, ContentBlock, WordTimestamp } from '../../data/document-types';
import { asAudio, FakeAudio, installFakeAudio } from '../../shared/audio/fake-audio';
import { installFakeFrames, runFrame } from '../../shared/testing/fake-frames';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
// The real renderer draws the blocks; the spy records what it was given.
vi.mock('../../blocks/block-renderer', async (original) => {
  const real = await original<typeof import('../../blocks/block-renderer')>();
  return { ...real, BlockRenderer: vi.fn(real.BlockRenderer) };
});
import { BlockRenderer } from '../../blocks/block-renderer';
import { ActivityPageArticle, ActivityPageTitle, RAINBOW_COLORS, STAR_CLIP_PATH, SubActivityBadge } from './activity-page-article';
import { loadAllBlockTypes } from '../../blocks/test-block-types';

// Block scripts load on first use; here they are all in before the first render
// (loading them all takes a while: it was the import time before).
beforeAll(loadAllBlockTypes, 120_000);

beforeEach(() => {
  installFakeAudio();
  installFakeFrames();
  vi.stubGlobal('cancelAnimationFrame', () => {});
  vi.mocked(BlockRenderer).mockClear();
});
afterEach(() => vi.unstubAllGlobals());

const TIMES: WordTimestamp[] = [
  { start: 0.2, end: 0.6 },
  { start: 0.8, end: 1.4 },
];

function makePage(content: ContentBlock[], extra: Partial<ActivityPage> = {}): ActivityPage {
  return { id: 'p1', title: 'La casa', content, ...extra };
}

function playingClip(t: number): FakeAudio {
  const clip = new FakeAudio('/titulo.mp3');
  clip.paused = false;
  clip.currentTime = t;
  return clip;
}

const highlighted = () => document.querySelector('.bg-blk-spoken')?.textContent ?? null;
const letterColors = (el: HTMLElement) =>
  Array.from(el.querySelectorAll<HTMLElement>('span[style]'), (s) => [s.textContent, s.style.color]);

describe('ActivityPageArticle', () => {
  it('shows the title, the badge, a rule and the blocks with the page instruction timings', () => {
    const content = [{ type: 'text', content: 'Lee el cuento.' }];
    const page = makePage(content, { instructionTimestamps: TIMES });
    render(<ActivityPageArticle page={page} activityLabel="A" sequenceColor="#123456" pageAudio={null} />);
    const article = screen.getByRole('article');
    expect(within(article).getByRole('heading', { level: 1, name: 'La casa' })).toBeInTheDocument();
    const badge = within(article).getByRole('img', { name: 'Sub-actividad A' });
    expect(badge).toHaveTextContent('A');
    expect(badge).toHaveStyle({ backgroundColor: 'rgb(18, 52, 86)' });
    expect(within(article).getByRole('separator')).toBeInTheDocument();
    expect(within(article).getByText('Lee el cuento.')).toBeInTheDocument();
    expect(vi.mocked(BlockRenderer).mock.calls[0][0]).toEqual({ blocks: content, instructionTimestamps: TIMES });
    expect(article).toHaveClass('bg-white');
    expect(article).not.toHaveClass('eval-body-shine');
    expect(article.style.animation).not.toContain('eval-neon-glow');
  });

  it('a cover page holds only its blocks, even when the activity has a label; its cover heading is the level-one title', () => {
    const page = makePage([{ type: 'sequence-cover', sequenceTitle: 'Los números' }, { type: 'text', content: 'Portada' }]);
    render(<ActivityPageArticle page={page} activityLabel="A" pageAudio={null} />);
    expect(screen.getAllByRole('heading').map((h) => [h.tagName, h.textContent])).toEqual([['H1', 'Los números']]);
    expect(screen.getByRole('article', { name: 'Los números' })).toBeInTheDocument();
    expect(screen.queryByRole('img', { name: /Sub-actividad/ })).toBeNull();
    expect(screen.queryByRole('separator')).toBeNull();
    expect(screen.getByText('Portada')).toBeInTheDocument();
    expect(screen.getByRole('article')).not.toHaveClass('bg-white');
  });

  it('takes the badge from a sub-activity block when the activity has no label, none for an empty one', () => {
    const content = [{ type: 'sub-activity', label: 'B', children: [] }];
    const { rerender } = render(<ActivityPageArticle page={makePage(content)} pageAudio={null} />);
    expect(screen.getByRole('img', { name: 'Sub-actividad B' })).toBeInTheDocument();
    rerender(<ActivityPageArticle page={makePage(content)} activityLabel="" pageAudio={null} />);
    expect(screen.queryByRole('img', { name: /Sub-actividad/ })).toBeNull();
  });

  it('an evaluation card carries the glow and the finish', () => {
    render(<ActivityPageArticle page={makePage([])} pageAudio={null} isEvaluation />);
    const article = screen.getByRole('article');
    expect(article).toHaveClass('eval-body-shine');
    expect(article.style.animation).toContain('eval-neon-glow 3.6s ease-in-out 0.32s');
  });

  it('highlights the title only while the title clip plays', () => {
    const page = makePage([], { audioTimestamps: TIMES });
    const { rerender } = render(<ActivityPageArticle page={page} pageAudio={null} />);
    expect(highlighted()).toBeNull();

    const clip = playingClip(1.0);
    rerender(<ActivityPageArticle page={page} pageAudio={asAudio(clip)} />);
    expect(highlighted()).toBe('casa');
    clip.currentTime = 0.3;
    runFrame();
    expect(highlighted()).toBe('La');

    // Pause keeps the element but nothing is spoken.
    act(() => clip.pause());
    runFrame();
    expect(highlighted()).toBeNull();

    // The second clip of the narration: the page hands the title no clip.
    clip.paused = false;
    rerender(<ActivityPageArticle page={page} pageAudio={null} />);
    runFrame();
    expect(highlighted()).toBeNull();
  });
});

describe('ActivityPageTitle', () => {
  it('a rainbow title without timings is in capitals, its six letters in colours 1 to 6', () => {
    render(<ActivityPageTitle text="la casa" audio={null} rainbow />);
    const heading = screen.getByRole('heading', { level: 1, name: 'la casa' });
    expect(heading).toHaveClass('uppercase');
    expect(letterColors(heading)).toEqual(
      ['l', 'a', 'c', 'a', 's', 'a'].map((ch, i) => [ch, RAINBOW_COLORS[i]]),
    );
  });

  it('with timings the letters of the second word take colours 4 to 7, in their own case', () => {
    render(<ActivityPageTitle text="la Casa" audio={null} timestamps={TIMES} rainbow />);
    const heading = screen.getByRole('heading', { level: 1, name: 'la Casa' });
    expect(heading).not.toHaveClass('uppercase');
    expect(letterColors(heading).slice(2)).toEqual(
      ['C', 'a', 's', 'a'].map((ch, i) => [ch, RAINBOW_COLORS[3 + i]]),
    );
  });

  it('without rainbow the text is near-black and uncoloured, as it comes', () => {
    render(<ActivityPageTitle text="La  casa" audio={null} />);
    const heading = screen.getByRole('heading', { level: 1 });
    expect(heading).toHaveClass('text-gray-900');
    expect(heading.textContent).toBe('La  casa');
    expect(letterColors(heading)).toEqual([]);
  });

  it('with timings the words are joined by single spaces and the spoken one reads black on yellow', () => {
    const clip = playingClip(1.0);
    render(<ActivityPageTitle text={'La \n casa'} audio={asAudio(clip)} timestamps={TIMES} rainbow />);
    expect(screen.getByRole('heading').textContent).toBe('La casa');
    expect(highlighted()).toBe('casa');
    const spoken = document.querySelector<HTMLElement>('.bg-blk-spoken')!;
    expect(spoken).toHaveClass('text-blk-on-spoken');
    expect(letterColors(spoken)).toEqual([]);
  });
});

describe('ActivityPageTitle words', () => {
  it.each([
    ['rainbow, without timings', { rainbow: true }],
    ['plain, without timings', {}],
    ['rainbow, with timings', { rainbow: true, timestamps: TIMES }],
    ['plain, with timings', { timestamps: TIMES }],
  ])('%s: each word is one group that no line breaks inside', (_what, props) => {
    render(<ActivityPageTitle text="La casa" audio={null} {...props} />);
    const heading = screen.getByRole('heading', { level: 1, name: 'La casa' });
    const groups = Array.from(heading.children);
    expect(groups.map((g) => g.textContent)).toEqual(['La', 'casa']);
    for (const group of groups) expect(group).toHaveClass('whitespace-nowrap');
  });
});

describe('SubActivityBadge', () => {
  it('is a star in the given colour, else in the primary colour', () => {
    const { rerender } = render(<SubActivityBadge label="C" color="#b91c1c" />);
    const badge = screen.getByRole('img', { name: 'Sub-actividad C' });
    expect(badge.style.clipPath).toBe(STAR_CLIP_PATH);
    expect(badge).toHaveStyle({ backgroundColor: '#b91c1c' });
    rerender(<SubActivityBadge label="C" />);
    expect(badge.style.backgroundColor).toBe('var(--color-primary)');
  });

  it.each([
    ['#FDE68A', 'rgb(253, 230, 138)'],
    ['#ff0000', 'rgb(255, 0, 0)'],
  ])('on a colour white does not read on (%s) the star is a darker shade of it', (colour, rgb) => {
    render(<SubActivityBadge label="C" color={colour} />);
    // The style parser rewrites the mix with the colour's share (none for half).
    expect(screen.getByRole('img', { name: 'Sub-actividad C' }).style.backgroundColor).toMatch(
      new RegExp(`^color-mix\\(in srgb, ${rgb.replace(/[()]/g, '\\$&')}( \\d+%)?, black\\)$`),
    );
  });

  it.each([
    ['C', false],
    ['12', false],
    ['Para pensar', true],
    ['Evaluación', true],
  ])('"%s" keeps its text whole (words one a line inside a grown star: %s)', (label, words) => {
    render(<SubActivityBadge label={label} />);
    const badge = screen.getByRole('img', { name: `Sub-actividad ${label}` });
    expect(badge).toHaveTextContent(label);
    // A star of fixed size fits a letter or two; words get a box of their own, padded inside the star.
    expect(badge.querySelector('span.w-min') !== null).toBe(words);
    expect(badge.className.includes('w-[')).toBe(!words);
  });
});
