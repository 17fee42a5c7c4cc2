import { fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
// Each arrow as a plain element, with the ends and sides it joins.
vi.mock('react-xarrows', () => ({
  default: (props: { start: { joins: string }; end: { joins: string }; startAnchor: string; endAnchor: string; color: string; curveness: number }) => (
    <span data-arrow={`${props.start.joins}:${props.startAnchor} > ${props.end.joins}:${props.endAnchor} ${props.color} ${props.curveness}`} />
  ),
  Xwrapper: ({ children }: { children: React.ReactNode }) => <>{children}</>,
}));
import { NewsPartsFillBlock } from './news-parts-fill-block';

beforeEach(() => {
  installBlockAudio({ frames: true });
});
afterEach(() => vi.unstubAllGlobals());

const BLOCK: ContentBlock = {
  type: 'news-parts-fill',
  prompt: 'Escribe el nombre de cada parte.',
  newspaper: {
    date: 'Lunes 3 de marzo',
    headline: 'Feria del libro',
    paragraphs: [{ text: 'Abrió la feria.' }],
    imageSrc: '/feria.png',
    imageCaption: 'Lectores',
    anchorPrefix: 'np',
    audioSrc: '/noticia.mp3',
  },
  labels: [
    { position: 'top-left', segments: ['La', null], answers: ['fecha'], anchorId: 'date' },
    { position: 'top-right', segments: ['El', null], answers: ['título'], alternatives: [['titular']], anchorId: 'headline' },
    { position: 'bottom-left', segments: ['La', null], answers: ['imagen'], anchorId: 'image' },
    { position: 'bottom-right', segments: ['El', null, 'de la', null], answers: ['pie', 'foto'] },
  ],
  hintAudioSrc: '/a/pista.mp3',
};

const fields = () => screen.getAllByRole('textbox') as HTMLInputElement[];
const fill = (words: string[]) => words.forEach((w, k) => fireEvent.change(fields()[k], { target: { value: w } }));
const verify = () => screen.getByRole('button', { name: 'Verificar respuestas' });
const played = () => FakeAudio.created.map((a) => a.src);
const cardBox = (position: string, within: ParentNode = document) => within.querySelector(`[id$="news-label-${position}"]`)!;
const card = (position: string) => cardBox(position).firstElementChild!;
/** The block's own part of every id: what its top-left card's id has before "news-label-". */
const idBase = (within: ParentNode = document) => cardBox('top-left', within).id.replace(/news-label-top-left$/, '');
/** The arrows, with the block's own part of their ids left out. */
const arrows = (container: HTMLElement) =>
  Array.from(container.querySelectorAll('[data-arrow]')).map((a) => a.getAttribute('data-arrow')!.replaceAll(idBase(container), ''));
const RIGHT = ['Fecha ', 'TITULAR', 'imagen', 'pie', 'foto'];

describe('NewsPartsFillBlock', () => {
  it('draws the compact page with part identifiers, the four cards and fixed arrows to the named parts', () => {
    const { container } = render(<NewsPartsFillBlock block={BLOCK} />);
    expect(screen.queryByRole('article')).toBeNull();
    const part = (name: string) => document.getElementById(`${idBase()}np-${name}`);
    expect(part('date')).toHaveTextContent('Lunes 3 de marzo');
    expect(part('headline')?.tagName).toBe('H2');
    for (const name of ['body', 'paragraph-0', 'image', 'caption']) expect(part(name)).not.toBeNull();
    expect(screen.getByRole('button', { name: 'Escuchar la noticia completa' })).toBeInTheDocument();
    expect(fields().map((f) => f.getAttribute('aria-label'))).toEqual([
      'Palabra faltante en: La …, arriba a la izquierda',
      'Palabra faltante en: El …, arriba a la derecha',
      'Palabra faltante en: La …, abajo a la izquierda',
      'Palabra faltante 1 en: El … de la …, abajo a la derecha',
      'Palabra faltante 2 en: El … de la …, abajo a la derecha',
    ]);
    expect(fields()[0].style.width).toBe('calc(7 * (1ch + var(--reading-letter-spacing, 0em)))');
    const expected = [
      'news-label-top-left:right > np-date:left var(--color-blk-wood-300) 0.4',
      'news-label-top-right:left > np-headline:right var(--color-blk-wood-300) 0.4',
      'news-label-bottom-left:right > np-image:left var(--color-blk-wood-300) 0.4',
    ];
    expect(arrows(container)).toEqual(expected);
    fill(RIGHT);
    fireEvent.click(verify());
    expect(arrows(container)).toEqual(expected);
  });

  it('keeps "Verificar" disabled while a field is empty or only spaces', () => {
    render(<NewsPartsFillBlock block={BLOCK} />);
    expect(verify()).toBeDisabled();
    fill(['fecha', 'título', 'imagen', 'pie', '   ']);
    expect(verify()).toBeDisabled();
    fireEvent.change(fields()[4], { target: { value: 'foto' } });
    expect(verify()).toBeEnabled();
  });

  it('a right check praises, locks every field and shows the default message without a title', () => {
    render(<NewsPartsFillBlock block={BLOCK} />);
    fill(RIGHT);
    fireEvent.click(verify());
    expect(played()).toEqual([FEEDBACK_WELL_DONE]);
    expect(fields().every((f) => f.disabled)).toBe(true);
    expect(screen.queryByRole('button', { name: 'Verificar respuestas' })).toBeNull();
    const banner = screen.getByRole('status');
    expect(banner).toHaveTextContent('¡Correcto! Identificaste todas las partes de la noticia.');
    expect(within(banner).queryByText('¡Muy bien!')).toBeNull();
  });

  it('plays the record success clip instead of the praise', () => {
    render(<NewsPartsFillBlock block={{ ...BLOCK, successMessageAudioSrc: '/a/bravo.mp3' }} />);
    fill(RIGHT);
    fireEvent.click(verify());
    expect(played()).toEqual(['/a/bravo.mp3']);
  });

  it('a failed check colours fields and cards, plays the hint over try-again; reset empties all and a new failure replays it', () => {
    render(<NewsPartsFillBlock block={BLOCK} />);
    fill(['fecha', 'titulo', 'imagen', 'pie', 'foto']);
    fireEvent.click(verify());
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN, '/a/pista.mp3']);
    expect(card('top-right')).toHaveAttribute('data-status', 'wrong');
    expect(card('top-left')).toHaveAttribute('data-status', 'right');
    expect(fields()[1]).toHaveClass('border-error', 'text-error-dark');
    expect(fields()[0]).toHaveClass('border-success', 'text-success-dark');
    expect(fields().every((f) => f.disabled)).toBe(true);
    expect(screen.getByRole('alert')).toHaveTextContent('Revisa las palabras marcadas en rojo e inténtalo de nuevo.');

    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(fields().map((f) => f.value)).toEqual(['', '', '', '', '']);
    expect(fields().some((f) => f.disabled)).toBe(false);
    expect(card('top-left')).toHaveAttribute('data-status', 'idle');
    expect(screen.queryByRole('alert')).toBeNull();
    expect(verify()).toBeDisabled();
    fill(['x', 'x', 'x', 'x', 'x']);
    fireEvent.click(verify());
    expect(played().filter((s) => s === '/a/pista.mp3')).toHaveLength(2);
  });

  it('keeps the ids of two blocks with the same prefix on one page apart, each arrow joining its own block', () => {
    const { container } = render(
      <>
        <section>
          <NewsPartsFillBlock block={BLOCK} />
        </section>
        <section>
          <NewsPartsFillBlock block={BLOCK} />
        </section>
      </>,
    );
    const ids = Array.from(container.querySelectorAll('[id]'), (e) => e.id);
    expect(new Set(ids).size).toBe(ids.length);
    const blocks = Array.from(container.querySelectorAll('section'));
    for (const block of blocks) {
      const ends = Array.from(block.querySelectorAll('[data-arrow]'), (a) => /^(\S+):\w+ > (\S+):/.exec(a.getAttribute('data-arrow')!)!.slice(1));
      expect(ends).toHaveLength(3);
      for (const id of ends.flat()) expect(block.contains(document.getElementById(id))).toBe(true);
    }
    expect(idBase(blocks[0])).not.toBe(idBase(blocks[1]));
  });

  it('keeps the row and the reset button without a prompt, and draws a record without labels', () => {
    render(<NewsPartsFillBlock block={{ type: 'news-parts-fill' }} />);
    expect(screen.getByRole('button', { name: 'Reiniciar actividad' })).toBeInTheDocument();
  });
});
