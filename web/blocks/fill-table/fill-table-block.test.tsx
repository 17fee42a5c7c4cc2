import { fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { FillTableBlock } from './fill-table-block';
import { installBlockAudio } from '../shared/test-audio';
import { expectLocked } from '../shared/test-locked';
import { StatusRegion } from '../../shared/widgets/status-region';

const spoken = vi.hoisted(() => [] as string[]);
vi.mock('../../shared/announce/announce', () => ({ announce: (text: string) => spoken.push(text.trim()) }));

beforeEach(() => {
  installBlockAudio();
  spoken.length = 0;
});

const TABLE: ContentBlock = {
  type: 'fill-table',
  headers: ['Singular', 'Plural'],
  headerAudio: ['/a/singular.mp3'],
  rows: [
    { left: 'árbol', right: null, expectedRight: 'árboles', leftAudioSrc: '/a/arbol.mp3' },
    { cells: [null, 'peces'], expected: ['pez'] },
    { cells: [null, null, 'extra'] },
  ],
};

const played = () => FakeAudio.created.map((a) => a.src);
const field = (name: string) => screen.getByRole('textbox', { name }) as HTMLTextAreaElement;
const write = (name: string, value: string) => fireEvent.change(field(name), { target: { value } });
const leave = (name: string) => fireEvent.blur(field(name));
const region = () => document.querySelector('[data-status-region]');
const plural = 'Fila 1, columna Plural';
const singular = 'Fila 2, columna Singular';
const showInRegion = () =>
  render(
    <StatusRegion>
      <FillTableBlock block={TABLE} />
    </StatusRegion>,
  );
const shownWords = () => Array.from(document.querySelectorAll('[data-verdict="wrong"]'), (w) => w.textContent);

describe('FillTableBlock', () => {
  it('checks a cell when it is left: wrong until changed, right locks', () => {
    render(<FillTableBlock block={TABLE} />);
    write('Fila 1, columna Plural', 'arboles');
    fireEvent.blur(field('Fila 1, columna Plural'));
    expect(field('Fila 1, columna Plural').dataset.result).toBe('wrong');
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN]);
    fireEvent.blur(field('Fila 1, columna Plural'));
    expect(played()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN]);

    write('Fila 1, columna Plural', ' Árboles ');
    expect(field('Fila 1, columna Plural').dataset.result).toBe('idle');
    fireEvent.blur(field('Fila 1, columna Plural'));
    expectLocked(field('Fila 1, columna Plural'));
    expect(field('Fila 1, columna Plural').value).toBe(' Árboles ');
    expect(played().at(-1)).toBe(FEEDBACK_WELL_DONE);
    // Leaving the right cell again says nothing more.
    const heard = played().length;
    fireEvent.focus(field('Fila 1, columna Plural'));
    fireEvent.blur(field('Fila 1, columna Plural'));
    expect(played()).toHaveLength(heard);
  });

  it('a wrong cell is told in words beside it and said, each time, and is invalid until changed; a right one is said', () => {
    showInRegion();
    write(plural, 'florx');
    leave(plural);
    expect(shownWords()).toEqual(['¡Intenta de nuevo!']);
    expect(field(plural)).toHaveAttribute('aria-invalid', 'true');
    expect(field(plural)).toHaveAccessibleDescription('¡Intenta de nuevo!');
    // Said after the name of the cell the focus went on to, it names its own cell.
    expect(region()).toHaveTextContent('Fila 1, columna Plural: ¡Intenta de nuevo!');
    // A second wrong cell shows the same words, and the first left again unchanged: each is said anew.
    write(singular, 'peces');
    leave(singular);
    leave(plural);
    expect(shownWords()).toEqual(['¡Intenta de nuevo!', '¡Intenta de nuevo!']);
    expect(spoken).toEqual([`${plural}: ¡Intenta de nuevo!`, `${singular}: ¡Intenta de nuevo!`, `${plural}: ¡Intenta de nuevo!`]);

    write(plural, 'árboles');
    expect(field(plural)).not.toHaveAttribute('aria-invalid');
    expect(field(plural)).not.toHaveAttribute('aria-describedby');
    expect(shownWords()).toHaveLength(1);
    leave(plural);
    expect(spoken.at(-1)).toBe(`${plural}: ¡Muy bien!`);
    expect(region()).toHaveTextContent(`${plural}: ¡Muy bien!`);
    expect(field(plural).dataset.result).toBe('right');
    expect(field(plural)).not.toHaveAttribute('aria-invalid');
    expect(document.querySelector('[data-mark="right"]')).not.toBeNull();
    expect(shownWords()).toHaveLength(1);
  });

  it('the region holds the last verdict only while its cell shows the mark', () => {
    showInRegion();
    write(plural, 'florx');
    leave(plural);
    write(singular, 'peces');
    leave(singular);
    // Another cell's mark going leaves the last verdict, still shown beside its cell.
    write(plural, 'flor');
    expect(region()!.textContent!.trim()).toBe(`${singular}: ¡Intenta de nuevo!`);
    // The last verdict's own mark going takes its words out of the region too.
    write(singular, 'pez');
    expect(shownWords()).toEqual([]);
    expect(region()!.textContent!.trim()).toBe('');
    // A new wrong verdict is said and held again.
    write(singular, 'peces');
    leave(singular);
    expect(region()!.textContent!.trim()).toBe(`${singular}: ¡Intenta de nuevo!`);
    expect(spoken).toEqual([`${plural}: ¡Intenta de nuevo!`, `${singular}: ¡Intenta de nuevo!`, `${singular}: ¡Intenta de nuevo!`]);
  });

  it('an empty field or a free field plays nothing and stays unmarked', () => {
    render(<FillTableBlock block={TABLE} />);
    fireEvent.blur(field('Fila 2, columna Singular'));
    write('Fila 3, columna Singular', 'lo que sea');
    fireEvent.blur(field('Fila 3, columna Singular'));
    expect(played()).toEqual([]);
    expect(spoken).toEqual([]);
    expect(field('Fila 3, columna Singular').dataset.result).toBe('idle');
    expect(field('Fila 3, columna Singular')).not.toHaveAttribute('aria-invalid');
    expect(screen.getByText('extra')).toBeTruthy();
  });

  it('listen buttons play their clips anew on every press', () => {
    render(<FillTableBlock block={TABLE} />);
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar Singular' }));
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar árbol' }));
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar árbol' }));
    expect(played()).toEqual(['/a/singular.mp3', '/a/arbol.mp3', '/a/arbol.mp3']);
    expect(screen.queryByRole('button', { name: 'Escuchar Plural' })).toBeNull();
  });

  it('puts the column lines by column, also in rows that wrap or stop short', () => {
    const { container } = render(
      <FillTableBlock block={{ type: 'fill-table', headers: ['A', 'B', 'C'], rows: [{ cells: ['1', '2', '3', '4'] }, { cells: ['5'] }] }} />,
    );
    // Per line of the grid: which of its three places draws a line on its right.
    const lines = (row: Element) => Array.from(row.children).map((cell) => cell.classList.contains('border-r'));
    const [header, wrapped, short] = Array.from(container.firstElementChild!.children);
    expect(lines(header)).toEqual([true, true, false]);
    expect(lines(wrapped)).toEqual([true, true, false, true, true, false]);
    expect(lines(short)).toEqual([true, true, false]);
    expect(short.querySelectorAll('[data-filler]')).toHaveLength(2);
  });

  it('draws nothing without headers', () => {
    const { container } = render(<FillTableBlock block={{ type: 'fill-table', rows: [] }} />);
    expect(container.innerHTML).toBe('');
  });
});
