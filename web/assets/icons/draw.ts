// Helpers the icon drawings are written with. Each drawing is made on a
// 24-unit grid and fitted into the view box its callers were laid out for.

export type IconVariant = 'regular' | 'filled';

export interface IconEntry {
  /** View box: "min-x min-y width height". */
  v: string;
  /** Regular drawing: SVG markup without the svg element. */
  r: string;
  /** Filled drawing, when the icon has one. */
  f?: string;
}

// Solid shape painted with the fill inherited from the svg element.
export const F = (d: string, evenOdd = false) => `<path${evenOdd ? ' fill-rule="evenodd"' : ''} d="${d}"/>`;
// Line drawing in the current colour.
export const S = (d: string, width = 2) =>
  `<path d="${d}" fill="none" stroke="currentColor" stroke-width="${width}" stroke-linecap="round" stroke-linejoin="round"/>`;
// A full circle as path data, so circles combine into even-odd cut-outs.
export const ring = (cx: number, cy: number, r: number) =>
  `M${cx - r} ${cy}a${r} ${r} 0 1 0 ${2 * r} 0a${r} ${r} 0 1 0 ${-2 * r} 0z`;
export const dot = (cx: number, cy: number, r: number) => F(ring(cx, cy, r));

// Places a 24-grid drawing into a view box (non-square boxes stretch).
export function fit(box: string, body: string): string {
  const [x, y, w, h] = box.split(' ').map(Number);
  if (x === 0 && y === 0 && w === 24 && h === 24) return body;
  const move = x || y ? `translate(${x} ${y}) ` : '';
  const scale = w === h ? `${w / 24}` : `${w / 24} ${h / 24}`;
  return `<g transform="${move}scale(${scale})">${body}</g>`;
}

export const B64 = '0 0 64 64';
export const B50 = '0 0 50 50';
export const B48 = '0 0 48 48';
export const B24 = '0 0 24 24';
export const B30 = '0 0 30 30';
export const B32 = '0 0 32 32';
export const B960 = '0 -960 960 960';
export const B41 = '0 0 41 41';

// Box, regular drawing, and a distinct filled drawing ('none' for icons
// without one; left out, the filled drawing is the regular one).
export type Drawing = [box: string, regular: string, filled?: string | 'none'];

/** Turns a table of drawings into icons, in alphabetical order of name. */
export function buildIcons<K extends string>(drawings: Record<K, Drawing>): Record<K, IconEntry> {
  const icons = {} as Record<K, IconEntry>;
  for (const name of (Object.keys(drawings) as K[]).sort()) {
    const [v, regular, filled] = drawings[name];
    // The 22×16 box is drawn in its own units, not stretched from the grid.
    const r = v === '0 0 22 16' ? regular : fit(v, regular);
    const entry: IconEntry = { v, r };
    if (filled === undefined) entry.f = r;
    else if (filled !== 'none') entry.f = fit(v, filled);
    icons[name] = entry;
  }
  return icons;
}
