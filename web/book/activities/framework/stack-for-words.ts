import { useMeasuredLayout } from '../../../blocks/shared/use-measured-layout';
import { widestWord } from '../../../blocks/shared/widest-word';

export interface WordRoom {
  /** The boxes whose sizes change with the room or the letters. */
  boxes: Element[];
  /** The line's width beside the others, the same in either layout; undefined while not laid out. */
  room: () => number | undefined;
  /** The elements whose words must fit that line. */
  words: () => Element[];
}

/**
 * Whether boxes that stand side by side go one under the other: with large
 * letters in a narrow window a cell beside another has no room for its widest
 * word, which would break inside. The room is that of the side-by-side layout
 * in either layout and the words measure the same in both, so the decision
 * does not swing.
 */
export function useStackedForWords<E extends HTMLElement>(
  measuring: (root: E) => WordRoom,
  again?: unknown,
): [(root: E | null) => void, boolean] {
  return useMeasuredLayout<boolean, E>(
    false,
    (root) => {
      const { boxes, room, words } = measuring(root);
      return {
        boxes,
        decide: () => {
          const line = room();
          // Half a pixel for the rounding of the measures.
          return line === undefined ? undefined : widestWord(words()) > line + 0.5;
        },
      };
    },
    again,
  );
}

/** The room inside a grid cell when the grid has `columns` columns: its width less the gaps and the cell's own frame. */
export function cellRoom(grid: HTMLElement, columns: number, frame: number): number | undefined {
  if (grid.clientWidth === 0) return undefined;
  const style = getComputedStyle(grid);
  const gap = parseFloat(style.columnGap) || 0;
  const inside = grid.clientWidth - parseFloat(style.paddingLeft || '0') - parseFloat(style.paddingRight || '0');
  return (inside - gap * (columns - 1)) / columns - frame;
}

/**
 * A grid of option buttons whose texts carry `data-words`, side by side in
 * `columns()` columns: the room of a text there.
 */
export const gridOfWords =
  (columns: () => number) =>
  (grid: HTMLElement): WordRoom => ({
    boxes: [grid],
    room: () => {
      const text = grid.querySelector('[data-words]');
      const cell = text?.closest('button');
      return text && cell ? cellRoom(grid, columns(), frameWidth(cell, text)) : undefined;
    },
    words: () => [...grid.querySelectorAll('[data-words]')],
  });

/** The horizontal padding and borders between an element's edge and its text, from it down to the text's box. */
function frameWidth(outer: Element, inner: Element): number {
  let frame = 0;
  for (let box: Element | null = inner; box; box = box === outer ? null : box.parentElement) {
    const style = getComputedStyle(box);
    frame +=
      parseFloat(style.paddingLeft) +
      parseFloat(style.paddingRight) +
      parseFloat(style.borderLeftWidth) +
      parseFloat(style.borderRightWidth);
  }
  return frame;
}

/** Whether the window is at least `rem` wide, as a breakpoint of the style sheet reads it. */
export const atLeast = (rem: number) =>
  typeof window.matchMedia === 'function' && window.matchMedia(`(min-width: ${rem}rem)`).matches;
