import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../../shared/widgets/audio-paths';
import { DEFAULT_TABLE_SUCCESS } from './logic';
import { MultiplicationTableBlock } from './multiplication-table-block';
import { installBlockAudio } from '../shared/test-audio';
import { expectLocked } from '../shared/test-locked';

beforeEach(() => {
  installBlockAudio();
});
afterEach(() => vi.unstubAllGlobals());

const clips = () => FakeAudio.created.map((a) => a.src);
const product = (row: number, col: number) => screen.getAllByRole('textbox', { name: `Producto ${row}×${col}` }) as HTMLInputElement[];
const type = (input: HTMLInputElement, value: string) => fireEvent.change(input, { target: { value } });
const success = () => screen.queryByRole('status');
const rowTexts = () => screen.getAllByRole('row').map((r) => Array.from(r.children, (c) => c.textContent));

const TABLE: ContentBlock = { type: 'multiplication-table', rows: [2, 3], cols: [4, 5], blanks: [[3, 5]], highlightCells: [[2, 5]] };

describe('MultiplicationTableBlock', () => {
  it('prints the products around the blank, headers first', () => {
    render(<MultiplicationTableBlock block={TABLE} />);
    expect(rowTexts()).toEqual([
      ['×', '4', '5'],
      ['2', '8', '10'],
      ['3', '12', ''],
    ]);
    expect(screen.getByRole('columnheader', { name: '4' })).toHaveClass('bg-blk-surface-raised', 'font-bold');
    expect(screen.getByRole('cell', { name: '10' })).toHaveClass('bg-blk-yellow-100');
    expect(screen.getByRole('cell', { name: '8' })).toHaveClass('bg-white');
    expect(product(3, 5)).toHaveLength(1);
  });

  it('judges each keystroke: 1 is wrong, 15 right and locked, colours only', () => {
    render(<MultiplicationTableBlock block={{ ...TABLE, successMessageAudioSrc: '/bravo.mp3' }} />);
    const [field] = product(3, 5);
    type(field, '1');
    expect(field).toHaveClass('border-0', 'bg-blk-wrong-soft', 'text-blk-wrong-strong');
    type(field, '15');
    expectLocked(field);
    expect(field).toHaveClass('border-0', 'bg-blk-indigo-50', 'text-blk-primary-700');
    expect(success()).toHaveTextContent(DEFAULT_TABLE_SUCCESS);
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE, '/bravo.mp3']);
  });

  it('a factor listed twice shares its answers with its twin', () => {
    render(<MultiplicationTableBlock block={{ type: 'multiplication-table', rows: [3, 3], cols: [5], blanks: [[3, 5]] }} />);
    const [first, second] = product(3, 5);
    type(first, '15');
    expect(second).toHaveValue('15');
    expectLocked(second);
    expect(success()).toBeInTheDocument();
  });

  it('a blank whose factors are not listed never completes; no blanks complete at once', () => {
    const { unmount } = render(<MultiplicationTableBlock block={{ ...TABLE, blanks: [[3, 5], [9, 9]] }} />);
    type(product(3, 5)[0], '15');
    expect(success()).toBeNull();
    unmount();
    render(<MultiplicationTableBlock block={{ ...TABLE, blanks: [], successMessageAudioSrc: '/bravo.mp3' }} />);
    expect(success()).toBeInTheDocument();
    expect(clips()).toEqual([FEEDBACK_WELL_DONE, '/bravo.mp3']);
  });

  it('a broken record shows only its caption', () => {
    const { container } = render(<MultiplicationTableBlock block={{ type: 'multiplication-table', caption: 'Tabla', rows: [2] }} />);
    expect(container).toHaveTextContent(/^Tabla$/);
  });
});
