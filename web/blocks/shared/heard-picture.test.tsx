import { render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { HeardPicture } from './heard-picture';

describe('HeardPicture', () => {
  it('says its description in unseen words of its paragraph, the picture owned after them', () => {
    const { container } = render(<HeardPicture src="/a.png" alt="Una parra alta" className="h-auto w-full" holderClassName="float-right w-[35%]" />);
    const holder = container.firstElementChild!;
    expect(holder).toHaveAttribute('role', 'paragraph');
    expect(holder).toHaveClass('float-right', 'w-[35%]');
    const [words, img, owner] = [...holder.children];
    expect(words).toHaveClass('sr-only');
    expect(words).toHaveTextContent('Una parra alta');
    expect(img).toHaveAttribute('alt', 'Una parra alta');
    expect(img).toHaveClass('h-auto', 'w-full');
    expect(owner).toHaveAttribute('aria-owns', img.id);
    expect(owner).toBeEmptyDOMElement();
  });

  it.each([
    ['no description', undefined, false],
    ['a blank one', '  ', true],
  ])('with %s: no words, no paragraph, the alt as given', (_, alt, hasAlt) => {
    const { container } = render(<HeardPicture src="/a.png" alt={alt} holderClassName="h-full" />);
    const holder = container.firstElementChild!;
    expect(holder).not.toHaveAttribute('role');
    expect(holder).toHaveClass('h-full');
    expect(container.querySelector('.sr-only, [aria-owns]')).toBeNull();
    expect(container.querySelector('img')!.hasAttribute('alt')).toBe(hasAlt);
  });

  it('keeps an id given to the picture', () => {
    const { container } = render(<HeardPicture id="abaco" src="/a.png" alt="Un ábaco" />);
    expect(container.querySelector('[aria-owns]')).toHaveAttribute('aria-owns', 'abaco');
    expect(container.querySelector('img')).toHaveAttribute('id', 'abaco');
  });
});
