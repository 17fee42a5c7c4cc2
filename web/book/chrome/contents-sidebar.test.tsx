import { fireEvent, render, screen, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { BookActivities, BookActivity, BookPage } from '../../data/document-types';
import { BookContentsSidebar, type BookContentsSidebarProps } from './contents-sidebar';

function page(id: number, title: string, imageUrl: string, texts: string[]): BookPage {
  return {
    id,
    title,
    imageUrl,
    textBlocks: texts.map((text, i) => ({ id: i, text, position: {} })),
    audioSegments: [],
    videoSegments: [],
  };
}

const PAGES = [
  page(11, 'Portada', '/libros/p1.webp', ['La gallina y el pollito']),
  page(12, '', '', ['Había una vez una gallina que vivía en una granja muy grande\ncon su pollito']),
  page(13, '', '/libros/p3.webp', []),
];
const activities = (count: number): BookActivities => ({
  title: 'Actividades',
  description: '',
  items: Array.from({ length: count }, (_, i) => ({ id: i, type: 'letter_selection' }) as unknown as BookActivity),
});

function renderSidebar(props: Partial<BookContentsSidebarProps> = {}) {
  const all: BookContentsSidebarProps = {
    pages: PAGES,
    currentPage: 1,
    onSelectPage: vi.fn(),
    onGoToGlossary: vi.fn(),
    onGoToActivities: vi.fn(),
    onClose: vi.fn(),
    activities: activities(4),
    ...props,
  };
  render(<BookContentsSidebar {...all} />);
  return all;
}

const contents = () => screen.getByRole('navigation', { name: 'Contenidos' });
const pageButtons = () => within(screen.getByRole('list')).getAllByRole('button');

describe('BookContentsSidebar pages', () => {
  it('lists every page with its number, label, excerpt and thumbnail', () => {
    renderSidebar();
    expect(within(contents()).getByRole('heading', { name: 'Páginas del libro' })).toBeInTheDocument();
    const [first, second, third] = pageButtons();
    expect(first).toHaveTextContent('1. Portada');
    expect(first).toHaveTextContent('La gallina y el pollito');
    expect(within(first).getByRole('img', { name: 'Página 1' })).toHaveAttribute('src', '/libros/p1.webp');
    expect(second).toHaveTextContent('2. Página 2');
    expect(second).toHaveTextContent('Había una vez una gallina que vivía en u...');
    expect(second).toHaveTextContent('Pág');
    expect(within(second).queryByRole('img')).toBeNull();
    expect(third).toHaveTextContent('3. Página 3');
    expect(third).toHaveTextContent('Página sin texto');
  });

  it('marks the current page and chooses a page by its index', () => {
    const props = renderSidebar();
    expect(pageButtons().map((b) => b.getAttribute('aria-current'))).toEqual([null, 'page', null]);
    fireEvent.click(pageButtons()[2]);
    expect(props.onSelectPage).toHaveBeenCalledWith(2);
  });

  it.each([
    ['the glossary', { isInGlossary: true }, 'Glosario'],
    ['the activities index', { isInActivitiesIndex: true }, 'Actividades'],
  ])('marks no page while in %s', (_name, props, entry) => {
    renderSidebar(props);
    expect(pageButtons().every((b) => !b.hasAttribute('aria-current'))).toBe(true);
    expect(screen.getByRole('button', { name: new RegExp(`^${entry}`) })).toHaveAttribute('aria-current', 'page');
  });
});

describe('BookContentsSidebar resources and foot', () => {
  it('opens the activities and the glossary', () => {
    const props = renderSidebar();
    expect(screen.getByRole('heading', { name: 'Recursos adicionales' })).toBeInTheDocument();
    const activitiesEntry = screen.getByRole('button', { name: /^Actividades/ });
    expect(activitiesEntry).toHaveTextContent('4 ejercicios interactivos');
    expect(activitiesEntry).not.toHaveAttribute('aria-current');
    fireEvent.click(activitiesEntry);
    expect(props.onGoToActivities).toHaveBeenCalledTimes(1);

    const glossary = screen.getByRole('button', { name: /^Glosario/ });
    expect(glossary).toHaveTextContent('Definiciones y lengua de señas');
    fireEvent.click(glossary);
    expect(props.onGoToGlossary).toHaveBeenCalledTimes(1);
    expect(screen.getByText('3 páginas')).toBeInTheDocument();
    expect(screen.getByText('4 actividades')).toBeInTheDocument();
  });

  it('shows an activities entry with no items', () => {
    renderSidebar({ activities: activities(0) });
    expect(screen.getByRole('button', { name: /^Actividades/ })).toHaveTextContent('0 ejercicios interactivos');
    expect(screen.getByText('0 actividades')).toBeInTheDocument();
  });

  it.each([
    ['no activities record', { activities: undefined }],
    ['no activities action', { onGoToActivities: undefined }],
  ])('leaves out the activities entry with %s', (_name, props) => {
    renderSidebar(props);
    expect(screen.queryByRole('button', { name: /^Actividades/ })).toBeNull();
    expect(screen.getByRole('button', { name: /^Glosario/ })).toBeInTheDocument();
  });

  it('counts activities at the foot only with an activities record', () => {
    renderSidebar({ activities: undefined });
    expect(screen.getByText('3 páginas')).toBeInTheDocument();
    expect(screen.queryByText(/actividades$/)).toBeNull();
  });

  it('reads one activity as "1 actividades"', () => {
    renderSidebar({ activities: activities(1) });
    expect(screen.getByText('1 actividades')).toBeInTheDocument();
  });
});

describe('BookContentsSidebar closing', () => {
  it.each([
    ['the close button', () => fireEvent.click(screen.getByRole('button', { name: 'Cerrar' }))],
    ['the backdrop', () => fireEvent.click(screen.getByTestId('contents-backdrop'))],
  ])('closes through %s', (_name, close) => {
    const props = renderSidebar();
    close();
    expect(props.onClose).toHaveBeenCalledTimes(1);
  });

  it('does not close when the panel itself is clicked', () => {
    const props = renderSidebar();
    fireEvent.click(screen.getByRole('heading', { name: 'Páginas del libro' }));
    expect(props.onClose).not.toHaveBeenCalled();
  });
});
