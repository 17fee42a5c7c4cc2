import { act, fireEvent, render as plainRender, screen } from '@testing-library/react';
import type { ReactElement } from 'react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { FakeAudio, flush } from '../../shared/audio/fake-audio';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { ActivityReferenceButtonBlock } from './activity-reference-button-block';
import { BlockRenderer } from '../block-renderer';
import { ChildBlocksContext } from '../shared/child-blocks';
import { loadAllBlockTypes } from '../test-block-types';

// Block scripts load on first use; here they are all in before the first render
// (loading them all takes a while: it was the import time before).
beforeAll(loadAllBlockTypes, 120_000);

// On a page the dispatcher hands itself down; here the test does.
const render = (ui: ReactElement) =>
  plainRender(<ChildBlocksContext.Provider value={BlockRenderer}>{ui}</ChildBlocksContext.Provider>);

const BLOCK: ContentBlock = {
  type: 'activity-reference-button',
  label: 'Ver el cuento',
  icon: 'book',
  fasciculoSlug: 'lengua-espanola',
  targetSlug: 'el-cuento',
};
const DOCUMENT = { content: { title: 'El cuento del sapo', pages: [{ id: 1, title: 'p', content: [{ type: 'text', content: 'Había una vez' }] }] } };

type Answer = { json: () => Promise<unknown> };
let answers: Array<() => Promise<Answer>>;
const fetchMock = vi.fn((_path: string) => (answers.shift() ?? (() => Promise.reject(new Error('sin red'))))());
const jsonAnswer = (body: unknown) => () => Promise.resolve({ json: () => Promise.resolve(body) });
const notJson = () => Promise.resolve({ json: () => Promise.reject(new SyntaxError('<html>')) });

beforeEach(() => {
  installBlockAudio();
  answers = [];
  fetchMock.mockClear();
  vi.stubGlobal('fetch', fetchMock);
  document.body.style.overflow = 'auto';
});
afterEach(() => {
  vi.unstubAllGlobals();
  document.body.style.overflow = '';
});

const fab = () => screen.queryByRole('button', { name: 'Ver el cuento' });
const back = () => screen.getByRole('button', { name: 'Volver a la actividad' });
const openIt = async () => {
  fireEvent.click(fab()!);
  await act(flush);
};

describe('ActivityReferenceButtonBlock', () => {
  it('draws its button into the document body, not the block stack', () => {
    const { container } = render(<ActivityReferenceButtonBlock block={BLOCK} />);
    expect(container).toBeEmptyDOMElement();
    expect(fab()!.parentElement).toBe(document.body);
  });

  it('opens the first page of the referenced activity under its own title, and reopens it without a new request', async () => {
    answers.push(jsonAnswer(DOCUMENT));
    render(<ActivityReferenceButtonBlock block={BLOCK} />);
    fireEvent.click(fab()!);
    expect(fab()).toBeNull();
    expect(document.querySelector('[data-spinner]')).not.toBeNull();
    expect(screen.getByRole('heading', { name: 'Ver el cuento' })).toBeInTheDocument();
    await act(flush);
    expect(fetchMock).toHaveBeenCalledWith('/data/activities/lengua-espanola/el-cuento.json');
    expect(screen.getByText('Había una vez')).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'El cuento del sapo' })).toBeInTheDocument();
    expect(screen.getByText('Toca el botón rosa para volver al ejercicio')).toBeInTheDocument();

    fireEvent.click(back());
    expect(fab()).not.toBeNull();
    fireEvent.click(fab()!);
    expect(screen.getByText('Había una vez')).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'El cuento del sapo' })).toBeInTheDocument();
    expect(fetchMock).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['a failed request', () => Promise.reject(new Error('sin red'))],
    ['a body that is not JSON', notJson],
    ['a document without a first page', jsonAnswer({ title: 'Otro', pages: [] })],
  ])('%s fails with a retry, keeps the label as title, and a retry asks again', async (_name, answer) => {
    answers.push(answer, jsonAnswer(DOCUMENT));
    render(<ActivityReferenceButtonBlock block={BLOCK} />);
    await openIt();
    expect(screen.getByText('No se pudo cargar el contenido')).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'Ver el cuento' })).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Intentar de nuevo' }));
    await act(flush);
    expect(fetchMock).toHaveBeenCalledTimes(2);
    expect(screen.getByText('Había una vez')).toBeInTheDocument();
  });

  it('after a failure, closing and opening again makes a new request', async () => {
    answers.push(notJson, jsonAnswer(DOCUMENT));
    render(<ActivityReferenceButtonBlock block={BLOCK} />);
    await openIt();
    fireEvent.click(back());
    await openIt();
    expect(fetchMock).toHaveBeenCalledTimes(2);
    expect(screen.getByText('Había una vez')).toBeInTheDocument();
  });

  it('a load that ends after closing is shown at the next opening without a new request', async () => {
    answers.push(jsonAnswer(DOCUMENT));
    render(<ActivityReferenceButtonBlock block={BLOCK} />);
    fireEvent.click(fab()!);
    fireEvent.click(back());
    await act(flush);
    fireEvent.click(fab()!);
    expect(screen.getByText('Había una vez')).toBeInTheDocument();
    expect(fetchMock).toHaveBeenCalledTimes(1);
  });

  it('an empty first page shows the header and an empty body, without a failure', async () => {
    answers.push(jsonAnswer({ pages: [{ id: 1, title: 'p', content: [] }] }));
    render(<ActivityReferenceButtonBlock block={BLOCK} />);
    await openIt();
    expect(screen.getByRole('dialog')).toBeInTheDocument();
    expect(screen.queryByText('No se pudo cargar el contenido')).toBeNull();
    expect(screen.getByRole('heading', { name: 'Ver el cuento' })).toBeInTheDocument();
  });

  it('a slug that would leave its folder fails without a request', async () => {
    render(<ActivityReferenceButtonBlock block={{ ...BLOCK, targetSlug: '../../secreto' }} />);
    await openIt();
    expect(fetchMock).not.toHaveBeenCalled();
    expect(screen.getByText('No se pudo cargar el contenido')).toBeInTheDocument();
  });

  it('Escape closes only while open; opening and closing stop the current clip', async () => {
    answers.push(jsonAnswer(DOCUMENT));
    render(<ActivityReferenceButtonBlock block={BLOCK} />);
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(fab()).not.toBeNull();
    playAudio('/narracion.mp3');
    await act(flush);
    await openIt();
    expect(FakeAudio.created[0].paused).toBe(true);
    playAudio('/otro.mp3');
    await act(flush);
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(FakeAudio.created[1].paused).toBe(true);
  });

  it('locks body scrolling while open and restores the earlier value on close and on unmount', async () => {
    answers.push(jsonAnswer(DOCUMENT));
    const { unmount } = render(<ActivityReferenceButtonBlock block={BLOCK} />);
    await openIt();
    expect(document.body.style.overflow).toBe('hidden');
    fireEvent.click(back());
    expect(document.body.style.overflow).toBe('auto');
    fireEvent.click(fab()!);
    expect(document.body.style.overflow).toBe('hidden');
    unmount();
    expect(document.body.style.overflow).toBe('auto');
  });

  it('without a label the button has no name and the title is empty', async () => {
    answers.push(notJson);
    render(<ActivityReferenceButtonBlock block={{ ...BLOCK, label: undefined, icon: undefined }} />);
    const button = document.querySelector('[data-floating-button]')!;
    expect(button).not.toHaveAttribute('aria-label');
    fireEvent.click(button);
    await act(flush);
    expect(screen.getByRole('heading', { level: 2 })).toHaveTextContent('');
  });
});
