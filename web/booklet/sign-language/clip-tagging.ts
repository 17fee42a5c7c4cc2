// Links a page's sign-language clips to the words they sign, by attributes on
// the page's own elements (their content is never rewritten).
import type { LseClip } from '../../data/document-types';

/** Index of the clip whose words an element shows. */
export const CLIP_ATTRIBUTE = 'data-lse-clip';
/** Present, empty, on the tagged elements of the clip on show. */
export const ACTIVE_ATTRIBUTE = 'data-lse-active';

/**
 * Lower case, accents dropped, every run of other characters one space, and a
 * space at each end so that a needle " word " only finds whole words.
 */
export function normalizeMatchText(text: string): string {
  const words = text
    .toLowerCase()
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[^a-z0-9]+/g, ' ')
    .trim();
  return ` ${words} `;
}

// Hidden content (a page drawn ahead of a turn) shows no words.
const HIDDEN = '[hidden]';
const skipHidden = (node: Node) =>
  node instanceof Element && node.matches(HIDDEN) ? NodeFilter.FILTER_REJECT : node.nodeType === Node.TEXT_NODE ? NodeFilter.FILTER_ACCEPT : NodeFilter.FILTER_SKIP;

/** The element's shown text nodes joined with spaces, then normalised. */
export function elementMatchText(element: Element): string {
  const walker = element.ownerDocument.createTreeWalker(element, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, skipHidden);
  const parts: string[] = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) parts.push(node.nodeValue ?? '');
  return normalizeMatchText(parts.join(' '));
}

function removeAttributeWithin(root: Element, name: string): void {
  root.removeAttribute(name);
  root.querySelectorAll(`[${name}]`).forEach((element) => element.removeAttribute(name));
}

/** Removes every clip tag and active mark inside the root. */
export function clearClipTags(root: Element): void {
  removeAttributeWithin(root, CLIP_ATTRIBUTE);
  removeAttributeWithin(root, ACTIVE_ATTRIBUTE);
}

/**
 * Tags the innermost elements whose text holds a clip's `match`. The match is
 * used as written, so only a match written in normalised form is ever found.
 * An element held by several clips goes to the one with the fewest elements,
 * the earlier clip on a tie.
 */
export function tagClipElements(root: Element, clips: readonly LseClip[]): void {
  removeAttributeWithin(root, CLIP_ATTRIBUTE);
  const candidates = [root, ...root.querySelectorAll('*')].filter((element) => !element.closest(HIDDEN));
  const texts = new Map<Element, string>();
  const textOf = (element: Element) => {
    let text = texts.get(element);
    if (text === undefined) {
      text = elementMatchText(element);
      texts.set(element, text);
    }
    return text;
  };

  const qualifying: Element[][] = clips.map((clip) => {
    if (!clip.match) return [];
    const needle = ` ${clip.match} `;
    return candidates.filter(
      (element) =>
        textOf(element).includes(needle) && !Array.from(element.children).some((child) => textOf(child).includes(needle)),
    );
  });

  const owner = new Map<Element, number>();
  qualifying.forEach((elements, index) => {
    for (const element of elements) {
      const current = owner.get(element);
      if (current === undefined || elements.length < qualifying[current].length) owner.set(element, index);
    }
  });
  owner.forEach((index, element) => element.setAttribute(CLIP_ATTRIBUTE, String(index)));
}

/** Marks the elements tagged with the index; −1 clears every mark. */
export function markActiveClip(root: Element, index: number): void {
  removeAttributeWithin(root, ACTIVE_ATTRIBUTE);
  const value = String(index);
  const tagged = [root, ...root.querySelectorAll(`[${CLIP_ATTRIBUTE}]`)];
  for (const element of tagged) {
    if (element.getAttribute(CLIP_ATTRIBUTE) === value) element.setAttribute(ACTIVE_ATTRIBUTE, '');
  }
}

/** The clip index an element selects: its own tag or its nearest tagged ancestor within the root. */
export function clipIndexAt(root: Element, target: EventTarget | null): number | null {
  if (!(target instanceof Element)) return null;
  const tagged = target.closest(`[${CLIP_ATTRIBUTE}]`);
  if (!tagged || !root.contains(tagged)) return null;
  const index = Number(tagged.getAttribute(CLIP_ATTRIBUTE));
  return Number.isInteger(index) && index >= 0 ? index : null;
}
