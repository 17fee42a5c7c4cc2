import { fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from '../../shared/routing/router';
import { describe, expect, it, vi } from 'vitest';
import { ActivityCard, type ActivityCardProps } from './activity-card';
import { SequenceHeader, type SequenceHeaderProps } from './sequence-header';
import { makeActivity } from './test-fixtures';

function renderCard(over: Partial<ActivityCardProps> = {}) {
  const props: ActivityCardProps = {
    fasciculoSlug: 'lengua',
    activity: makeActivity({ slug: 'act-1', number: 4, title: 'Las vocales', description: 'Lee y escucha', totalPages: 8 }),
    completed: false,
    savedPage: null,
    ...over,
  };
  const { container } = render(
    <MemoryRouter>
      <ActivityCard {...props} />
    </MemoryRouter>,
  );
  const tile = container.querySelector<HTMLElement>('[data-tile]')!;
  return { link: screen.getByRole('link'), tile };
}

describe('ActivityCard', () => {
  it('links to the activity and shows its number, title and description', () => {
    const { link, tile } = renderCard();
    expect(link).toHaveAttribute('href', '/fasciculo/lengua/act-1');
    expect(link).toHaveAccessibleName('Las vocales Lee y escucha');
    expect(tile).toHaveAttribute('aria-hidden', 'true');
    expect(tile).toHaveClass('ds-keep', 'ds-act-num');
    expect(tile.querySelector('.ds-act-num-n')).toHaveTextContent('4');
    expect(tile.querySelector('.ds-act-num-l')).toBeNull();
  });

  it('shows a star for number 0 and the label under it', () => {
    const { tile } = renderCard({ activity: makeActivity({ slug: 'x', number: 0, label: 'A' }) });
    expect(tile.querySelector('.ds-act-num-n')).toHaveTextContent('★');
    expect(tile.querySelector('.ds-act-num-l')).toHaveTextContent('A');
  });

  it.each([
    ['a saved page', { completed: false, savedPage: 2 }, 'Pág 3/8', false],
    ['no saved page', { completed: false, savedPage: null }, null, false],
    ['completed', { completed: true, savedPage: null }, '¡Completada!', true],
  ])('status line with %s', (_name, status, text, thumbsUp) => {
    const { link, tile } = renderCard(status);
    const line = link.querySelector('p')!.previousElementSibling;
    if (text === null) expect(line).toBeNull();
    else expect(line).toHaveTextContent(new RegExp(`^${text}$`));
    expect(tile.querySelector('[data-thumbs-up]') !== null).toBe(thumbsUp);
  });

  it.each([
    ['the sequence colour', 'var(--color-blk-violet-600)', '#ff0000', 'var(--color-blk-violet-600)'],
    ["the activity's colour without a sequence colour", undefined, '#b91c1c', '#b91c1c'],
    ['the default when both are missing', undefined, '', 'var(--color-blk-sequence-default)'],
  ])('is painted in %s', (_name, color, thumbnailColor, expected) => {
    const { tile } = renderCard({ color, activity: makeActivity({ slug: 'x', thumbnailColor }) });
    expect(tile).toHaveStyle({ backgroundColor: expected });
  });
});

describe('SequenceHeader', () => {
  function renderHeader(over: Partial<SequenceHeaderProps> = {}) {
    const onToggle = vi.fn();
    const props = { number: 2, title: 'Mi familia', open: false, onToggle, progress: { done: 1, total: 3 }, ...over };
    render(<SequenceHeader {...props} />);
    return { button: screen.getByRole('button', { name: /^Secuencia 2: Mi familia\. / }), onToggle };
  }

  it('is a level-3 heading whose button toggles the sequence', () => {
    const { button, onToggle } = renderHeader();
    expect(screen.getByRole('heading', { level: 3 })).toContainElement(button);
    expect(button).toHaveAttribute('aria-expanded', 'false');
    expect(button).toHaveTextContent('1 de 3 actividades');
    fireEvent.click(button);
    expect(onToggle).toHaveBeenCalledTimes(1);
  });

  it.each([
    [{ done: 3, total: 3 }, 'Completada'],
    [{ done: 0, total: 0 }, '0 de 0 actividades'],
  ])('reads its progress %o as "%s"', (progress, text) => {
    const { button } = renderHeader({ progress, open: true });
    expect(button).toHaveAttribute('aria-expanded', 'true');
    expect(button).toHaveTextContent(text);
  });

  // How a light colour is darkened for them is in the logic's tables (the test DOM drops color-mix).
  it.each([
    [undefined, 'var(--color-blk-sequence-default)'],
    ['var(--color-blk-pink-700)', 'var(--color-blk-pink-700)'],
    ['#1F6F96', '#1F6F96'],
  ])('colours its chip and its title with %s as %s', (color, expected) => {
    const { button } = renderHeader({ color });
    expect(button.firstElementChild).toHaveStyle({ backgroundColor: expected });
    expect(screen.getByText('Mi familia')).toHaveStyle({ color: expected });
  });
});
