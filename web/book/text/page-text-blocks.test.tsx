import { render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { BookTextBlock } from '../../data/document-types';
import { CreditsOverlay } from './credits-overlay';
import { CREDITS_TRANSCRIPT } from './credits';
import { PageTextBlocks, type PageTextBlocksProps } from './page-text-blocks';

const LIT = { backgroundColor: 'var(--color-blk-spoken)', color: 'var(--color-blk-on-spoken)' };

function timedBlock(id: string, segment: number, words: string[], text = words.join(' ')): BookTextBlock {
  return {
    id,
    text,
    position: { top: '6%', left: '4%' },
    audioSegmentId: segment,
    wordTimestamps: words.map((word, i) => ({ word, start: i + 0.5, end: i + 1 })),
  };
}

function renderBlocks(props: Partial<PageTextBlocksProps>) {
  return render(
    <div data-testid="page">
      <PageTextBlocks
        textBlocks={[]}
        currentAudioTime={0}
        activeSegmentId={null}
        textSize={20}
        fontFamily="montserrat"
        textBackgroundOpacity={0}
        {...props}
      />
    </div>,
  );
}

function litWords(container: HTMLElement): string[] {
  return [...container.querySelectorAll('[data-active="true"]')].map((span) => span.textContent ?? '');
}

describe('PageTextBlocks', () => {
  it('renders nothing without blocks', () => {
    expect(renderBlocks({ textBlocks: [] }).getByTestId('page')).toBeEmptyDOMElement();
    expect(renderBlocks({ textBlocks: undefined }).getAllByTestId('page')[1]).toBeEmptyDOMElement();
  });

  it.each([
    { t: 0, segment: 1, lit: [] },
    { t: 0.7, segment: 1, lit: ['Había'] },
    { t: 1.7, segment: 1, lit: ['una'] },
    { t: 1.7, segment: 2, lit: ['maíz'] },
    { t: 1.2, segment: 2, lit: ['El'] },
    { t: 9, segment: 1, lit: [] },
  ])('at $t s of segment $segment lights $lit', ({ t, segment, lit }) => {
    const blocks = [timedBlock('a', 1, ['Había', 'una', 'vez']), timedBlock('b', 2, ['El', 'maíz'])];
    const { container } = renderBlocks({ textBlocks: blocks, currentAudioTime: t, activeSegmentId: segment });
    expect(litWords(container)).toEqual(lit);
  });

  it('draws the lit word on the highlight colours and the others in the block colour', () => {
    const block = { ...timedBlock('a', 1, ['Había', 'una', 'vez']), textColor: '#112233' };
    const { getByText } = renderBlocks({ textBlocks: [block], currentAudioTime: 1.5, activeSegmentId: 1 });
    expect(getByText('una')).toHaveStyle(LIT);
    expect(getByText('una').style.textShadow).toBe('none');
    expect(getByText('vez').style.color).toBe('var(--color-book-page-text, #112233)');
    expect(getByText('vez').style.backgroundColor).toBe('transparent');
    // The others keep the block's halo, which they inherit.
    expect(getByText('vez').style.textShadow).toBe('');
  });

  it('shows the timed words and breaks the line where the text does', () => {
    const block = timedBlock('a', 1, ['Uno', 'dos', 'tres', 'cuatro', 'cinco'], 'Uno dos 3\ncuatro cinco');
    const { container } = renderBlocks({ textBlocks: [block] });
    const text = container.querySelector('.book-text-block > div') as HTMLElement;
    expect(text.innerHTML.replace(/<span[^>]*>([^<]*)<\/span>/g, '$1')).toBe('Uno dos tres<br>cuatro cinco');
  });

  it('shows an untimed block as its text', () => {
    const block: BookTextBlock = { id: 'a', text: 'Primera línea\nSegunda', position: {} };
    const { container } = renderBlocks({ textBlocks: [block] });
    const text = container.querySelector('.book-text-block > div') as HTMLElement;
    expect(text.textContent).toBe('Primera línea\nSegunda');
    expect(text).toHaveStyle({ whiteSpace: 'pre-line' });
  });

  it('places each block and styles it from the book and the settings', () => {
    const blocks: BookTextBlock[] = [
      { id: 'a', text: 'Arriba', position: { top: '6%', left: '4%' }, fontSize: 24 },
      { id: 'b', text: 'Abajo', position: { bottom: '8%', right: '5%' }, maxWidth: '30%', backgroundColor: '#000000' },
    ];
    const { getByText } = renderBlocks({ textBlocks: blocks, textSize: 30, fontFamily: 'fredoka', textBackgroundOpacity: 50 });
    const top = getByText('Arriba');
    expect(top.parentElement).toHaveStyle({ position: 'absolute', top: '6%', left: '4%' });
    expect(top.parentElement?.style.maxWidth).toBe('min(calc(45% * 1.6666666666666667), calc(100% - 4% - 2%))');
    // The block's own 24 px at a reader size of 30 rather than 18.
    expect(top).toHaveStyle({ fontSize: '2.5rem', padding: '0 12px', maxWidth: '100%' });
    expect(top.style.background).toBe('color-mix(in srgb, var(--color-book-page-backing, var(--color-book-record-box)) 50%, transparent)');
    expect(top.style.fontFamily).toBe('var(--font-fredoka, sans-serif)');
    const bottom = getByText('Abajo');
    expect(bottom.parentElement).toHaveStyle({ bottom: '8%', right: '5%', maxWidth: '30%' });
    expect(bottom).toHaveStyle({ fontSize: '1.875rem' });
    expect(bottom.style.background).toBe('color-mix(in srgb, var(--color-book-page-backing, #000000) 50%, transparent)');
  });
});

describe('CreditsOverlay', () => {
  it('lights nothing before the narration starts', () => {
    const { container } = render(<CreditsOverlay currentAudioTime={0} />);
    expect(litWords(container)).toEqual([]);
    expect(container.querySelectorAll('span')).toHaveLength(39);
  });

  it.each(CREDITS_TRANSCRIPT.filter((_, i) => i % 9 === 2).map((entry) => ({ ...entry, t: Number(((entry.start + entry.end) / 2).toFixed(2)) })))(
    'lights $word at $t s',
    ({ word, t }) => {
      const { container } = render(<CreditsOverlay currentAudioTime={t} />);
      expect(litWords(container)).toEqual([word]);
      expect(container.querySelector('[data-active="true"]')).toHaveStyle(LIT);
    },
  );

  it('sets the title in bold, the rest in white, with the fixed line breaks', () => {
    const { container } = render(<CreditsOverlay currentAudioTime={0} />);
    const spans = [...container.querySelectorAll('span')];
    expect(spans.slice(0, 2).map((s) => s.style.fontWeight)).toEqual(['bold', 'bold']);
    expect(spans[2]).toHaveStyle({ fontWeight: 'normal', color: 'var(--color-book-on-deep)' });
    const breaksAfter = spans.map((span) => {
      let n = 0;
      for (let node = span.nextSibling; node && node.nodeName === 'BR'; node = node.nextSibling) n++;
      return n;
    });
    const map = Object.fromEntries(breaksAfter.flatMap((n, i) => (n ? [[i, n]] : [])));
    expect(map).toEqual({ 7: 1, 12: 2, 16: 1, 19: 1, 24: 1, 30: 1, 34: 2 });
    expect(container.firstElementChild).toHaveStyle({ position: 'absolute', top: '5%', maxWidth: '35%', background: 'var(--color-book-credits)' });
  });

  it('runs 39 timed words from 0 to 27.34 s in order', () => {
    expect(CREDITS_TRANSCRIPT).toHaveLength(39);
    expect(CREDITS_TRANSCRIPT[0].start).toBe(0);
    expect(CREDITS_TRANSCRIPT.at(-1)?.end).toBe(27.34);
    CREDITS_TRANSCRIPT.forEach((entry, i) => {
      expect(entry.end).toBeGreaterThan(entry.start);
      if (i > 0) expect(entry.start).toBeGreaterThanOrEqual(CREDITS_TRANSCRIPT[i - 1].end);
    });
  });
});
