import { render } from '@testing-library/react';
import type { ComponentType } from 'react';
import { describe, expect, it } from 'vitest';
import {
  AccessibilityIcon,
  BackArrowIcon,
  ContentsIcon,
  ExpandIcon,
  SignLanguageIcon,
  type ReaderIconProps,
} from './reader-icons';

const svgOf = (Icon: ComponentType<ReaderIconProps>, props: ReaderIconProps = {}) =>
  render(<Icon {...props} />).container.querySelector('svg')!;

describe('reader icons', () => {
  it.each([
    ['BackArrowIcon', BackArrowIcon, '20', '0 0 20 20'],
    ['ContentsIcon', ContentsIcon, '22', '0 0 22 22'],
    ['AccessibilityIcon', AccessibilityIcon, '24', '0 0 24 24'],
    ['SignLanguageIcon', SignLanguageIcon, '44', '0 0 50 50'],
    ['ExpandIcon', ExpandIcon, '41', '0 0 41 41'],
  ])('%s has its default size and grid, and passes props to the svg', (_name, Icon, size, viewBox) => {
    const plain = svgOf(Icon);
    expect(plain.getAttribute('width')).toBe(size);
    expect(plain.getAttribute('height')).toBe(size);
    expect(plain.getAttribute('viewBox')).toBe(viewBox);
    expect(plain).toHaveAttribute('aria-hidden', 'true');

    const sized = svgOf(Icon, { size: 20, className: 'text-primary-600', style: { transform: 'rotate(180deg)' } });
    expect(sized.getAttribute('width')).toBe('20');
    expect(sized.getAttribute('viewBox')).toBe(viewBox);
    expect(sized).toHaveClass('text-primary-600');
    expect(sized.style.transform).toBe('rotate(180deg)');
  });

  it('ExpandIcon at 20 px keeps both brackets on its 41 grid', () => {
    const svg = svgOf(ExpandIcon, { size: 20 });
    expect(svg.querySelectorAll('path')).toHaveLength(2);
    expect(svg.getAttribute('viewBox')).toBe('0 0 41 41');
  });

  it('ContentsIcon draws through the "content-mask" luminance mask', () => {
    const svg = svgOf(ContentsIcon);
    expect(svg.querySelector('mask')).toHaveAttribute('id', 'content-mask');
    expect(svg.querySelector('[mask="url(#content-mask)"]')!.querySelectorAll('path')).toHaveLength(6);
  });

  it('AccessibilityIcon rings the figure with a circle of radius 10.5', () => {
    const ring = svgOf(AccessibilityIcon).querySelector('circle')!;
    expect([ring.getAttribute('cx'), ring.getAttribute('cy'), ring.getAttribute('r'), ring.getAttribute('stroke-width')]).toEqual([
      '12',
      '12',
      '10.5',
      '2',
    ]);
  });

  it('a width given by the caller wins over the size', () => {
    expect(svgOf(SignLanguageIcon, { width: 32, height: 32 }).getAttribute('width')).toBe('32');
  });
});
