import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { counterDigits, DigitCounter } from './digit-counter';
import { HardcoverBook } from './hardcover-book';
import { LibraryCard, percentOf } from './library-card';
import { LibrarySection } from './library-section';
import { StreakMedal } from './streak-medal';

describe('DigitCounter', () => {
  it.each([
    [7, 3, ['0', '0', '7'], '7'],
    [1234, 3, ['1', '2', '3', '4'], '1234'],
    [-5, 3, ['0', '0', '0'], '-5'],
    [42, 5, ['0', '0', '0', '4', '2'], '42'],
  ])('value %d over %d digits', (value, digits, tiles, label) => {
    expect(counterDigits(value, digits)).toEqual(tiles);
    const { container } = render(<DigitCounter value={value} digits={digits} />);
    const counter = screen.getByLabelText(label);
    expect([...container.querySelectorAll('.ds-digit')].map((t) => t.textContent)).toEqual(tiles);
    expect(counter.querySelectorAll('[aria-hidden="true"]')).toHaveLength(tiles.length);
  });
});

describe('percentOf', () => {
  it.each([
    [0, 0, 0],
    [1, 3, 33],
    [2, 3, 67],
    [4, 4, 100],
    [5, 0, 0],
  ])('%d of %d is %d percent', (done, total, expected) => expect(percentOf({ done, total })).toBe(expected));
});

describe('StreakMedal', () => {
  it('shows 0 on the disc and is decoration', () => {
    const { container } = render(<StreakMedal days={0} />);
    const medal = container.firstElementChild as HTMLElement;
    expect(medal).toHaveClass('ds-keep', 'ds-medal');
    expect(medal).toHaveAttribute('aria-hidden', 'true');
    expect(container.querySelector('.ds-medal-disc')).toHaveTextContent(/^0$/);
  });
});

describe('HardcoverBook', () => {
  it('draws pages, the inner page with its note and the lid with the cover', () => {
    const { container } = render(
      <HardcoverBook aspect={0.5} color="#123456" note={{ top: 'Llevas', main: '2 de 4' }} cover={<img alt="" />} className="ds-hb-fit" />,
    );
    const root = container.firstElementChild as HTMLElement;
    expect(root).toHaveClass('ds-keep', 'ds-hb', 'ds-hb-fit');
    expect(root.style.getPropertyValue('--c')).toBe('#123456');
    expect(root.style.aspectRatio).toMatch(/^0\.5( \/ 1)?$/);
    expect([...root.children].map((c) => c.className)).toEqual(['ds-hb-pages', 'ds-hb-inside', 'ds-hb-lid']);
    expect(root.querySelector('.ds-hb-inside b')).toHaveTextContent('2 de 4');
    expect(root.querySelector('.ds-hb-inside')).toHaveTextContent('Llevas2 de 4');
    expect(root.querySelector('.ds-hb-lid img')).not.toBeNull();
  });
});

describe('LibraryCard', () => {
  const base = { cover: <span />, title: 'Lengua', accent: '#047857', status: 'available' as const };

  it('shows 0 % and no badge for progress 0 of 0', () => {
    render(<LibraryCard {...base} progress={{ done: 0, total: 0, unit: 'actividades' }} />);
    expect(screen.getByText('0%')).toBeInTheDocument();
    expect(screen.getByRole('progressbar', { name: 'Actividades completadas en Lengua: 0 de 0' })).toHaveAttribute('aria-valuenow', '0');
    expect(screen.queryByText(/Completado/)).toBeNull();
  });

  it('shows 100 % and the completion badge when all is done', () => {
    render(<LibraryCard {...base} progress={{ done: 5, total: 5, unit: 'actividades' }} action="Continuar" />);
    expect(screen.getByText('5 de 5 actividades')).toBeInTheDocument();
    expect(screen.getByText('100%')).toBeInTheDocument();
    expect(screen.getByText(/Completado/)).toBeInTheDocument();
    expect(screen.getByRole('progressbar')).toHaveAttribute('aria-valuenow', '100');
  });

  it('marks a coming-soon title and keeps its chips and action', () => {
    render(<LibraryCard {...base} status="soon" chips={['CLUM', '12 actividades']} action="Disponible más adelante" />);
    expect(screen.getByText('Próximamente')).toBeInTheDocument();
    expect(screen.getByText('12 actividades')).toBeInTheDocument();
    expect(screen.getByRole('heading', { level: 3, name: 'Lengua' })).toBeInTheDocument();
  });

  it('draws the hard-cover book to fit when given', () => {
    const { container } = render(<LibraryCard {...base} hardcover={{ aspect: 1, color: '#000' }} />);
    expect(container.querySelector('.ds-hb.ds-hb-fit')).not.toBeNull();
  });
});

describe('LibrarySection', () => {
  it('is a section named by its heading, with its count', () => {
    render(
      <LibrarySection title="Tus libros" count="0 libros">
        {null}
      </LibrarySection>,
    );
    expect(screen.getByRole('region', { name: 'Tus libros' })).toHaveTextContent('0 libros');
  });
});
