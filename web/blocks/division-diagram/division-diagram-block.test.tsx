import { fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/math-frame/logic';
import { DivisionDiagramBlock } from './division-diagram-block';
import { diagramTemplate } from './logic';
import { installBlockAudio } from '../shared/test-audio';
import { expectLocked } from '../shared/test-locked';

beforeEach(() => {
  installBlockAudio();
});
afterEach(() => vi.unstubAllGlobals());

const BLOCK: ContentBlock = {
  type: 'division-diagram',
  caption: 'Reparte las manzanas',
  total: 17,
  groups: 5,
  itemEmoji: '🍎',
  askPerGroup: true,
  askRemainder: true,
};

const PER_GROUP = '¿Cuántos hay en cada grupo?';
const REMAINDER = '¿Cuántos sobran?';
const clips = () => FakeAudio.created.map((a) => a.src);
const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const type = (label: string, value: string) => fireEvent.change(field(label), { target: { value } });
const items = (card: HTMLElement) => within(card).queryAllByTestId('item').map((i) => i.textContent);

describe('DivisionDiagramBlock', () => {
  it('17 in 5 groups: five cards of three in four columns, then "Sobran" with two', () => {
    const { container } = render(<DivisionDiagramBlock block={BLOCK} />);
    expect(screen.getByText('Reparte las manzanas')).toHaveClass('text-base', 'font-semibold');
    const groups = screen.getAllByTestId('group');
    expect(groups.map((g) => within(g).getByText(/Grupo/).textContent)).toEqual(['Grupo 1', 'Grupo 2', 'Grupo 3', 'Grupo 4', 'Grupo 5']);
    for (const g of groups) expect(items(g)).toEqual(['🍎', '🍎', '🍎']);
    const leftOver = screen.getByTestId('left-over');
    expect(within(leftOver).getByText('Sobran')).toHaveClass('text-blk-amber-700');
    expect(items(leftOver)).toHaveLength(2);
    expect((container.querySelector('.grid') as HTMLElement).style.gridTemplateColumns).toBe(diagramTemplate(5));
    expect(field(PER_GROUP)).toHaveAttribute('inputmode', 'numeric');
    expect(field(REMAINDER)).toHaveValue('');
  });

  it.each([
    [{ total: 12, groups: 4 }, 4, 3, 0],
    [{ total: 3, groups: 5 }, 5, 0, 3],
  ])('%j: %s groups of %s, %s left over', (fields, groups, each, left) => {
    render(<DivisionDiagramBlock block={{ type: 'division-diagram', ...fields }} />);
    const cards = screen.getAllByTestId('group');
    expect(cards).toHaveLength(groups);
    expect(items(cards[0])).toHaveLength(each);
    expect(screen.getAllByTestId('item').every((i) => i.textContent === '⭐')).toBe(true);
    if (left === 0) expect(screen.queryByTestId('left-over')).toBeNull();
    else expect(items(screen.getByTestId('left-over'))).toHaveLength(left);
  });

  it('a remainder of 0 is asked for and answered with 0', () => {
    render(<DivisionDiagramBlock block={{ type: 'division-diagram', total: 12, groups: 4, askRemainder: true }} />);
    expect(screen.queryByLabelText(PER_GROUP)).toBeNull();
    type(REMAINDER, '0');
    expectLocked(field(REMAINDER));
    expect(screen.getByRole('status')).toHaveTextContent('¡Excelente! Repartiste correctamente.');
  });

  it('judges at every change: wrong is red and open, blank is neutral and silent, right locks', () => {
    render(<DivisionDiagramBlock block={BLOCK} />);
    type(PER_GROUP, '4');
    expect(field(PER_GROUP)).toHaveClass('bg-error-light');
    expect(field(PER_GROUP)).toHaveAttribute('aria-invalid', 'true');
    type(PER_GROUP, ' ');
    expect(field(PER_GROUP)).toHaveClass('border-gray-300', 'bg-white');
    type(REMAINDER, '2');
    expectLocked(field(REMAINDER));
    expect(field(REMAINDER)).toHaveClass('bg-primary-50');
    type(PER_GROUP, '3,0');
    expect(field(PER_GROUP)).toBeEnabled();
    expect(screen.queryByRole('status')).toBeNull();
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE, FEEDBACK_TRY_AGAIN]);
  });

  it('solved when every asked field is right: 3.0 counts as 3; the record\'s clip just after well done', () => {
    render(<DivisionDiagramBlock block={{ ...BLOCK, successMessage: '¡Bien repartido!', successMessageAudioSrc: '/bravo.mp3' }} />);
    type(REMAINDER, '2');
    type(PER_GROUP, '3.0');
    expect(screen.getByRole('status')).toHaveTextContent('¡Bien repartido!');
    expect(clips()).toEqual([FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, '/bravo.mp3']);
  });

  it('with no question it is a static picture: no fields, no success line, no clip', () => {
    render(<DivisionDiagramBlock block={{ type: 'division-diagram', total: 6, groups: 3, successMessageAudioSrc: '/bravo.mp3' }} />);
    expect(screen.queryByRole('textbox')).toBeNull();
    expect(screen.queryByRole('status')).toBeNull();
    expect(clips()).toEqual([]);
  });

  it('a record without a usable share shows its caption only', () => {
    const { container } = render(<DivisionDiagramBlock block={{ type: 'division-diagram', caption: 'Reparte', total: 6, groups: 0, askPerGroup: true }} />);
    expect(container.textContent).toBe('Reparte');
    expect(screen.queryByRole('textbox')).toBeNull();
  });
});
