// What a screen reader is told when a turn shows another page, of a booklet
// activity or a book.

/**
 * What a screen reader says when a turn shows page `index`: its place, then
 * its title when it has one that says more than the page's number.
 */
export function turnedPageWords(index: number, pageCount: number, title: string | undefined): string {
  const place = `Página ${index + 1} de ${pageCount}`;
  const words = (title ?? '').replace(/\s+/g, ' ').trim();
  return words && words.toLowerCase() !== `página ${index + 1}` ? `${place}: ${words}` : place;
}
