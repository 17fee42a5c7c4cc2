// What a block's progress counter reads, as its line shows it.

/** The words of the page's `n`th counter line ("1 de 3 palabras encontradas"), or null with none. */
export const counterWords = (n = 0): string | null => document.querySelectorAll('[data-counter]')[n]?.textContent ?? null;
