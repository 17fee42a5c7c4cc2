import { fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { stubResizeObserver } from '../shared/test-resize-observer';
import { SelfAssessmentBarChartBlock, SelfAssessmentEmojiBlock, SelfAssessmentTrafficLightBlock } from './self-assessment-blocks';

const pressed = (name: string) => screen.getAllByRole('button', { name }).map((b) => b.getAttribute('aria-pressed'));

describe('SelfAssessmentBarChartBlock', () => {
  const BLOCK = {
    type: 'self-assessment-bar-chart',
    caption: '¿Cómo lo hice?',
    items: [{ key: 'A', statement: 'Sumo con llevadas' }, { key: 'B', statement: 'Resto' }],
  };

  it('a second level replaces the first on the same statement only', () => {
    render(<SelfAssessmentBarChartBlock block={BLOCK} />);
    const [first, second] = screen.getAllByTestId('statement');
    expect(within(first).getByText('A')).toHaveClass('bg-blk-line');
    fireEvent.click(within(second).getByRole('button', { name: '¡Lo hago muy bien!' }));
    fireEvent.click(within(first).getByRole('button', { name: 'Lo estoy aprendiendo' }));
    fireEvent.click(within(first).getByRole('button', { name: 'Todavía me cuesta' }));
    const costs = within(first).getByRole('button', { name: 'Todavía me cuesta' });
    expect(costs).toHaveClass('bg-blk-wrong-strong', 'text-white', 'border-blk-text-strong');
    expect(within(first).getByRole('button', { name: 'Lo estoy aprendiendo' })).toHaveClass('bg-white');
    expect(pressed('¡Lo hago muy bien!')).toEqual(['false', 'true']);
    expect(screen.getByText(/Esta autoevaluación es solo para ti/)).toHaveClass('italic');
  });

  it('without a caption it starts with the statements', () => {
    const { container } = render(<SelfAssessmentBarChartBlock block={{ ...BLOCK, caption: undefined }} />);
    expect(container.firstElementChild!.firstElementChild).toHaveAttribute('data-testid', 'statement');
  });

  it('a fresh mount has no choice', () => {
    const { unmount } = render(<SelfAssessmentBarChartBlock block={BLOCK} />);
    fireEvent.click(screen.getAllByRole('button', { name: 'Lo estoy aprendiendo' })[0]);
    unmount();
    render(<SelfAssessmentBarChartBlock block={BLOCK} />);
    expect(screen.getAllByRole('button').every((b) => b.getAttribute('aria-pressed') === 'false')).toBe(true);
  });
});

describe('SelfAssessmentEmojiBlock', () => {
  it.each([
    [undefined, ['Leer: 😟', 'Leer: 😐', 'Leer: 🙂']],
    [['hard'], ['Leer: 😣 Difícil', 'Leer: 😐 Medio', 'Leer: 🙂 Fácil']],
    [['easy'], ['Leer: 😟', 'Leer: 😐', 'Leer: 🙂']],
  ])('emojiSet %j names the buttons %j', (emojiSet, names) => {
    render(<SelfAssessmentEmojiBlock block={{ type: 'self-assessment-emoji', items: [{ label: 'Leer' }], emojiSet }} />);
    expect(screen.getAllByRole('button').map((b) => b.getAttribute('aria-label'))).toEqual(names);
  });

  it('choosing marks one choice per statement', () => {
    render(<SelfAssessmentEmojiBlock block={{ type: 'self-assessment-emoji', prompt: '¿Qué tal?', items: [{ label: 'Leer' }, { label: 'Contar' }] }} />);
    expect(screen.getByText('¿Qué tal?')).toHaveClass('font-semibold');
    fireEvent.click(screen.getByRole('button', { name: 'Leer: 😐' }));
    fireEvent.click(screen.getByRole('button', { name: 'Leer: 🙂' }));
    fireEvent.click(screen.getByRole('button', { name: 'Contar: 😟' }));
    expect(screen.getByRole('button', { name: 'Leer: 🙂' })).toHaveClass('bg-blk-indigo-100', 'scale-110');
    expect(screen.getAllByRole('button').filter((b) => b.getAttribute('aria-pressed') === 'true').map((b) => b.getAttribute('aria-label')))
      .toEqual(['Leer: 🙂', 'Contar: 😟']);
  });
});

describe('SelfAssessmentEmojiBlock in a narrow block', () => {
  afterEach(() => {
    vi.restoreAllMocks();
    vi.unstubAllGlobals();
  });

  it('stands each label above its choices while a row would not fit, and keeps the choices made', async () => {
    // jsdom lays nothing out: choices 100 wide, letters 16 px (a row needs 3 × 108 + 128 = 452).
    let room = 300;
    vi.spyOn(HTMLElement.prototype, 'clientWidth', 'get').mockImplementation(() => room);
    vi.spyOn(HTMLElement.prototype, 'offsetWidth', 'get').mockImplementation(function (this: HTMLElement) {
      return this.isConnected ? 100 : 0;
    });
    const resized = stubResizeObserver();
    const { container } = render(
      <SelfAssessmentEmojiBlock block={{ type: 'self-assessment-emoji', emojiSet: ['hard'], items: [{ label: 'Los problemas' }, { label: 'Las cuentas' }] }} />,
    );
    const rows = () => screen.getAllByTestId('statement').map((r) => [r.tagName, r.firstElementChild!.textContent, within(r).getAllByRole('button').length]);
    expect(container.querySelector('table')).toBeNull();
    expect(rows()).toEqual([['DIV', 'Los problemas', 3], ['DIV', 'Las cuentas', 3]]);
    fireEvent.click(screen.getByRole('button', { name: 'Las cuentas: 😐 Medio' }));
    // Measured again in the stacked layout, from the choices it draws.
    await resized.report();
    expect(container.querySelector('table')).toBeNull();
    room = 452;
    await resized.report();
    expect(rows()).toEqual([['TR', 'Los problemas', 3], ['TR', 'Las cuentas', 3]]);
    expect(screen.getByRole('button', { name: 'Las cuentas: 😐 Medio' })).toHaveAttribute('aria-pressed', 'true');
  });
});

describe('SelfAssessmentTrafficLightBlock', () => {
  it('discs red, yellow, green named by label and words; a second press keeps the choice', () => {
    render(<SelfAssessmentTrafficLightBlock block={{ type: 'self-assessment-traffic-light', items: [{ label: 'Leer' }] }} />);
    expect(screen.getAllByRole('button').map((b) => b.getAttribute('title'))).toEqual(['No lo logré', 'Más o menos', 'Lo logré']);
    const green = screen.getByRole('button', { name: 'Leer: Lo logré' });
    expect(green).toHaveClass('opacity-70');
    fireEvent.click(green);
    fireEvent.click(green);
    expect(green).toHaveAttribute('aria-pressed', 'true');
    expect(green).toHaveClass('outline-blk-emerald-700', 'scale-110');
    expect(green).not.toHaveClass('opacity-70');
    fireEvent.click(screen.getByRole('button', { name: 'Leer: No lo logré' }));
    expect(green).toHaveAttribute('aria-pressed', 'false');
  });
});
