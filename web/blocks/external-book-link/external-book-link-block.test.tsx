import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { ExternalBookLinkBlock } from './external-book-link-block';
import { BOOK_PORTAL_BASE_URL } from './logic';
import { HOST_ESCAPE_EVENT } from '../activity-reference/floating-overlay';
import { installBlockAudio } from '../shared/test-audio';

const BOOK: ContentBlock = { type: 'external-book-link', label: 'El pollito', bookSlug: 'el-pollito', coverImageSrc: '/pollito.webp' };

beforeEach(() => {
  installBlockAudio();
  document.body.style.overflow = 'auto';
});
afterEach(() => {
  document.body.style.overflow = '';
});

const fab = () => screen.queryByRole('button', { name: 'El pollito' });
const back = () => screen.getByRole('button', { name: 'Volver a la actividad' });
const frame = () => document.querySelector('iframe');

describe('ExternalBookLinkBlock', () => {
  it('draws only a floating button in the document body, showing the cover', () => {
    const { container } = render(<ExternalBookLinkBlock block={BOOK} />);
    expect(container).toBeEmptyDOMElement();
    expect(fab()!.parentElement).toBe(document.body);
    expect(fab()!.querySelector('img')).toHaveAttribute('src', '/pollito.webp');
    expect(fab()!.querySelector('img')).toHaveAttribute('alt', '');
    expect(frame()).toBeNull();
  });

  it('opens the book page in a frame under its title; closing discards the frame and reopening loads it anew', () => {
    render(<ExternalBookLinkBlock block={BOOK} />);
    fireEvent.click(fab()!);
    expect(screen.getByRole('heading', { name: 'El pollito' })).toBeInTheDocument();
    expect(screen.getByText('Libro digital accesible')).toBeInTheDocument();
    const first = frame()!;
    expect(first).toHaveAttribute('src', `${BOOK_PORTAL_BASE_URL}/books/el-pollito/`);
    expect(first).toHaveAttribute('title', 'El pollito');
    expect(first).toHaveAttribute('allow', 'autoplay; fullscreen');
    // Scripts and its own origin only: no top navigation, no pop-ups, no forms.
    expect(first.getAttribute('sandbox')!.split(' ').sort()).toEqual(['allow-same-origin', 'allow-scripts']);
    fireEvent.click(back());
    expect(frame()).toBeNull();
    fireEvent.click(fab()!);
    expect(frame()).not.toBe(first);
  });

  it('Escape closes only while open; opening and closing stop the current clip', () => {
    render(<ExternalBookLinkBlock block={BOOK} />);
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(fab()).not.toBeNull();
    playAudio('/uno.mp3');
    fireEvent.click(fab()!);
    expect(FakeAudio.created[0].paused).toBe(true);
    playAudio('/dos.mp3');
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(FakeAudio.created[1].paused).toBe(true);
    expect(frame()).toBeNull();
  });

  it('the keyboard goes to "Volver" on open and back to the book button on close; the page behind is inert meanwhile', () => {
    const { container } = render(<ExternalBookLinkBlock block={BOOK} />);
    expect(document.activeElement).not.toBe(fab());
    fireEvent.click(fab()!);
    expect(document.activeElement).toBe(back());
    expect(container).toHaveAttribute('inert');
    fireEvent.click(back());
    expect(document.activeElement).toBe(fab());
    expect(container).not.toHaveAttribute('inert');
  });

  it("the host's Escape closes, for keys that went to the frame's document", () => {
    render(<ExternalBookLinkBlock block={BOOK} />);
    act(() => void window.dispatchEvent(new Event(HOST_ESCAPE_EVENT)));
    expect(fab()).not.toBeNull();
    fireEvent.click(fab()!);
    act(() => void window.dispatchEvent(new Event(HOST_ESCAPE_EVENT)));
    expect(frame()).toBeNull();
    expect(document.activeElement).toBe(fab());
  });

  it('the body stops scrolling while open, and gets its value back on close and on unmount', () => {
    const { unmount } = render(<ExternalBookLinkBlock block={BOOK} />);
    fireEvent.click(fab()!);
    expect(document.body.style.overflow).toBe('hidden');
    fireEvent.click(back());
    expect(document.body.style.overflow).toBe('auto');
    fireEvent.click(fab()!);
    unmount();
    expect(document.body.style.overflow).toBe('auto');
  });

  it('without a cover the button shows the open-book icon', () => {
    render(<ExternalBookLinkBlock block={{ ...BOOK, coverImageSrc: undefined }} />);
    expect(fab()!.querySelector('img')).toBeNull();
    expect(fab()!.querySelector('svg')).not.toBeNull();
  });

  it.each([
    ['missing', undefined],
    ['leaving its folder', '../admin'],
  ])('a book slug %s draws nothing', (_name, bookSlug) => {
    render(<ExternalBookLinkBlock block={{ ...BOOK, bookSlug }} />);
    expect(screen.queryByRole('button')).toBeNull();
  });
});
