import { createContext } from 'react';

/**
 * The scale the booklet page's zoom draws its content at (1 unzoomed). What
 * measures on screen and places in the content's own pixels (the arrows)
 * divides by it.
 */
export const ContentScale = createContext(1);
