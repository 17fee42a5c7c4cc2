// Names of answer fields that a page holds many of: each says what it answers,
// so a screen reader's list of fields tells them apart.

/** The field that answers a question: "Respuesta a: ¿Cuántos hay?"; numbered when the question has no words. */
export function answerName(question: string | undefined, index: number): string {
  const words = (question ?? '').replace(/\s+/g, ' ').trim();
  return words === '' ? `Respuesta ${index + 1}` : `Respuesta a: ${words}`;
}

/**
 * The field of a missing letter, by its place in the word as the page shows
 * it with its gaps: "Letra 2 de f_cha". `parts` are the word's pieces in
 * order, a gap as "_"; `at` is the gap's piece. Never the answer.
 */
export function missingLetterName(parts: readonly string[], at: number): string {
  const before = Array.from(parts.slice(0, at).join('')).length;
  return `Letra ${before + 1} de ${parts.join('').replace(/\s+/g, ' ').trim()}`;
}

/**
 * The same for a gap inside a sentence: named by the word that holds it,
 * "Letra 1 de _asa", without the signs beside the word.
 */
export function missingLetterInSentenceName(parts: readonly string[], at: number): string {
  const chars = Array.from(parts.join(''));
  const offset = Array.from(parts.slice(0, at).join('')).length;
  const inWord = (ch: string | undefined) => ch !== undefined && /[\p{L}\p{N}_'’-]/u.test(ch);
  let start = offset;
  while (inWord(chars[start - 1])) start--;
  let end = offset + 1;
  while (inWord(chars[end])) end++;
  return missingLetterName([chars.slice(start, offset).join(''), '_', chars.slice(offset + 1, end).join('')], 1);
}

/**
 * The pieces of a line written with its gaps as marks ("Te _ mucho."), as
 * `missingName` takes them: a gap (null) between each two pieces.
 */
export function withGaps(pieces: readonly string[]): (string | null)[] {
  return pieces.flatMap((piece, i) => (i === 0 ? [piece] : [null, piece]));
}

/**
 * A gap's field named by the line that holds it, its gaps as "…":
 * "Palabra faltante en: La …"; numbered when the line has more than one, and
 * followed by where the line stands when given. `what` says what the gap takes.
 */
export function missingName(what: string, parts: readonly (string | null)[], at: number, where?: string): string {
  const gaps = parts.filter((p) => p === null).length;
  const line = parts
    .map((p) => p ?? '…')
    .join(' ')
    .replace(/\s+/g, ' ')
    .replace(/… (?=[.,;:!?)»])/gu, '…')
    .trim();
  return `${what}${gaps > 1 ? ` ${at + 1}` : ''} en: ${line}${where ? `, ${where}` : ''}`;
}

/** A missing word's field: `missingName` of a word. */
export function missingWordName(parts: readonly (string | null)[], at: number, where?: string): string {
  return missingName('Palabra faltante', parts, at, where);
}

export type Row = 'top' | 'middle' | 'bottom';
export type Column = 'left' | 'centre' | 'right';
const ROW_WORDS: Record<Row, string> = { top: 'arriba', middle: 'en el medio', bottom: 'abajo' };
const COLUMN_WORDS: Record<Column, string> = { left: 'a la izquierda', centre: 'en el centro', right: 'a la derecha' };

/** Where something stands on a picture or a page, in words: "arriba a la derecha", "en el centro". */
export function placeWords(row: Row, column: Column): string {
  return row === 'middle' && column === 'centre' ? 'en el centro' : `${ROW_WORDS[row]} ${COLUMN_WORDS[column]}`;
}
