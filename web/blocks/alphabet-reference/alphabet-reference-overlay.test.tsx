import { act, fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { playAudio } from '../../shared/audio/audio-manager';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { MEDIA_BASE_URL } from '../../data/build-config';
import { AlphabetReferenceOverlay } from './alphabet-reference-overlay';
import { ALPHABET_DOCUMENT_URL } from './logic';
import { installBlockAudio } from '../shared/test-audio';

const GRID = { type: 'alphabet-grid', letters: [{ display: 'A', word: 'abeja' }, { display: 'B', word: 'barco' }] };
const DOCUMENT = JSON.stringify({ pages: [{ content: [GRID] }] });

let fetcher: ReturnType<typeof vi.fn>;
const answerWith = (...bodies: string[]) => {
  fetcher = vi.fn(async () => new Response(bodies.length > 1 ? bodies.shift()! : bodies[0]));
  vi.stubGlobal('fetch', fetcher);
};
const settle = () => act(async () => { await new Promise((r) => setTimeout(r, 0)); });
const openButton = () => screen.getByRole('button', { name: 'Ver abecedario de referencia' });
const back = () => screen.getByRole('button', { name: 'Volver a la actividad' });

beforeEach(() => {
  installBlockAudio();
  document.body.style.overflow = 'auto';
});
afterEach(() => {
  vi.unstubAllGlobals();
  document.body.style.overflow = '';
});

describe('AlphabetReferenceOverlay', () => {
  it('shows the mascot button at the end of the body, outside its parent', () => {
    answerWith(DOCUMENT);
    const { container } = render(<AlphabetReferenceOverlay />);
    expect(container).toBeEmptyDOMElement();
    const image = screen.getByRole('img', { name: 'Abecedario' });
    expect(image).toHaveAttribute('src', `${MEDIA_BASE_URL}/fasciculos/lengua-espanola/images/abecedario/mascota-abecedario.png`);
    expect(document.body.lastElementChild).toContainElement(openButton());
  });

  it('opens the loaded alphabet, locks scrolling, and serves the second opening without a request', async () => {
    answerWith(DOCUMENT);
    render(<AlphabetReferenceOverlay />);
    fireEvent.click(openButton());
    expect(screen.getByRole('status', { name: 'Cargando abecedario' })).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Ver abecedario de referencia' })).toBeNull();
    await settle();
    expect(fetcher).toHaveBeenCalledWith(ALPHABET_DOCUMENT_URL);
    expect(screen.getByText('Toca una letra para escucharla')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'A – abeja' })).toBeInTheDocument();
    expect(document.body.style.overflow).toBe('hidden');

    fireEvent.click(back());
    expect(document.body.style.overflow).toBe('auto');
    fireEvent.click(openButton());
    expect(screen.getByRole('button', { name: 'B – barco' })).toBeInTheDocument();
    expect(fetcher).toHaveBeenCalledTimes(1);
  });

  it('closes on Escape only while open', async () => {
    answerWith(DOCUMENT);
    render(<AlphabetReferenceOverlay />);
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(openButton()).toBeInTheDocument();
    fireEvent.click(openButton());
    await settle();
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(openButton()).toBeInTheDocument();
  });

  it('is a modal dialog: focus moves in, Tab stays in both ways, Escape closes and focus returns to the button', async () => {
    answerWith(DOCUMENT);
    const user = userEvent.setup();
    render(<AlphabetReferenceOverlay />);
    openButton().focus();
    await user.keyboard('{Enter}');
    await settle();
    const dialog = screen.getByRole('dialog', { name: 'Abecedario' });
    expect(dialog).toHaveAttribute('aria-modal', 'true');
    expect(back()).toHaveFocus();
    await user.tab({ shift: true });
    expect(screen.getByRole('button', { name: 'B – barco' })).toHaveFocus();
    await user.tab();
    expect(back()).toHaveFocus();
    await user.tab();
    expect(screen.getByRole('button', { name: 'Reproducir todo el abecedario' })).toHaveFocus();
    await user.keyboard('{Escape}');
    await settle();
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(openButton()).toHaveFocus();
  });

  it.each([
    ['a first page without blocks', JSON.stringify({ pages: [{ content: [] }] })],
    ['a body that is not JSON', 'no es json'],
  ])('shows the failure text for %s, and the retry loads again', async (_name, body) => {
    answerWith(body, DOCUMENT);
    render(<AlphabetReferenceOverlay />);
    fireEvent.click(openButton());
    await settle();
    expect(screen.getByText('No se pudo cargar el abecedario')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Intentar de nuevo' }));
    await settle();
    expect(fetcher).toHaveBeenCalledTimes(2);
    expect(screen.getByRole('button', { name: 'A – abeja' })).toBeInTheDocument();
  });

  it('stops the current clip on opening and on closing', async () => {
    answerWith(DOCUMENT);
    render(<AlphabetReferenceOverlay />);
    playAudio('/uno.mp3');
    fireEvent.click(openButton());
    await settle();
    expect(FakeAudio.created.find((a) => a.src.endsWith('/uno.mp3'))?.paused).toBe(true);
    playAudio('/dos.mp3');
    fireEvent.click(back());
    expect(FakeAudio.created.find((a) => a.src.endsWith('/dos.mp3'))?.paused).toBe(true);
  });

  it('gives each of two overlays its own button', () => {
    answerWith(DOCUMENT);
    render(
      <>
        <AlphabetReferenceOverlay />
        <AlphabetReferenceOverlay />
      </>,
    );
    const buttons = screen.getAllByRole('button', { name: 'Ver abecedario de referencia' });
    expect(buttons).toHaveLength(2);
    expect(buttons[0].className).toBe(buttons[1].className);
  });
});
