import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { playAudio, setNarrationPlaying } from '../../shared/audio/audio-manager';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { runFrame } from '../../shared/testing/fake-frames';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { readNewspaper } from './logic';
import { NewspaperArticleBlock } from './newspaper-article-block';
import { NewspaperPage } from './newspaper-page';

beforeEach(() => {
  installBlockAudio({ frames: true });
});
afterEach(() => vi.unstubAllGlobals());

// 3 + 4 words before the first paragraph.
const BLOCK: ContentBlock = {
  type: 'newspaper-article',
  date: 'Lunes 3 marzo',
  headline: 'Gran feria del libro',
  paragraphs: [{ text: 'La  feria\nabrió hoy.' }, { text: 'Hubo cuentos.', bold: true }],
  imageSrc: '/feria.png',
  imageAlt: 'Feria',
  imageCaption: 'Niños leyendo',
  imageAfterParagraph: 1,
  closing: 'Redacción escolar',
  audioSrc: '/noticia.mp3',
  audioTimestamps: Array.from({ length: 15 }, (_, k) => ({ start: k, end: k + 0.9 })),
  prompt: 'No se muestra',
  hint: 'Tampoco',
  successMessage: 'Nada',
};

const spokenWords = (container: HTMLElement) =>
  Array.from(container.querySelectorAll('.bg-blk-spoken')).map((w) => w.textContent);
const listen = () => screen.getByRole('button', { name: /Escuchar la noticia completa|Detener audio/ });
const at = (audio: FakeAudio, time: number) => {
  audio.currentTime = time;
  runFrame();
};

describe('NewspaperArticleBlock', () => {
  it('draws the page: dateline, headline, paragraphs with the picture beside the chosen one, closing; nothing else', () => {
    const { container } = render(<NewspaperArticleBlock block={BLOCK} />);
    const article = screen.getByRole('article', { name: 'Artículo de periódico' });
    expect(within(article).getByRole('heading', { level: 2 })).toHaveTextContent('Gran feria del libro');
    const paragraphs = container.querySelectorAll('p');
    expect(paragraphs[0]).toHaveTextContent('La feria abrió hoy.');
    expect(paragraphs[0].textContent).toBe('La feria abrió hoy.');
    const second = screen.getByText('cuentos.').closest('div')!;
    expect(second.querySelector('img')).toHaveAttribute('alt', 'Feria');
    expect(screen.getByText('cuentos.').closest('p')).toHaveClass('font-semibold', 'italic');
    expect(screen.getByText('Niños leyendo')).toBeInTheDocument();
    expect(screen.getByText('escolar').closest('p')).toHaveClass('font-bold');
    expect(screen.queryByText('No se muestra')).toBeNull();
    expect(screen.queryByText('Tampoco')).toBeNull();
    expect(screen.queryByText('Nada')).toBeNull();
  });

  it.each([
    [0, 'abrió'],
    [1, 'cuentos.'],
  ])('imageAfterParagraph %i sets the picture at the start of that paragraph', (index, word) => {
    render(<NewspaperArticleBlock block={{ ...BLOCK, imageAfterParagraph: index }} />);
    const box = screen.getByText(word).closest('p')!.parentElement!;
    expect(box.firstElementChild!.querySelector('img')).not.toBeNull();
  });

  it('leaves the picture and caption out when the index is past the last paragraph', () => {
    render(<NewspaperArticleBlock block={{ ...BLOCK, imageAfterParagraph: 2 }} />);
    expect(screen.queryByRole('img')).toBeNull();
    expect(screen.queryByText('Niños leyendo')).toBeNull();
  });

  it('without audio there is no listen button', () => {
    render(<NewspaperArticleBlock block={{ ...BLOCK, audioSrc: undefined }} />);
    expect(screen.queryByRole('button')).toBeNull();
  });

  it('highlights the word being spoken across the parts; the first paragraph begins at number 7', () => {
    const { container } = render(<NewspaperArticleBlock block={BLOCK} />);
    fireEvent.click(listen());
    const audio = FakeAudio.created.at(-1)!;
    expect(audio.src).toContain('/noticia.mp3');
    at(audio, 7.2);
    expect(spokenWords(container)).toEqual(['La']);
    at(audio, 8.1);
    expect(spokenWords(container)).toEqual(['feria']);
    at(audio, 13.5);
    expect(spokenWords(container)).toEqual(['Redacción']);
  });

  it('pressing twice stops and clears the highlight; a third press follows the new clip from the start', () => {
    const { container } = render(<NewspaperArticleBlock block={BLOCK} />);
    fireEvent.click(listen());
    const first = FakeAudio.created.at(-1)!;
    at(first, 4.5);
    expect(spokenWords(container)).toEqual(['feria']);
    fireEvent.click(listen());
    runFrame();
    expect(spokenWords(container)).toEqual([]);
    fireEvent.click(listen());
    const second = FakeAudio.created.at(-1)!;
    expect(second).not.toBe(first);
    at(second, 0.1);
    expect(spokenWords(container)).toEqual(['Lunes']);
  });

  it('the page narration never drives the highlight', () => {
    const { container } = render(<NewspaperArticleBlock block={BLOCK} />);
    setNarrationPlaying(true);
    const narration = playAudio('/noticia.mp3') as unknown as FakeAudio;
    act(() => {
      narration.currentTime = 2;
    });
    runFrame();
    expect(spokenWords(container)).toEqual([]);
  });

  it('draws a record without its required fields without failing', () => {
    render(<NewspaperArticleBlock block={{ type: 'newspaper-article' }} />);
    expect(screen.getByRole('article')).toBeInTheDocument();
  });

  // The page beside the label cards is the smaller one; the page above the
  // question cards reads at 10 px (0.75 rem from 640 px).
  it.each([
    ['labels', { date: 'text-[9px]', headline: 'text-xs', body: 'text-[8px]', caption: 'text-[6px]', closing: 'text-[8px]' }],
    ['questions', { date: 'text-[10px]', headline: 'text-sm', body: 'text-[10px]', caption: 'text-[7px]', closing: 'text-[10px]' }],
  ] as const)('the %s page has its own type sizes', (compact, sizes) => {
    render(<NewspaperPage content={readNewspaper(BLOCK)} compact={compact} anchorPrefix="n" />);
    const part = (id: string) => document.getElementById(`n-${id}`)!;
    expect(part('date')).toHaveClass(sizes.date);
    expect(part('headline')).toHaveClass(sizes.headline);
    expect(part('body')).toHaveClass(sizes.body);
    expect(part('caption')).toHaveClass(sizes.caption);
    expect(part('closing')).toHaveClass(sizes.closing);
  });
});
