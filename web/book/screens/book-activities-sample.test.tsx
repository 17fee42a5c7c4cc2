// The sample book through the whole activities screen, with the real type
// components: index, a card, an answer and its verdict, and back to the index.
import { readFileSync } from 'node:fs';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { act, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from '../../shared/routing/router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio, installFakeAudio } from '../../shared/audio/fake-audio';
import { buildBookContent } from '../../data/document-normalize';
import type { BookContent } from '../../data/document-types';

const data = vi.hoisted(() => ({ loadBook: vi.fn(), resolveBookMedia: vi.fn() }));
vi.mock('../../data/documents', () => ({ loadBook: data.loadBook }));
vi.mock('../../data/book-media', () => ({ resolveBookMedia: data.resolveBookMedia }));
vi.mock('../../data/database', () => ({ getSetting: async () => null, setSetting: async () => {} }));

import { booksAccessibilityStore, BOOK_SETTINGS_DEFAULTS } from '../settings';
import { BookActivitiesScreen } from './book-activities-screen';
import { liveRegion } from '../../shared/testing/live-region';

const SAMPLE = `${dirname(fileURLToPath(import.meta.url))}/../../../tools/sample-service/library/api/books/el-pollito-pito.json`;
const MEDIA = 'https://media.test';

function sampleBook(): BookContent {
  const record = JSON.parse(readFileSync(SAMPLE, 'utf8').replaceAll('@MEDIA_BASE_URL@', MEDIA));
  return buildBookContent('el-pollito-pito', record.detail, record.pages, record.glossary);
}

beforeEach(() => {
  installFakeAudio();
  booksAccessibilityStore.setState({ ...BOOK_SETTINGS_DEFAULTS });
  data.loadBook.mockReset().mockImplementation(async () => sampleBook());
  data.resolveBookMedia.mockReset().mockImplementation(async (b: BookContent) => b);
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('the sample book’s activities', () => {
  it('opens the story-ending card, takes an answer with its verdict and sound, and leaves to the index', async () => {
    const info = vi.spyOn(console, 'info').mockImplementation(() => {});
    render(
      <MemoryRouter initialEntries={['/leer/el-pollito-pito/actividades']}>
        <Routes>
          <Route path="leer/:bookSlug/actividades" element={<BookActivitiesScreen />} />
          <Route path="leer/:bookSlug/actividades/:actId" element={<BookActivitiesScreen />} />
        </Routes>
      </MemoryRouter>,
    );
    fireEvent.click(await screen.findByRole('button', { name: 'Elige un Final. Imagina y elige un final para la historia (1 actividad)' }));
    expect(screen.getByRole('heading', { level: 1, name: 'Otro final' })).toBeInTheDocument();
    // The last activity of the book.
    expect(screen.getByRole('button', { name: 'Continuar' })).toBeDisabled();

    vi.useFakeTimers();
    fireEvent.click(screen.getByRole('button', { name: 'Pito lleva maíz a su mamá.' }));
    expect(liveRegion()).toHaveTextContent('¡Muy bien!');
    expect(info).toHaveBeenCalledWith('[activities] activity 7 → correct');
    act(() => vi.advanceTimersByTime(300));
    expect(FakeAudio.created.at(-1)?.src).toBe(`${MEDIA}/books/el-pollito-pito/audio/activities/correcto.mp3`);
    vi.useRealTimers();

    fireEvent.click(screen.getByRole('button', { name: 'Salir' }));
    expect(await screen.findByText('Total: 7 actividades en 7 categorías')).toBeInTheDocument();
    expect(data.loadBook).toHaveBeenCalledTimes(1);
  });

  it('"Iniciemos" opens the first activity; a right letter gives the verdict and "Continuar" the next activity', async () => {
    vi.spyOn(console, 'info').mockImplementation(() => {});
    render(
      <MemoryRouter initialEntries={['/leer/el-pollito-pito/actividades']}>
        <Routes>
          <Route path="leer/:bookSlug/actividades" element={<BookActivitiesScreen />} />
          <Route path="leer/:bookSlug/actividades/:actId" element={<BookActivitiesScreen />} />
        </Routes>
      </MemoryRouter>,
    );
    fireEvent.click(await screen.findByRole('button', { name: 'Iniciemos' }));
    expect(screen.getByRole('heading', { level: 1, name: 'La primera letra' })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Anterior' })).toHaveAttribute('aria-disabled', 'true');
    fireEvent.click(screen.getByRole('button', { name: 'p' }));
    expect(liveRegion()).toHaveTextContent('¡Muy bien!');
    fireEvent.click(screen.getByRole('button', { name: 'Continuar' }));
    expect(screen.getByRole('heading', { level: 1, name: 'Completa la palabra' })).toBeInTheDocument();
    expect(liveRegion()).toBeEmptyDOMElement();
  });
});
