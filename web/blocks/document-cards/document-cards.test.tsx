import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { playAudio } from '../../shared/audio/audio-manager';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { runFrame } from '../../shared/testing/fake-frames';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { BookDocument } from './book-document';
import { CategoriesDocument } from './categories-document';
import { ImageDocument } from './image-document';
import { ListDocument } from './list-document';
import { readDocument } from './logic';
import { InlineNewspaperDocument, NewspaperDocument } from './newspaper-document';

beforeEach(() => {
  installBlockAudio({ frames: true });
});
afterEach(() => vi.unstubAllGlobals());

/** One timing entry per second: word i is spoken from i to i + 1. */
const timing = (n: number) => Array.from({ length: n }, (_, i) => ({ start: i, end: i + 1 }));
const HIGHLIGHT = 'bg-blk-spoken';
const lit = (container: HTMLElement) => [...container.querySelectorAll(`.${CSS.escape(HIGHLIGHT)}`)].map((e) => e.textContent);

/** Presses the listen button and moves its clip to second `t`. */
function listenAt(label: string, t: number) {
  fireEvent.click(screen.getByRole('button', { name: label }));
  const clip = FakeAudio.created.at(-1)!;
  clip.currentTime = t + 0.5;
  runFrame();
  return clip;
}

describe('list', () => {
  const items = ['pan', 'leche', 'huevos'];

  it('plain: the entries with empty boxes, a cart icon and no listen button even with a clip', () => {
    render(<ListDocument doc={readDocument({ icon: 'cart', title: 'Lista', items, fullAudioSrc: '/l.mp3' })} />);
    expect(screen.getByRole('list', { name: 'Ítems de la lista' }).textContent).toBe('panlechehuevos');
    expect(screen.queryByRole('button')).toBeNull();
  });

  it('notepad: entry k lights at timing index 3 + k; entries 0 to 2 light nothing', () => {
    const doc = readDocument({ icon: 'cart', title: 'Lista', items, notebookStyle: true, fullAudioSrc: '/l.mp3', fullAudioTimestamps: timing(6) });
    const { container } = render(<ListDocument doc={doc} />);
    expect(container.querySelectorAll('[data-hole]')).toHaveLength(3);
    const clip = listenAt('Escuchar la lista', 2);
    expect(lit(container)).toEqual([]);
    for (const [t, word] of [[3, 'pan'], [4, 'leche'], [5, 'huevos']] as const) {
      clip.currentTime = t + 0.5;
      runFrame();
      expect(lit(container)).toEqual([word]);
    }
  });

  it('notepad without entries shows twelve binding holes', () => {
    const { container } = render(<ListDocument doc={readDocument({ icon: 'cart', title: 'L', notebookStyle: true })} />);
    expect(container.querySelectorAll('[data-hole]')).toHaveLength(12);
  });
});

describe('newspaper', () => {
  const raw = {
    icon: 'newspaper',
    title: 'Gran día soleado',
    leadText: 'uno dos tres cuatro cinco',
    paragraphs: ['Primera frase aquí.', 'Segunda.'],
    imageSrc: '/foto.png',
    imageAlt: 'Un parque',
    source: 'Fuente:\nDiario',
    date: 'Lunes',
    publication: 'El Diario',
    fullAudioSrc: '/n.mp3',
    fullAudioTimestamps: timing(12),
  };

  it.each([
    ['beside', NewspaperDocument],
    ['inline', InlineNewspaperDocument],
  ])('%s: timing index 8 lights the first paragraph’s first word', (_form, Renderer) => {
    const { container } = render(<Renderer doc={readDocument(raw)} />);
    listenAt('Escuchar el artículo', 8);
    expect(lit(container)).toEqual(['Primera']);
  });

  it('the inline form is chosen by inlineImage and shows the date line', () => {
    render(<NewspaperDocument doc={readDocument({ ...raw, inlineImage: true })} titleColor="red" />);
    expect(screen.getByText('Lunes')).toBeInTheDocument();
    expect(screen.getByRole('heading')).toHaveClass('text-blk-text-strong');
  });

  it('without a clip the texts are plain, the headline takes the title colour, and the picture its caption', () => {
    const { fullAudioSrc: _, ...plain } = raw;
    render(<NewspaperDocument doc={readDocument(plain)} titleColor="red" />);
    expect(screen.queryByRole('button')).toBeNull();
    expect(screen.getByRole('heading')).toHaveTextContent('Gran día soleado');
    expect(screen.getByRole('heading')).toHaveClass('text-blk-wrong-strong');
    expect(screen.getByRole('img', { name: 'Un parque' })).toHaveAttribute('src', '/foto.png');
    expect(screen.getByText('Un parque', { selector: 'p' })).toBeInTheDocument();
  });
});

describe('book', () => {
  const raw = {
    icon: 'book',
    title: 'El lobo',
    authorLine: 'Por **Ana Ruiz**',
    paragraphs: ['Había una vez.', '— Hola amigo', '—Adiós'],
    imageSrc: '/lobo.png',
    imageAlt: 'Un lobo',
  };

  it('without a clip: bold author parts, paragraphs as written, the picture beside the dialogue', () => {
    render(<BookDocument doc={readDocument(raw)} />);
    expect(screen.getByText('Ana Ruiz').tagName).toBe('STRONG');
    expect(screen.getByText('— Hola amigo')).toBeInTheDocument();
    expect(screen.getByRole('img', { name: 'Un lobo' })).toBeInTheDocument();
  });

  it('with a clip: the dash-and-two-words line reads as two words without the dash', () => {
    const doc = readDocument({ ...raw, fullAudioSrc: '/b.mp3', fullAudioTimestamps: timing(11) });
    const { container } = render(<BookDocument doc={doc} />);
    expect(screen.queryByText(/—/)).toBeNull();
    expect(container.textContent).toContain('Hola amigo');
    expect(container.textContent).not.toContain('**');
    const clip = listenAt('Escuchar el cuento', 8);
    expect(lit(container)).toEqual(['Hola']);
    clip.currentTime = 10.5;
    runFrame();
    expect(lit(container)).toEqual(['Adiós']);
  });

  it('a page without dialogue lines shows no picture', () => {
    render(<BookDocument doc={readDocument({ ...raw, paragraphs: ['Sólo narración.'] })} />);
    expect(screen.queryByRole('img')).toBeNull();
  });
});

describe('picture and categories', () => {
  it.each([
    [{ imageAlt: 'Un gato' }, 'Un gato'],
    [{}, 'Título'],
  ])('the picture’s alternative text falls back to the title (%j)', (extra, alt) => {
    render(<ImageDocument doc={readDocument({ icon: 'image', title: 'Título', imageSrc: '/g.png', ...extra })} />);
    expect(screen.getByRole('img', { name: alt })).toBeInTheDocument();
  });

  it('the board numbers the second category’s name 3 and its items 4 to 6', () => {
    const doc = readDocument({
      icon: 'categories',
      title: 'Listas',
      categories: [{ name: 'Frutas', items: ['pera', 'uva'] }, { name: 'Animales', items: ['gato', 'perro', 'pez'] }],
      fullAudioSrc: '/c.mp3',
      fullAudioTimestamps: timing(7),
    });
    const { container } = render(<CategoriesDocument doc={doc} titleColor="neutral" />);
    expect(container.querySelectorAll('[data-note]')).toHaveLength(2);
    expect(container.querySelector('img')).toHaveAttribute('src', '/images/pin.png');
    const clip = listenAt('Escuchar las listas', 3);
    expect(lit(container)).toEqual(['Animales']);
    clip.currentTime = 6.5;
    runFrame();
    expect(lit(container)).toEqual(['pez']);
  });
});

describe('listen buttons', () => {
  it('start the clip and the highlight; another clip ends the highlight', () => {
    const doc = readDocument({ icon: 'book', title: 'El lobo', paragraphs: ['x'], fullAudioSrc: '/b.mp3', fullAudioTimestamps: timing(3) });
    const { container } = render(<BookDocument doc={doc} />);
    const clip = listenAt('Escuchar el cuento', 0);
    expect(clip.src).toBe('/b.mp3');
    expect(lit(container)).toEqual(['El']);
    act(() => {
      playAudio('/otro.mp3');
    });
    runFrame();
    expect(lit(container)).toEqual([]);
  });

  it('content text is shown as text, never as markup', () => {
    const { container } = render(<ListDocument doc={readDocument({ icon: 'cart', title: 'L', items: ['<b>pan</b>'] })} />);
    expect(container.querySelector('b')).toBeNull();
    expect(screen.getByText('<b>pan</b>')).toBeInTheDocument();
  });
});
