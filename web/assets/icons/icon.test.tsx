import { render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { Icon } from './icon';
import { ICON_NAMES, ICON_REGISTRY, type IconName } from './registry';

const VIEW_BOXES: Record<string, string[]> = {
  '0 0 64 64': ['alert', 'arrow_left', 'arrow_right', 'calendar', 'camera', 'clock', 'close', 'close_circle', 'download',
    'external_link', 'file_text', 'graduation', 'heart', 'help', 'home', 'image', 'keyboard', 'lightbulb', 'login', 'logout',
    'message', 'mic', 'minus', 'mouse_pointer', 'paperclip', 'play', 'plus', 'rotate', 'search', 'settings', 'share',
    'shopping_cart', 'skip_back', 'skip_forward', 'smartphone', 'square', 'target', 'thumbs_up', 'wifi',
    'wifi_off'],
  '0 0 50 50': ['activity', 'book_check', 'book_open', 'expand_arrow', 'laptop', 'library', 'mail', 'save', 'scroll_text',
    'send', 'sign_language', 'tablet', 'volume'],
  '0 0 48 48': ['audio_description', 'bar_chart', 'book_marked', 'check', 'list_ordered', 'menu', 'more_vertical',
    'newspaper', 'pause', 'phone', 'type', 'video'],
  '0 0 24 24': ['accessibility', 'calculator', 'check_circle', 'hide', 'lock', 'moon', 'panel_close', 'panel_open', 'puzzle',
    'scissors', 'show', 'sparkles', 'sun'],
  '0 0 30 30': ['chevron_down', 'chevron_left', 'chevron_right', 'minimize', 'shield_check', 'smile'],
  '0 0 32 32': ['group_work', 'user', 'user_check', 'users'],
  '0 -960 960 960': ['arrow_down_right', 'arrow_up_right'],
  '0 0 41 41': ['expand_content', 'play_circle'],
  '0 0 22 22': ['content'],
  '0 0 22 16': ['fullscreen'],
};
const WITHOUT_FILLED = ['accessibility', 'audio_description', 'content', 'expand_arrow', 'expand_content', 'fullscreen',
  'hide', 'laptop', 'library', 'lock', 'mail', 'play_circle', 'save', 'show', 'sign_language', 'tablet'];
const DISTINCT_FILLED = ['bar_chart', 'book_marked', 'list_ordered', 'menu', 'more_vertical', 'phone', 'type', 'video'];
const OUTLINE = ['accessibility', 'expand_arrow', 'fullscreen', 'hide', 'laptop', 'library', 'lock', 'mail', 'panel_close',
  'panel_open', 'save', 'show', 'tablet'];

describe('ICON_REGISTRY', () => {
  it('holds the 94 names in alphabetical order with their view boxes', () => {
    const all = Object.values(VIEW_BOXES).flat();
    expect(ICON_NAMES).toHaveLength(94);
    expect(ICON_NAMES).toEqual([...all].sort());
    for (const [box, names] of Object.entries(VIEW_BOXES)) {
      for (const name of names) expect(ICON_REGISTRY[name as IconName].v, name).toBe(box);
    }
  });

  it('has filled drawings exactly as listed', () => {
    for (const name of ICON_NAMES) {
      const { r, f } = ICON_REGISTRY[name];
      if (WITHOUT_FILLED.includes(name)) expect(f, name).toBeUndefined();
      else if (DISTINCT_FILLED.includes(name)) expect(f, name).not.toBe(r);
      else expect(f, name).toBe(r);
    }
  });

  it('paints in the current colour, apart from the two fixed-colour icons', () => {
    for (const name of ICON_NAMES) {
      const { r } = ICON_REGISTRY[name];
      const colours = r.match(/#[0-9a-f]{6}/gi) ?? [];
      if (name === 'check') expect(colours).toEqual(['#0d7044', '#11945a', '#2ac782', '#21b876']);
      else if (name === 'newspaper') expect(new Set(colours)).toEqual(new Set(['#a1887f', '#d7ccc8', '#6d4c41']));
      else expect(colours, name).toEqual([]);
      if (OUTLINE.includes(name)) {
        expect(r, name).toContain('stroke="currentColor"');
      }
    }
  });
});

describe('Icon', () => {
  const svgOf = (ui: React.ReactElement) => render(ui).container.querySelector('svg')!;

  it('draws the entry in the SVG namespace at the given size, hidden without a title', () => {
    const svg = svgOf(<Icon name="search" size={14} />);
    expect(svg.namespaceURI).toBe('http://www.w3.org/2000/svg');
    expect(svg.getAttribute('viewBox')).toBe('0 0 64 64');
    expect(svg.getAttribute('width')).toBe('14');
    expect(svg.getAttribute('height')).toBe('14');
    expect(svg.getAttribute('fill')).toBe('currentColor');
    expect(svg.getAttribute('aria-hidden')).toBe('true');
    expect(svg.getAttribute('role')).toBeNull();
    expect(svg.querySelector('path')?.namespaceURI).toBe('http://www.w3.org/2000/svg');
  });

  it('defaults to 24 px', () => {
    expect(svgOf(<Icon name="home" />).getAttribute('width')).toBe('24');
  });

  it('with a title is an image named by it', () => {
    const svg = svgOf(<Icon name="search" title="Buscar" />);
    expect(svg.getAttribute('role')).toBe('img');
    expect(svg.getAttribute('aria-label')).toBe('Buscar');
    expect(svg.hasAttribute('aria-hidden')).toBe(false);
    expect(svg.querySelector('title')).toBeNull();
  });

  it.each([
    ['mail', 'regular'],
    ['menu', 'filled'],
  ] as const)('variant "filled" of %s draws the %s drawing', (name, expected) => {
    const svg = svgOf(<Icon name={name} variant="filled" />);
    const entry = ICON_REGISTRY[name];
    const wanted = expected === 'filled' ? entry.f! : entry.r;
    const probe = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
    probe.innerHTML = wanted;
    expect(svg.innerHTML).toBe(probe.innerHTML);
  });

  it("lets the caller's attributes win", () => {
    const svg = svgOf(<Icon name="wifi" className="text-red-500" aria-hidden={false} fill="red" />);
    expect(svg.getAttribute('class')).toBe('text-red-500');
    expect(svg.getAttribute('aria-hidden')).toBe('false');
    expect(svg.getAttribute('fill')).toBe('red');
  });

  it('draws nothing for an unknown name', () => {
    const { container } = render(<Icon name={'nope' as IconName} />);
    expect(container.innerHTML).toBe('');
  });
});

describe('Icon gradients', () => {
  it('gives each check icon its own gradient ids', () => {
    const { container } = render(
      <>
        <Icon name="check" />
        <Icon name="check" />
      </>,
    );
    const ids = [...container.querySelectorAll('linearGradient')].map((gradient) => gradient.id);
    expect(new Set(ids).size).toBe(4);
    for (const path of container.querySelectorAll('path')) {
      const target = path.getAttribute('fill')!.match(/^url\(#(.+)\)$/)![1];
      expect(path.closest('svg')!.querySelector(`[id="${target}"]`)).not.toBeNull();
    }
  });
});
