import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/math-frame/logic';
import { EstimationBlock } from './estimation-block';
import { installBlockAudio } from '../shared/test-audio';
import { expectLocked, expectUnlocked } from '../shared/test-locked';

beforeEach(() => {
  installBlockAudio();
});
afterEach(() => vi.unstubAllGlobals());

const BLOCK: ContentBlock = {
  type: 'estimation',
  caption: '¿Cuántas canicas hay?',
  imageSrc: '/canicas.png',
  imageAlt: 'Un frasco de canicas',
  realCount: 47,
};

const clips = () => FakeAudio.created.map((a) => a.src);
const field = (name: string) => screen.getByRole('textbox', { name }) as HTMLInputElement;
const type = (name: string, value: string) => fireEvent.change(field(name), { target: { value } });
const check = () => fireEvent.click(screen.getByRole('button', { name: 'Verificar' }));
const fill = (count: string, lower: string, upper: string, nearer: string) => {
  type('Conteo real', count);
  type('Valor menor del rango', lower);
  type('Valor mayor del rango', upper);
  type('Más cerca de', nearer);
};
const FIELDS = ['Mi estimación', 'Conteo real', 'Valor menor del rango', 'Valor mayor del rango', 'Más cerca de'];

describe('EstimationBlock', () => {
  it('shows the caption, the picture and five empty numeric fields; "Verificar" starts locked (aria-disabled, still focusable)', () => {
    render(<EstimationBlock block={BLOCK} />);
    expect(screen.getByText('¿Cuántas canicas hay?')).toHaveClass('font-semibold');
    expect(screen.getByRole('img', { name: 'Un frasco de canicas' })).toHaveAttribute('src', '/canicas.png');
    for (const name of FIELDS) {
      expect(field(name)).toHaveValue('');
      expect(field(name)).toHaveAttribute('inputmode', 'numeric');
    }
    // The range's fields stand in its line of text.
    expect(field('Valor menor del rango').parentElement).toHaveTextContent('está entre , más cerca de');
    expectLocked(screen.getByRole('button', { name: 'Verificar' }));
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('without caption or picture draws neither', () => {
    const { container } = render(<EstimationBlock block={{ type: 'estimation', realCount: 5 }} />);
    expect(container.querySelector('img')).toBeNull();
    expect(container.querySelector('p')).toBeNull();
  });

  it('"Verificar" waits for the four judged fields, not for the estimate', () => {
    render(<EstimationBlock block={BLOCK} />);
    const button = screen.getByRole('button', { name: 'Verificar' });
    fill('47', '40', '50', ' ');
    expectLocked(button);
    type('Más cerca de', '50');
    expectUnlocked(button);
    type('Valor menor del rango', '');
    expectLocked(button);
  });

  it('a wrong check plays try again, keeps every text and can be repeated', () => {
    render(<EstimationBlock block={BLOCK} />);
    type('Mi estimación', '30');
    fill('47', '40', '50', '40');
    check();
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN]);
    expect(FIELDS.map((name) => field(name).value)).toEqual(['30', '47', '40', '50', '40']);
    expect(screen.queryByRole('status')).toBeNull();
    for (const name of FIELDS) expect(field(name)).not.toHaveClass('bg-error-light');
    check();
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN]);
  });

  it('a right check solves: well done, fields locked with their text, button gone, default success line', () => {
    render(<EstimationBlock block={BLOCK} />);
    fill('47', '50', '40', '50');
    check();
    expect(clips()).toEqual([FEEDBACK_WELL_DONE]);
    for (const name of FIELDS) expect(field(name)).toBeDisabled();
    expect(field('Valor menor del rango')).toHaveValue('50');
    expect(screen.queryByRole('button', { name: 'Verificar' })).toBeNull();
    expect(screen.getByRole('status')).toHaveTextContent('¡Excelente! Estimaste y verificaste correctamente.');
  });

  it('the record\'s success message and clip: the clip starts just after well done, once', () => {
    render(<EstimationBlock block={{ ...BLOCK, successMessage: '¡Lo lograste!', successMessageAudioSrc: '/bravo.mp3' }} />);
    fill('47', '40', '50', '50');
    check();
    expect(clips()).toEqual([FEEDBACK_WELL_DONE, '/bravo.mp3']);
    expect(FakeAudio.created[0].paused).toBe(true);
    expect(screen.getByRole('status')).toHaveTextContent('¡Lo lograste!');
    type('Mi estimación', '1');
    expect(clips()).toHaveLength(2);
  });
});
