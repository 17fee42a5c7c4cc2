import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { SettingSlider, sliderFill } from './setting-slider';
import { SettingSwitch, type SettingSwitchColor } from './setting-switch';

const base = { label: 'Zoom', value: 1, min: 0.5, max: 2, step: 0.1, displayValue: '1.0×', onChange: () => {} };

describe('SettingSlider', () => {
  it.each<[string, { onReset?: () => void; resetLabel?: string }, boolean]>([
    ['both given', { onReset: () => {}, resetLabel: 'Restablecer' }, true],
    ['only the action', { onReset: () => {} }, false],
    ['only the label', { resetLabel: 'Restablecer' }, false],
  ])('reset link with %s: %s', (_case, reset, shown) => {
    render(<SettingSlider {...base} {...reset} />);
    expect(screen.queryByRole('button', { name: /^Restablecer / }) !== null).toBe(shown);
  });

  it('hands the input value over as a number and calls the reset', () => {
    const onChange = vi.fn();
    const onReset = vi.fn();
    render(<SettingSlider {...base} onChange={onChange} onReset={onReset} resetLabel="Restablecer" description="Normal" />);
    fireEvent.change(screen.getByRole('slider', { name: 'Zoom' }), { target: { value: '1.4' } });
    expect(onChange).toHaveBeenCalledWith(1.4);
    fireEvent.click(screen.getByRole('button', { name: /^Restablecer / }));
    expect(onReset).toHaveBeenCalledTimes(1);
    expect(screen.getByText('Normal')).toBeInTheDocument();
  });

  it('paints the filled share of the track', () => {
    render(<SettingSlider {...base} value={1.25} />);
    expect(screen.getByRole('slider').style.getPropertyValue('--book-slider-fill')).toBe('50%');
  });

  it.each<[number, number, number, number]>([
    [18, 18, 48, 0],
    [48, 18, 48, 100],
    [0.8, 0.6, 1.5, (0.2 / 0.9) * 100],
    [5, 5, 5, 0],
  ])('fill of %s in %s..%s is %s%%', (value, min, max, fill) => {
    expect(sliderFill(value, min, max)).toBeCloseTo(fill);
  });
});

describe('SettingSwitch', () => {
  it.each<[SettingSwitchColor, string, string]>([
    ['green', 'bg-book-green-50', 'text-book-green-700'],
    ['blue', 'bg-book-blue-50', 'text-book-blue-700'],
    ['purple', 'bg-book-purple-50', 'text-book-purple-700'],
  ])('%s: tinted while active, grey while not', (color, fill, word) => {
    const onClick = vi.fn();
    const props = { label: 'Videos:', activeLabel: 'Sí', inactiveLabel: 'No', onClick, color };
    const { rerender } = render(<SettingSwitch {...props} active />);
    const toggle = screen.getByRole('switch', { name: 'Videos: Sí' });
    expect(toggle).toHaveAttribute('aria-checked', 'true');
    expect(toggle).toHaveClass(fill);
    expect(screen.getByText('Sí')).toHaveClass(word);
    fireEvent.click(toggle);
    expect(onClick).toHaveBeenCalledTimes(1);
    rerender(<SettingSwitch {...props} active={false} />);
    expect(toggle).toHaveAttribute('aria-checked', 'false');
    expect(toggle).toHaveClass('bg-gray-50');
    expect(screen.getByText('No')).toHaveClass('text-gray-500');
  });
});
