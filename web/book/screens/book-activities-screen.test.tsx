import { readFileSync } from 'node:fs';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from '../../shared/routing/router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { buildBookContent } from '../../data/document-normalize';
import type { BookActivity, BookContent } from '../../data/document-types';
import type { BookActivityComponentProps } from '../activities/framework/types';

const data = vi.hoisted(() => ({ loadBook: vi.fn(), resolveBookMedia: vi.fn() }));
vi.mock('../../data/documents', () => ({ loadBook: data.loadBook }));
vi.mock('../../data/book-media', () => ({ resolveBookMedia: data.resolveBookMedia }));
// Settings stay in memory.
vi.mock('../../data/database', () => ({ getSetting: async () => null, setSetting: async () => {} }));
// The type components have their own tests; here each one offers its answer and the frame's ways out.
vi.mock('../activities/screen/activity-components', () => ({
  activityComponent: () =>
    function TypeStub(props: BookActivityComponentProps) {
      return (
        <div>
          <p data-testid="shown">{`${props.activity.type} ${props.activity.id} at ${props.currentPage}/${props.totalPages} size ${props.textSize} narration ${String(props.activityNarrationOn)}`}</p>
          <button type="button" onClick={() => props.onComplete?.(true, 'x')}>right</button>
          <button type="button" onClick={() => props.onComplete?.(false, 'y')}>wrong</button>
          <button type="button" onClick={() => props.onChangePage(props.activitiesIndexPage)}>Salir</button>
          <button type="button" onClick={() => props.onChangePage(props.currentPage + 1)}>Continuar</button>
          <button type="button" onClick={() => props.onChangePage(props.currentPage - 1)}>Anterior</button>
        </div>
      );
    },
}));

import { booksAccessibilityStore, BOOK_SETTINGS_DEFAULTS } from '../settings';
import { BookActivitiesScreen } from './book-activities-screen';

const SAMPLE = `${dirname(fileURLToPath(import.meta.url))}/../../../tools/sample-service/library/api/books/el-pollito-pito.json`;

function sampleBook(): BookContent {
  const record = JSON.parse(readFileSync(SAMPLE, 'utf8'));
  return buildBookContent('el-pollito-pito', record.detail, record.pages, record.glossary);
}

const activity = (id: number, type: string) => ({ id, type, title: `A${id}`, content: {}, audioSegments: [] }) as BookActivity;

function book(items: BookActivity[], terms = 0, title = 'El juego'): BookContent {
  return {
    id: 'pito',
    title: 'Pito',
    description: '',
    metadata: {},
    pages: [],
    glossary: { title: 'Glosario', terms: Array.from({ length: terms }, (_, i) => ({ id: i }) as never) },
    activities: { title, description: '', items },
  };
}

// Types A, B, A; ids apart from positions.
const ABA = [activity(7, 'letter_selection'), activity(2, 'sequence_ordering'), activity(9, 'letter_selection')];

function Where() {
  const location = useLocation();
  return <p data-testid="where">{location.pathname + location.search}</p>;
}

function open(path: string) {
  return render(
    <MemoryRouter initialEntries={[path]}>
      <Routes>
        <Route path="leer/:bookSlug/actividades" element={<BookActivitiesScreen />} />
        <Route path="leer/:bookSlug/actividades/:actId" element={<BookActivitiesScreen />} />
        <Route path="leer/actividades" element={<BookActivitiesScreen />} />
        <Route path="*" element={<Where />} />
      </Routes>
    </MemoryRouter>,
  );
}

const where = () => screen.getByTestId('where').textContent;
const shown = () => screen.getByTestId('shown').textContent;
const cards = () => screen.getAllByRole('listitem').map((item) => within(item).getByRole('button'));

beforeEach(() => {
  booksAccessibilityStore.setState({ ...BOOK_SETTINGS_DEFAULTS });
  data.loadBook.mockReset().mockImplementation(async () => book(ABA));
  data.resolveBookMedia.mockReset().mockImplementation(async (b: BookContent) => b);
});

afterEach(() => {
  vi.restoreAllMocks();
});

describe('BookActivitiesScreen index', () => {
  it('loads the sample book and lists its seven activities by type under the header', async () => {
    data.loadBook.mockImplementation(async () => sampleBook());
    open('/leer/el-pollito-pito/actividades');
    expect(screen.getByText('Cargando actividades…')).toBeInTheDocument();
    expect(await screen.findByRole('heading', { level: 1, name: 'El Pollito Pito' })).toBeInTheDocument();
    expect(data.loadBook).toHaveBeenCalledWith('el-pollito-pito');
    expect(data.resolveBookMedia).toHaveBeenCalledTimes(1);
    expect(screen.getByRole('heading', { level: 2, name: 'Actividades' })).toBeInTheDocument();
    expect(cards().map((card) => card.querySelector('.font-bold:not(.absolute)')?.textContent)).toEqual([
      'Selección de Letras',
      'Completar Sílabas',
      'Personajes y Frases',
      'Ordenar Secuencias',
      'Actividades',
      'Ordena las Frases',
      'Elige un Final',
    ]);
    expect(screen.getByText('Total: 7 actividades en 7 categorías')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Volver al libro' })).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Contenidos' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Accesibilidad' })).toBeNull();
  });

  it('shows one card per type in order of first appearance; a card opens its group’s first activity', async () => {
    open('/leer/pito/actividades');
    await screen.findByText('Total: 3 actividades en 2 categorías');
    expect(cards()).toHaveLength(2);
    expect(screen.getAllByRole('listitem')[0]).toHaveTextContent('2 act.');
    fireEvent.click(cards()[1]);
    expect(shown()).toBe('sequence_ordering 2 at 1/3 size 20 narration true');
  });

  it('"Iniciemos" opens the first activity of the list', async () => {
    data.loadBook.mockImplementation(async () => book([ABA[1], ABA[0]]));
    open('/leer/pito/actividades');
    fireEvent.click(await screen.findByRole('button', { name: 'Iniciemos' }));
    expect(shown()).toBe('sequence_ordering 2 at 0/2 size 20 narration true');
  });

  it.each([
    [2, '/leer/pito/glosario'],
    [0, '/leer/pito?resume=last'],
  ])('with %i glossary terms the left arrow and the back button lead to %s', async (terms, path) => {
    data.loadBook.mockImplementation(async () => book(ABA, terms));
    open('/leer/pito/actividades');
    fireEvent.click(await screen.findByRole('button', { name: 'Anterior' }));
    expect(where()).toBe(path);
  });

  it('the header back button leads back to the book', async () => {
    data.loadBook.mockImplementation(async () => book(ABA, 1));
    open('/leer/pito/actividades');
    fireEvent.click(await screen.findByRole('button', { name: 'Volver al libro' }));
    expect(where()).toBe('/leer/pito/glosario');
  });

  it('a book without activities shows no cards, zero totals and a start that stays put', async () => {
    data.loadBook.mockImplementation(async () => book([], 0, ''));
    open('/leer/pito/actividades');
    fireEvent.click(await screen.findByRole('button', { name: 'Iniciemos' }));
    expect(screen.getByText('Total: 0 actividades en 0 categorías')).toBeInTheDocument();
    expect(screen.queryAllByRole('listitem')).toHaveLength(0);
    expect(screen.queryByTestId('where')).toBeNull();
  });
});

describe('BookActivitiesScreen activity', () => {
  it('opens the activity of the route id wherever it stands, with the list’s size and the screen’s text size', async () => {
    open('/leer/pito/actividades/2');
    expect(await screen.findByTestId('shown')).toHaveTextContent('sequence_ordering 2 at 1/3 size 20 narration true');
    // The activity's own title is the level-one heading; the book's title is plain text here.
    expect(screen.getByText('Pito')).toBeInTheDocument();
    expect(screen.queryByRole('heading', { level: 1, name: 'Pito' })).toBeNull();
    expect(screen.getByRole('main')).toBeInTheDocument();
  });

  it("grows with the reader's text size and takes the reader's font, in the activity and in the index", async () => {
    booksAccessibilityStore.setState({ textSize: 48, fontFamily: 'fredoka' });
    open('/leer/pito/actividades/7');
    expect(await screen.findByTestId('shown')).toHaveTextContent('size 50');
    expect(screen.getByRole('main')).toHaveStyle({ fontFamily: 'var(--font-fredoka, sans-serif)' });
    fireEvent.click(screen.getByRole('button', { name: 'Salir' }));
    expect(await screen.findByRole('heading', { level: 2 })).toHaveStyle({ fontSize: '56px' });
    expect(screen.getByRole('main')).toHaveStyle({ fontFamily: 'var(--font-fredoka, sans-serif)' });
  });

  it('hands the activity narration setting to the activity', async () => {
    booksAccessibilityStore.setState({ activityNarrationOn: false });
    open('/leer/pito/actividades/7');
    expect(await screen.findByTestId('shown')).toHaveTextContent('narration false');
  });

  it.each(['abc', '5'])('an actId of %s names no activity; "Ver actividades" opens the index', async (actId) => {
    open(`/leer/pito/actividades/${actId}`);
    expect(await screen.findByRole('alert')).toHaveTextContent('Actividad no encontrada.');
    fireEvent.click(screen.getByRole('button', { name: 'Ver actividades' }));
    expect(await screen.findByText('Total: 3 actividades en 2 categorías')).toBeInTheDocument();
  });

  it('the first card, then "Continuar", walk the list in order, across groups, loading the book once', async () => {
    open('/leer/pito/actividades');
    await screen.findByText('Total: 3 actividades en 2 categorías');
    fireEvent.click(cards()[0]);
    expect(shown()).toBe('letter_selection 7 at 0/3 size 20 narration true');
    fireEvent.click(screen.getByRole('button', { name: 'Continuar' }));
    expect(shown()).toBe('sequence_ordering 2 at 1/3 size 20 narration true');
    fireEvent.click(screen.getByRole('button', { name: 'Anterior' }));
    expect(shown()).toBe('letter_selection 7 at 0/3 size 20 narration true');
    expect(data.loadBook).toHaveBeenCalledTimes(1);
  });

  it('past the last activity the position leads to the index', async () => {
    open('/leer/pito/actividades/9');
    fireEvent.click(await screen.findByRole('button', { name: 'Continuar' }));
    expect(await screen.findByRole('button', { name: 'Iniciemos' })).toBeInTheDocument();
  });

  it.each(['Salir', 'Volver a actividades'])('"%s" opens the index', async (name) => {
    open('/leer/pito/actividades/2');
    fireEvent.click(await screen.findByRole('button', { name }));
    expect(await screen.findByRole('button', { name: 'Iniciemos' })).toBeInTheDocument();
  });

  it('writes one console line per answer and stores nothing', async () => {
    const info = vi.spyOn(console, 'info').mockImplementation(() => {});
    open('/leer/pito/actividades/9');
    fireEvent.click(await screen.findByRole('button', { name: 'right' }));
    fireEvent.click(screen.getByRole('button', { name: 'wrong' }));
    expect(info.mock.calls).toEqual([['[activities] activity 9 → correct'], ['[activities] activity 9 → incorrect']]);
  });
});

describe('BookActivitiesScreen failures', () => {
  it.each([
    [new Error('HTTP 404 Not Found fetching http://h/api/books/pito/'), 'Este contenido no está en el servidor. Intenta de nuevo más tarde.'],
    ['host refused', 'Algo no salió bien. Intenta de nuevo.'],
  ])('a failed load (%o) says %s and leads back to the book', async (failure, text) => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    data.loadBook.mockImplementation(async () => {
      throw failure;
    });
    open('/leer/pito/actividades/2');
    const alert = await screen.findByRole('alert');
    expect(alert).toHaveTextContent(`No se pudieron abrir las actividades${text}`);
    expect(alert).not.toHaveTextContent('http');
    expect(logged).toHaveBeenCalledWith('[activities] load failed:', failure instanceof Error ? failure.message : failure);
    fireEvent.click(screen.getByRole('button', { name: 'Volver al libro' }));
    expect(where()).toBe('/leer/pito?resume=last');
  });

  it('without a slug says so and fetches nothing', () => {
    open('/leer/actividades');
    expect(screen.getByRole('alert')).toHaveTextContent('Slug del libro no especificado.');
    expect(data.loadBook).not.toHaveBeenCalled();
  });

  it('drops a load that finishes after the screen went away', async () => {
    let finish: (b: BookContent) => void = () => {};
    data.loadBook.mockImplementation(() => new Promise<BookContent>((resolve) => (finish = resolve)));
    const error = vi.spyOn(console, 'error');
    const { unmount } = open('/leer/pito/actividades');
    screen.getByText('Cargando actividades…');
    unmount();
    finish(book(ABA));
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(error).not.toHaveBeenCalled();
  });
});
