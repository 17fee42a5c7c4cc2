import { fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from '../../shared/routing/router';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ActivityHeader, type ActivityHeaderProps } from './activity-header';
import { activity } from './test-fixtures';

function renderHeader(props: Partial<ActivityHeaderProps> = {}) {
  const all: ActivityHeaderProps = {
    fasciculoSlug: 'lengua-espanola',
    activity: activity('act-1', 1, { title: 'Leemos juntos' }),
    sequenceTitle: 'Secuencia 2: Las plantas',
    sequenceColor: '#C2410C',
    evaluationSubtitle: null,
    isMenuOpen: false,
    isAccessibilityOpen: false,
    onMenuToggle: vi.fn(),
    onAccessibilityToggle: vi.fn(),
    ...props,
  };
  render(
    <MemoryRouter>
      <ActivityHeader {...all} />
    </MemoryRouter>,
  );
  return all;
}

afterEach(() => vi.restoreAllMocks());

describe('ActivityHeader title', () => {
  it.each([
    ['the sequence title', { sequenceTitle: 'Secuencia 2: Las plantas' }, 'Secuencia 2: Las plantas'],
    ['the activity title outside any sequence', { sequenceTitle: null }, 'Leemos juntos'],
    ['an empty sequence title stays empty', { sequenceTitle: '' }, ''],
    ['an empty subtitle is no evaluation', { evaluationSubtitle: '' }, 'Secuencia 2: Las plantas'],
  ])('%s', (_name, props, expected) => {
    renderHeader(props);
    expect(screen.getByTestId('header-title').textContent).toBe(expected);
    expect(screen.queryByTestId('evaluation-pill')).toBeNull();
  });

  it.each([
    ['Secuencia 2: Las plantas', 'Secuencia 2: Evaluación de aprendizajes'],
    ['  Secuencia 3  : Agua: y aire', 'Secuencia 3: Evaluación de aprendizajes'],
    ['Sin dos puntos', 'Sin dos puntos: Evaluación de aprendizajes'],
    [': resto', ': resto: Evaluación de aprendizajes'],
    ['', 'Evaluación de aprendizajes'],
    [null, 'Evaluación de aprendizajes'],
  ])('evaluation pill for the sequence title %j', (sequenceTitle, expected) => {
    renderHeader({ sequenceTitle, evaluationSubtitle: 'Lo que aprendimos' });
    const pill = screen.getByTestId('evaluation-pill');
    expect(pill.textContent).toBe(expected);
    expect(pill).toHaveStyle({ backgroundColor: '#C2410C' });
    expect(screen.queryByText('Lo que aprendimos')).toBeNull();
    expect(screen.queryByTestId('header-title')).toBeNull();
  });

  it('draws the pill on a light sequence colour in a darker shade of it, for its white text', () => {
    renderHeader({ sequenceColor: '#FDE68A', evaluationSubtitle: 'x' });
    // The style parser rewrites the mix with the colour's share (none for half).
    expect(screen.getByTestId('evaluation-pill').style.backgroundColor).toMatch(/^color-mix\(in srgb, rgb\(253, 230, 138\)( \d+%)?, black\)$/);
  });

  it('draws the pill in the primary colour without a sequence colour', () => {
    renderHeader({ sequenceColor: undefined, evaluationSubtitle: 'x' });
    expect(screen.getByTestId('evaluation-pill').style.backgroundColor).toBe('var(--color-primary)');
  });
});

describe('ActivityHeader buttons', () => {
  it('links back to the booklet overview', () => {
    renderHeader();
    expect(screen.getByRole('link', { name: 'Volver al fascículo' })).toHaveAttribute('href', '/fasciculo/lengua-espanola');
  });

  it.each([
    [false, false],
    [true, false],
    [false, true],
  ])('toggles show their state (menu %s, accessibility %s) and call back', (isMenuOpen, isAccessibilityOpen) => {
    const props = renderHeader({ isMenuOpen, isAccessibilityOpen });
    const menu = screen.getByRole('button', { name: 'Índice de páginas' });
    const access = screen.getByRole('button', { name: 'Configuración de accesibilidad' });
    expect(menu).toHaveAttribute('aria-pressed', String(isMenuOpen));
    expect(access).toHaveAttribute('aria-pressed', String(isAccessibilityOpen));
    fireEvent.click(menu);
    expect(props.onMenuToggle).toHaveBeenCalledTimes(1);
    expect(props.onAccessibilityToggle).not.toHaveBeenCalled();
    fireEvent.click(access);
    expect(props.onAccessibilityToggle).toHaveBeenCalledTimes(1);
  });

  it('full screen enters, leaves, and ignores a refusal', async () => {
    renderHeader();
    const button = screen.getByRole('button', { name: 'Pantalla completa' });
    expect(button).not.toHaveAttribute('aria-pressed');

    const request = vi.fn(() => Promise.reject(new Error('denied')));
    const exit = vi.fn(() => Promise.resolve());
    Object.defineProperty(document.documentElement, 'requestFullscreen', { value: request, configurable: true });
    Object.defineProperty(document, 'exitFullscreen', { value: exit, configurable: true });
    let inFullscreen: Element | null = null;
    Object.defineProperty(document, 'fullscreenElement', { get: () => inFullscreen, configurable: true });

    fireEvent.click(button);
    expect(request).toHaveBeenCalledTimes(1);
    inFullscreen = document.documentElement;
    fireEvent.click(button);
    expect(exit).toHaveBeenCalledTimes(1);
    await Promise.resolve();

    Object.defineProperty(document, 'exitFullscreen', {
      value: () => {
        throw new Error('not allowed');
      },
      configurable: true,
    });
    expect(() => fireEvent.click(button)).not.toThrow();
    for (const [target, key] of [[document, 'fullscreenElement'], [document, 'exitFullscreen'], [document.documentElement, 'requestFullscreen']] as const) {
      delete (target as unknown as Record<string, unknown>)[key];
    }
  });
});
