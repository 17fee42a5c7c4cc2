import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/math-frame/logic';
import { MoneyAmountBlock } from './money-amount-block';
import { installBlockAudio } from '../shared/test-audio';
import { expectLocked } from '../shared/test-locked';

beforeEach(() => {
  installBlockAudio();
});
afterEach(() => vi.unstubAllGlobals());

const COMPOSE: ContentBlock = {
  type: 'money-amount',
  prompt: 'Arma VL$35',
  mode: 'compose',
  target: 35,
  availableDenominations: [25, 10, 5, 1],
};

const clips = () => FakeAudio.created.map((a) => a.src);
const add = (d: string, times = 1) => {
  for (let i = 0; i < times; i++) fireEvent.click(screen.getByRole('button', { name: `Agregar VL$${d}` }));
};
const remove = (d: string) => fireEvent.click(screen.getByRole('button', { name: `Quitar VL$${d}` }));
const counts = () => screen.getAllByTestId('money-count').map((c) => c.textContent);
const total = () => screen.getByTestId('money-total');
const check = () => fireEvent.click(screen.getByRole('button', { name: 'Verificar' }));

describe('MoneyAmountBlock', () => {
  it('shows the prompt, one card per denomination in order, a zero total and a locked "Verificar" (aria-disabled, still focusable)', () => {
    render(<MoneyAmountBlock block={COMPOSE} />);
    expect(screen.getByText('Arma VL$35')).toHaveClass('font-semibold');
    expect(screen.getAllByRole('button', { name: /^Agregar/ }).map((b) => b.getAttribute('aria-label')))
      .toEqual(['Agregar VL$25', 'Agregar VL$10', 'Agregar VL$5', 'Agregar VL$1']);
    expect(counts()).toEqual(['0', '0', '0', '0']);
    expect(total()).toHaveTextContent('VL$0');
    expectLocked(screen.getByRole('button', { name: 'Verificar' }));
    expect(screen.queryByText(/Paga con/)).toBeNull();
  });

  it('the total turns primary as soon as it matches, before any check; minus at 0 leaves 0', () => {
    render(<MoneyAmountBlock block={COMPOSE} />);
    remove('25');
    expect(counts()).toEqual(['0', '0', '0', '0']);
    add('25');
    expect(total()).toHaveTextContent('VL$25');
    expect(total()).toHaveClass('text-gray-800');
    add('10');
    expect(total()).toHaveTextContent('VL$35');
    expect(total()).toHaveClass('text-primary-700');
    remove('10');
    expect(total()).toHaveClass('text-gray-800');
    expect(clips()).toEqual([]);
  });

  it('a wrong check plays try again and keeps the counts; a later right check solves and locks', () => {
    render(<MoneyAmountBlock block={COMPOSE} />);
    add('10', 3);
    check();
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN]);
    expect(counts()).toEqual(['0', '3', '0', '0']);
    expect(screen.queryByRole('status')).toBeNull();
    add('5');
    // A text button, whose word say-all says, that the keyboard reaches and presses as a <button>.
    const button = screen.getByRole('button', { name: 'Verificar' });
    expect(button.tabIndex).toBe(0);
    fireEvent.keyDown(button, { key: ' ' });
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN]);
    fireEvent.keyUp(button, { key: ' ' });
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE]);
    expect(screen.queryByRole('button', { name: 'Verificar' })).toBeNull();
    for (const b of screen.getAllByRole('button', { name: /^(Agregar|Quitar)/ })) expect(b).toBeDisabled();
    expect(screen.getByRole('status')).toHaveTextContent('¡Excelente! Armaste el monto correcto.');
  });

  it('change mode: the payment line, and 35 of any denominations is right', () => {
    render(
      <MoneyAmountBlock
        block={{ type: 'money-amount', mode: 'change', paidWith: 100, itemPrice: 65, availableDenominations: [20, 10, 5] }}
      />,
    );
    const line = screen.getByText(/Paga con/);
    expect(line).toHaveTextContent('Paga con VL$100. Producto cuesta VL$65. Calcula y arma el cambio.');
    expect([...line.querySelectorAll('strong')].map((s) => s.textContent)).toEqual(['VL$100', 'VL$65']);
    add('10', 3);
    add('5');
    check();
    expect(clips()).toEqual([FEEDBACK_WELL_DONE]);
  });

  it('every amount may go on after its sign, so a narrow line never breaks the number', () => {
    render(
      <MoneyAmountBlock
        block={{ type: 'money-amount', mode: 'change', paidWith: 100, itemPrice: 65, availableDenominations: [20, 10] }}
      />,
    );
    add('20');
    // The payment line's two, the cards', the total.
    const amounts = screen.getAllByText(/^VL\$\d+$/);
    expect(amounts.map((a) => a.textContent)).toEqual(['VL$100', 'VL$65', 'VL$20', 'VL$10', 'VL$20']);
    for (const amount of amounts) expect(amount.innerHTML).toBe(`VL$<wbr>${amount.textContent!.slice(3)}`);
  });

  it('change mode without payment or price: bare signs, and nothing can be right', () => {
    render(<MoneyAmountBlock block={{ type: 'money-amount', mode: 'change', availableDenominations: [1] }} />);
    expect([...screen.getByText(/Paga con/).querySelectorAll('strong')].map((s) => s.textContent)).toEqual(['VL$', 'VL$']);
    add('1');
    check();
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN]);
  });

  it('decimal coins add up exactly: 0.1 + 0.2 makes VL$0.3 and solves', () => {
    render(<MoneyAmountBlock block={{ type: 'money-amount', mode: 'compose', target: 0.3, availableDenominations: [0.1, 0.2] }} />);
    add('0.1');
    add('0.2');
    expect(total()).toHaveTextContent(/^VL\$0\.3$/);
    expect(total()).toHaveClass('text-primary-700');
    check();
    expect(clips()).toEqual([FEEDBACK_WELL_DONE]);
  });

  it('the record\'s success message and clip: the clip follows well done, once', () => {
    render(<MoneyAmountBlock block={{ ...COMPOSE, successMessage: '¡Bien!', successMessageAudioSrc: '/bravo.mp3' }} />);
    add('25');
    add('10');
    check();
    expect(clips()).toEqual([FEEDBACK_WELL_DONE, '/bravo.mp3']);
    expect(screen.getByRole('status')).toHaveTextContent('¡Bien!');
  });
});
