import type { ContentBlock } from '../../data/document-types';

/** Written with three full stops on purpose. */
export const DEFAULT_SIGN_PLACEHOLDER = 'Escribe aquí...';

export interface SignWriting {
  imageSrc: string;
  imageAlt?: string;
  placeholder: string;
}

export function readSignWriting(block: ContentBlock): SignWriting {
  return {
    imageSrc: typeof block.imageSrc === 'string' ? block.imageSrc : '',
    imageAlt: typeof block.imageAlt === 'string' ? block.imageAlt : undefined,
    placeholder: typeof block.placeholder === 'string' ? block.placeholder : DEFAULT_SIGN_PLACEHOLDER,
  };
}

/**
 * The sign's width: 24rem grown with the letter size, or wider when the text
 * needs it: the board is 70 % of the sign and a bold letter about 0.7 em,
 * each followed by the letter spacing.
 */
export function signWidth(text: string): string {
  const letters = Array.from(text).length;
  const spaces = text.split(' ').length - 1;
  const need = `(${letters} * (0.7em + var(--reading-letter-spacing, 0em)) + ${spaces} * var(--reading-word-spacing, 0em) + 1em) / 0.7`;
  return `max(calc(24rem * var(--reading-scale, 1)), calc(${need}))`;
}
