/**
 * The width of the widest run of non-blank characters in the texts under the
 * given elements, as they are laid out now. A run already split over two
 * lines counts whole, and a box grown under the pointer counts at its own
 * size, so the width does not depend on the layout it decides.
 */
export function widestWord(elements: readonly Element[]): number {
  const range = document.createRange();
  // Without layout (jsdom) there is nothing to measure.
  if (typeof range.getClientRects !== 'function') return 0;
  let widest = 0;
  for (const element of elements) {
    const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const parent = node.parentElement;
      const drawn = parent?.getBoundingClientRect().width ?? 0;
      const scale = parent && parent.offsetWidth > 0 && drawn > 0 ? drawn / parent.offsetWidth : 1;
      for (const match of (node.textContent ?? '').matchAll(/\S+/g)) {
        range.setStart(node, match.index);
        range.setEnd(node, match.index + match[0].length);
        let width = 0;
        for (const rect of range.getClientRects()) width += rect.width;
        widest = Math.max(widest, width / scale);
      }
    }
  }
  return widest;
}
