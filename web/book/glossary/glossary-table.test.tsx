import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { GlossaryTerm } from '../../data/document-types';
import { GlossaryTable } from './glossary-table';

// The webview's audio element as the table sees it: play() settles as the test
// says (an element without a source is refused, as the webview does), pause()
// and currentTime are plain state.
const media = {
  answers: [] as Array<'play' | 'refuse' | 'pending'>,
  /** Settles the start that answered 'pending'. */
  settle: () => {},
  plays: [] as string[],
  paused: new Map<HTMLMediaElement, boolean>(),
};

function installFakeMedia() {
  media.answers = [];
  media.plays = [];
  media.paused = new Map();
  vi.spyOn(HTMLMediaElement.prototype, 'play').mockImplementation(function (this: HTMLMediaElement) {
    media.plays.push(this.dataset.termId ?? '');
    const answer = media.answers.shift() ?? 'play';
    if (answer === 'pending') return new Promise<void>((resolve) => (media.settle = resolve));
    const refused = answer === 'refuse' || !this.querySelector('source');
    if (refused) return Promise.reject(new DOMException('Audio desactivado', 'NotAllowedError'));
    media.paused.set(this, false);
    return Promise.resolve();
  });
  vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(function (this: HTMLMediaElement) {
    media.paused.set(this, true);
  });
}

const audioOf = (id: string | number) =>
  document.querySelector<HTMLAudioElement>(`audio[data-term-id="${id}"]`) as HTMLAudioElement;

function report(id: string | number, seconds: number) {
  const element = audioOf(id);
  element.currentTime = seconds;
  fireEvent.timeUpdate(element);
}

const term = (id: number, word: string, patch: Partial<GlossaryTerm> = {}): GlossaryTerm => ({
  id,
  word,
  definition: '',
  pictogram: '',
  audioUrl: `http://m/${word}.mp3`,
  videoUrl: `http://m/${word}.webm`,
  wordTimestamps: [],
  ...patch,
});

const YUCA = term(1, 'yuca', {
  definition: 'raíz muy rica',
  pictogram: 'asset://localhost/yuca.webp',
  wordTimestamps: [
    { start: 0, end: 0.6 },
    { start: 0.7, end: 1.0 },
    { start: 1.1, end: 1.5 },
    { start: 1.6, end: 2.0 },
  ],
});
const CONUCO = term(2, 'conuco', { definition: 'un  huerto' });
const GLOSSARY = { title: 'Glosario', terms: [YUCA, CONUCO] };

const highlighted = () => Array.from(document.querySelectorAll('[data-highlighted]')).map((e) => e.textContent);
const press = async (name: string) => {
  await act(async () => void fireEvent.click(screen.getByRole('button', { name })));
};

beforeEach(installFakeMedia);
afterEach(() => {
  // Unmounting pauses the elements: it must still meet the fake.
  cleanup();
  vi.restoreAllMocks();
});

describe('GlossaryTable', () => {
  it('lists the terms under the header row with numbers, pieces and pictograms', () => {
    render(<GlossaryTable glossary={GLOSSARY} textSize={26} />);
    const table = screen.getByRole('table', { name: 'Glosario' });
    const headers = within(table).getAllByRole('columnheader').map((h) => h.textContent);
    expect(headers).toEqual(['#', 'Palabra', 'Definición', 'Pictograma', 'Audio', 'Lengua de Señas']);
    const rows = within(table).getAllByRole('row').slice(1);
    expect(rows.map((r) => within(r).getAllByRole('cell')[0].textContent)).toEqual(['1.', '2.']);
    expect(screen.getByRole('img', { name: 'yuca' })).toHaveAttribute('src', 'asset://localhost/yuca.webp');
    expect(within(rows[1]).getByText('📖')).toBeInTheDocument();
    // A double space leaves an empty piece of its own.
    expect(within(rows[1]).getAllByRole('cell')[2].querySelectorAll('span')).toHaveLength(3);
    expect(screen.getByText('Haz clic en los íconos para escuchar el audio o ver la lengua de señas')).toBeInTheDocument();
    expect(audioOf(1)).toHaveAttribute('preload', 'none');
    expect(audioOf(1).querySelector('source')).toHaveAttribute('type', 'audio/mpeg');
  });

  it('sizes its texts from the text size', () => {
    render(<GlossaryTable glossary={GLOSSARY} textSize={26} />);
    expect(screen.getByRole('heading', { name: 'Glosario' })).toHaveStyle({ fontSize: '32px' });
    expect(screen.getByText('1.')).toHaveStyle({ fontSize: '24px' });
    expect(screen.getByText('yuca').parentElement).toHaveStyle({ fontSize: '24px' });
    expect(screen.getByText('raíz').parentElement).toHaveStyle({ fontSize: '20px' });
    expect(screen.getByText(/Haz clic/)).toHaveStyle({ fontSize: '16px' });
  });

  it.each([
    [26, '16px'],
    [40, '30px'],
  ])('at text size %s its column headings, in the table\'s letters, are %s', (textSize, fontSize) => {
    render(<GlossaryTable glossary={GLOSSARY} textSize={textSize} />);
    const table = screen.getByRole('table');
    expect(table).toHaveStyle({ fontSize });
    for (const heading of screen.getAllByRole('columnheader')) expect(heading.style.fontSize).toBe('');
  });

  it('lights the word, then each definition piece, as the recording reports its place', async () => {
    render(<GlossaryTable glossary={GLOSSARY} />);
    await press('Reproducir: yuca');
    expect(media.plays).toEqual(['1']);
    expect(screen.getByRole('button', { name: 'Pausa' })).toBeInTheDocument();
    for (const [time, lit] of [
      [0, []],
      [0.3, ['yuca']],
      [0.65, []],
      [0.8, ['raíz']],
      [1.2, ['muy']],
      [1.8, ['rica']],
      [2.5, []],
    ] as const) {
      act(() => report(1, time));
      expect(highlighted(), String(time)).toEqual(lit);
    }
    act(() => report(1, 0.3));
    act(() => void fireEvent.ended(audioOf(1)));
    expect(highlighted()).toEqual([]);
    expect(screen.getByRole('button', { name: 'Reproducir: yuca' })).toBeInTheDocument();
  });

  it('lights nothing for a term that is not playing', async () => {
    render(<GlossaryTable glossary={GLOSSARY} />);
    act(() => report(1, 0.3));
    expect(highlighted()).toEqual([]);
  });

  it('maps the timestamps across the empty piece of a double space', async () => {
    const stamps = [0, 1, 2, 3].map((s) => ({ start: s + 0.1, end: s + 0.9 }));
    render(<GlossaryTable glossary={{ title: 'Glosario', terms: [{ ...CONUCO, wordTimestamps: stamps }] }} />);
    await press('Reproducir: conuco');
    act(() => report(2, 1.5));
    expect(highlighted()).toEqual(['un']);
    act(() => report(2, 2.5));
    expect(highlighted()).toEqual(['']);
    act(() => report(2, 3.5));
    expect(highlighted()).toEqual(['huerto']);
  });

  it('plays a term without timestamps with no highlight', async () => {
    render(<GlossaryTable glossary={GLOSSARY} />);
    await press('Reproducir: conuco');
    act(() => report(2, 0.5));
    expect(screen.getByRole('button', { name: 'Pausa' })).toBeInTheDocument();
    expect(highlighted()).toEqual([]);
  });

  it('stops and rewinds at a second press, and plays from the start at a third', async () => {
    render(<GlossaryTable glossary={GLOSSARY} />);
    await press('Reproducir: yuca');
    act(() => report(1, 1.2));
    await press('Pausa');
    expect(media.paused.get(audioOf(1))).toBe(true);
    expect(audioOf(1).currentTime).toBe(0);
    expect(highlighted()).toEqual([]);
    expect(media.plays).toEqual(['1']);
    await press('Reproducir: yuca');
    expect(media.plays).toEqual(['1', '1']);
    expect(audioOf(1).currentTime).toBe(0);
  });

  it('a second term stops the first and plays from its start', async () => {
    render(<GlossaryTable glossary={GLOSSARY} />);
    await press('Reproducir: yuca');
    act(() => report(1, 1.2));
    audioOf(2).currentTime = 4;
    await press('Reproducir: conuco');
    expect(media.paused.get(audioOf(1))).toBe(true);
    expect(audioOf(1).currentTime).toBe(0);
    expect(audioOf(2).currentTime).toBe(0);
    expect(media.plays).toEqual(['1', '2']);
    expect(screen.getByRole('button', { name: 'Reproducir: yuca' })).toBeInTheDocument();
    expect(screen.getAllByRole('button', { name: 'Pausa' })).toHaveLength(1);
  });

  it('a refused start or a term without recording leaves nothing playing', async () => {
    render(<GlossaryTable glossary={{ title: 'Glosario', terms: [YUCA, term(3, 'casabe', { audioUrl: '' })] }} />);
    expect(audioOf(3).querySelector('source')).toBeNull();
    await press('Reproducir: casabe');
    expect(screen.getByRole('button', { name: 'Reproducir: casabe' })).toBeInTheDocument();
    media.answers = ['refuse'];
    await press('Reproducir: yuca');
    expect(screen.queryByRole('button', { name: 'Pausa' })).toBeNull();
  });

  it('a start that settles after a later press does not mark its term as playing', async () => {
    render(<GlossaryTable glossary={GLOSSARY} />);
    media.answers = ['pending'];
    await press('Reproducir: yuca');
    const settleFirst = media.settle;
    await press('Reproducir: conuco');
    await act(async () => settleFirst());
    expect(screen.getByRole('button', { name: 'Reproducir: yuca' })).toBeInTheDocument();
    expect(screen.getAllByRole('button', { name: 'Pausa' })).toHaveLength(1);
  });

  it('opens one sign-language video at a time under its row, apart from the audio', async () => {
    render(<GlossaryTable glossary={GLOSSARY} />);
    await press('Reproducir: yuca');
    fireEvent.click(screen.getByRole('button', { name: 'Mostrar LSE: yuca' }));
    const video = () => document.querySelector('video') as HTMLVideoElement;
    expect(video().querySelector('source')).toHaveAttribute('src', 'http://m/yuca.webm');
    expect(video().querySelector('source')).toHaveAttribute('type', 'video/webm');
    expect(video()).toHaveAttribute('poster', expect.stringMatching(/^data:image\/gif;base64,/));
    expect(video().muted).toBe(true);
    expect(video()).toHaveTextContent('Tu navegador no soporta videos.');
    expect(screen.getByRole('button', { name: 'Pausa' })).toBeInTheDocument();

    const first = video();
    fireEvent.click(screen.getByRole('button', { name: 'Mostrar LSE: conuco' }));
    expect(document.querySelectorAll('video')).toHaveLength(1);
    expect(video()).not.toBe(first);
    expect(video().querySelector('source')).toHaveAttribute('src', 'http://m/conuco.webm');
    // The panel sits right under the row of its term.
    const rows = screen.getAllByRole('row');
    expect(rows[3]).toContainElement(video());

    fireEvent.click(screen.getByRole('button', { name: 'Mostrar LSE: conuco' }));
    expect(document.querySelector('video')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Mostrar LSE: yuca' }));
    fireEvent.click(screen.getByRole('button', { name: 'Cerrar video' }));
    expect(document.querySelector('video')).toBeNull();
    expect(screen.getByRole('button', { name: 'Pausa' })).toBeInTheDocument();
  });

  it.each([
    [1, 3, true, [0, 2]],
    [1, 2, false, [0]],
  ])('arrows at place %s of %s (next enabled: %s)', (current, total, nextEnabled, calls) => {
    const onChangePage = vi.fn();
    render(<GlossaryTable glossary={GLOSSARY} currentPage={current} totalPages={total} onChangePage={onChangePage} />);
    const next = screen.getByRole('button', { name: 'Siguiente' });
    if (nextEnabled) expect(next).not.toHaveAttribute('aria-disabled');
    else expect(next).toHaveAttribute('aria-disabled', 'true');
    fireEvent.click(screen.getByRole('button', { name: 'Anterior' }));
    fireEvent.click(next);
    expect(onChangePage.mock.calls.map(([index]) => index)).toEqual(calls);
  });

  it('disables both arrows without a handler', () => {
    render(<GlossaryTable glossary={GLOSSARY} currentPage={1} totalPages={3} />);
    expect(screen.getByRole('button', { name: 'Anterior' })).toHaveAttribute('aria-disabled', 'true');
    expect(screen.getByRole('button', { name: 'Siguiente' })).toHaveAttribute('aria-disabled', 'true');
  });

  it('shows an empty glossary as its title, header row and help line', () => {
    render(<GlossaryTable glossary={{ title: 'Glosario', terms: [] }} />);
    expect(screen.getAllByRole('row')).toHaveLength(1);
    expect(screen.getByText(/Haz clic/)).toBeInTheDocument();
  });

  it('pauses its recordings when it leaves', async () => {
    const { unmount } = render(<GlossaryTable glossary={GLOSSARY} />);
    await press('Reproducir: yuca');
    const element = audioOf(1);
    unmount();
    expect(media.paused.get(element)).toBe(true);
  });
});
