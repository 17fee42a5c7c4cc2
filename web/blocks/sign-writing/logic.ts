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
