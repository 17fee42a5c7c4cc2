import { act, fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { setNarrationPlaying } from '../../shared/audio/audio-manager';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE, VOICE_TRY_AGAIN } from '../../shared/widgets/audio-paths';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { DocumentSelectionBlock } from './document-selection-block';

beforeEach(() => {
  installBlockAudio({ frames: true });
});
afterEach(() => {
  setNarrationPlaying(false);
  vi.unstubAllGlobals();
});

const BLOCK: ContentBlock = {
  type: 'document-selection',
  prompt: '¿Cuál es una lista de compras?',
  correctIndex: 0,
  documents: [
    { icon: 'cart', title: 'Lista', items: ['pan', 'leche'], titleAudioSrc: '/t/lista.mp3' },
    { icon: 'newspaper', title: 'Noticia', paragraphs: ['Hoy llueve.'], fullAudioSrc: '/n.mp3', titleAudioSrc: '/t/noticia.mp3' },
    { icon: 'book', title: 'Cuento', paragraphs: ['Había una vez.'], feedback: 'Es un cuento.' },
    { icon: 'image', title: 'Foto', imageSrc: '/f.png', feedbackAudioSrc: '/f.mp3' },
    { icon: 'otro', title: 'Raro' },
  ],
};
const card = (title: string) => screen.getByRole('button', { name: `Seleccionar documento: ${title}` });
/** The drawn card around a picking button: it carries the verdict's look. */
const frame = (title: string) => card(title).closest<HTMLElement>('[data-document-card]')!;
const played = () => FakeAudio.created.map((a) => a.src);
const alert = () => screen.queryByRole('alert');

describe('DocumentSelectionBlock', () => {
  it('shows the prompt, the reset pill, two cards on top and the rest at full width, in order', () => {
    const { container } = render(<DocumentSelectionBlock block={BLOCK} />);
    expect(screen.getByText('¿Cuál es una lista de compras?')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Reiniciar actividad' })).toHaveTextContent('Reiniciar');
    const titles = (grid: string) =>
      [...container.querySelectorAll(`[data-grid="${grid}"] > [data-document-card] > button`)].map((c) => c.getAttribute('aria-label'));
    expect(titles('top')).toEqual(['Seleccionar documento: Lista', 'Seleccionar documento: Noticia']);
    expect(titles('rest')).toHaveLength(3);
    expect(frame('Raro').textContent).toBe('');
    expect(alert()).toBeNull();
  });

  it('with layout "row" every card stands in one grid; topGridTemplate sets the top columns', () => {
    const row = render(<DocumentSelectionBlock block={{ ...BLOCK, layout: 'row' }} />);
    expect(row.container.querySelectorAll('[data-grid="top"] > [data-document-card]')).toHaveLength(5);
    expect(row.container.querySelector('[data-grid="rest"]')).toBeNull();
    row.unmount();
    const { container } = render(<DocumentSelectionBlock block={{ ...BLOCK, topGridTemplate: '2fr 1fr' }} />);
    expect(container.querySelector<HTMLElement>('[data-grid="top"]')!.style.gridTemplateColumns).toBe('2fr 1fr');
  });

  it.each([
    ['no feedback', 'Raro', VOICE_TRY_AGAIN, 'Inténtalo de nuevo.'],
    ['a feedback text', 'Cuento', FEEDBACK_TRY_AGAIN, 'Es un cuento.'],
    ['a feedback clip', 'Foto', '/f.mp3', 'Inténtalo de nuevo.'],
  ])('a wrong card with %s plays its clip, shows the amber line and its badge', (_n, title, clip, text) => {
    render(<DocumentSelectionBlock block={BLOCK} />);
    fireEvent.click(card(title));
    expect(played()).toEqual([clip]);
    expect(alert()).toHaveTextContent(text);
    expect(alert()).toHaveClass('bg-blk-amber-50');
    expect(frame(title)).toHaveAttribute('data-status', 'incorrect');
    expect(frame(title).querySelector('[data-badge="cross"]')).not.toBeNull();
  });

  it('a later pick replaces a wrong one and is judged at once; the right one locks until the reset', async () => {
    const user = userEvent.setup();
    render(<DocumentSelectionBlock block={BLOCK} />);
    act(() => card('Cuento').focus());
    await user.keyboard('{Enter}');
    expect(frame('Cuento')).toHaveAttribute('data-status', 'incorrect');
    fireEvent.click(card('Lista'));
    expect(frame('Cuento')).toHaveAttribute('data-status', 'idle');
    expect(frame('Lista')).toHaveAttribute('data-status', 'correct');
    expect(alert()).toHaveTextContent('¡Correcto!');
    expect(alert()).toHaveClass('bg-success-light');
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE]);
    for (const c of ['Lista', 'Noticia', 'Cuento']) {
      expect(card(c)).toHaveAttribute('tabindex', '-1');
      expect(card(c)).toHaveAttribute('aria-disabled', 'true');
    }
    fireEvent.click(card('Cuento'));
    act(() => card('Foto').focus());
    await user.keyboard(' ');
    expect(played()).toHaveLength(2);
    // The title preview still plays when locked.
    fireEvent.mouseEnter(frame('Noticia'));
    expect(played().at(-1)).toBe('/t/noticia.mp3');
    fireEvent.click(screen.getByRole('button', { name: 'Reiniciar actividad' }));
    expect(alert()).toBeNull();
    expect(card('Lista')).toHaveAttribute('tabindex', '0');
    expect(frame('Lista')).toHaveAttribute('data-status', 'idle');
    fireEvent.click(card('Cuento'));
    expect(frame('Cuento')).toHaveAttribute('data-status', 'incorrect');
  });

  it('the right card with a success message shows the banner and plays its own clip', () => {
    render(<DocumentSelectionBlock block={{ ...BLOCK, successMessage: 'Es la lista.', successMessageAudioSrc: '/fin.mp3' }} />);
    fireEvent.click(card('Lista'));
    expect(screen.getByRole('status')).toHaveTextContent('¡Muy bien!Es la lista.');
    expect(alert()).toBeNull();
    expect(played()).toEqual(['/fin.mp3']);
  });

  it('a correctIndex outside the list makes every pick wrong', () => {
    render(<DocumentSelectionBlock block={{ ...BLOCK, correctIndex: 7 }} />);
    fireEvent.click(card('Lista'));
    expect(frame('Lista')).toHaveAttribute('data-status', 'incorrect');
  });

  it('hover and focus preview the title clip, except during narration or when turned off', () => {
    const { unmount } = render(<DocumentSelectionBlock block={BLOCK} />);
    fireEvent.mouseEnter(frame('Lista'));
    act(() => card('Noticia').focus());
    expect(played()).toEqual(['/t/lista.mp3', '/t/noticia.mp3']);
    setNarrationPlaying(true);
    fireEvent.mouseEnter(frame('Lista'));
    expect(played()).toHaveLength(2);
    setNarrationPlaying(false);
    unmount();
    render(<DocumentSelectionBlock block={{ ...BLOCK, disableHoverPreview: true }} />);
    fireEvent.mouseEnter(frame('Lista'));
    expect(played()).toHaveLength(2);
  });

  it('the listen button stands beside the picking button, not in it, and never picks the card', async () => {
    const user = userEvent.setup();
    render(<DocumentSelectionBlock block={BLOCK} />);
    const listen = screen.getByRole('button', { name: 'Escuchar el artículo' });
    expect(card('Noticia').contains(listen)).toBe(false);
    expect(frame('Noticia').contains(listen)).toBe(true);
    fireEvent.click(listen);
    act(() => screen.getByRole('button', { name: 'Detener audio' }).focus());
    await user.keyboard('{Enter}');
    await user.keyboard(' ');
    expect(played()).toEqual(['/n.mp3', '/n.mp3']);
    expect(frame('Noticia')).toHaveAttribute('data-status', 'idle');
    expect(alert()).toBeNull();
  });
});
