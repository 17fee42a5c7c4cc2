import { render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { HighlightedWords } from './highlighted-words';

function words(container: HTMLElement) {
  return [...container.querySelectorAll('p > span')] as HTMLElement[];
}

describe('HighlightedWords', () => {
  it.each<[string, number | null, string[], number]>([
    ['Toca la letra', 1, ['Toca', 'la', 'letra'], 1],
    ['Toca la letra', null, ['Toca', 'la', 'letra'], -1],
    ['Toca la letra', 7, ['Toca', 'la', 'letra'], -1],
    ['Toca  la', 1, ['Toca', '', 'la'], 1],
    ['', 0, [''], 0],
  ])('%j with word %s lit', (text, index, pieces, lit) => {
    const { container } = render(<HighlightedWords text={text} highlightedIndex={index} />);
    expect(words(container).map((w) => w.textContent)).toEqual(pieces);
    words(container).forEach((word, i) => {
      if (i === lit) expect(word).toHaveStyle({ backgroundColor: 'var(--color-blk-spoken)', color: 'var(--color-blk-on-spoken)' });
      else expect(word.style.backgroundColor).toBe('transparent');
    });
  });

  it('keeps the text readable as one line of words', () => {
    const { container } = render(<HighlightedWords text="Mamá, encontré un nido" fontSize={24} className="italic" />);
    const row = container.firstElementChild as HTMLElement;
    expect(row).toHaveTextContent('Mamá, encontré un nido');
    expect(row).toHaveStyle({ fontSize: '24px' });
    expect(row).toHaveClass('italic', 'text-center');
  });

  it('inherits the size without a font size', () => {
    const { container } = render(<HighlightedWords text="uno" />);
    expect((container.firstElementChild as HTMLElement).style.fontSize).toBe('');
  });
});
