// Why a field handed the focus on by itself, said as the next field takes it
// (see focusSaying).

/** A letter judged right, the next box to write in. */
export const AFTER_RIGHT_LETTER = 'Letra correcta: pasamos a la casilla siguiente.';
/** A number judged right, the next one to write. */
export const AFTER_RIGHT_NUMBER = 'Número correcto: pasamos al siguiente.';
/** A word judged right, the next blank. */
export const AFTER_RIGHT_WORD = 'Palabra correcta: pasamos a la siguiente.';
/** A letter written, not judged yet (a word or a card is checked whole). */
export const AFTER_LETTER = 'Letra escrita: pasamos a la casilla siguiente.';
/** A punctuation mark written, not judged yet. */
export const AFTER_MARK = 'Signo escrito: pasamos al siguiente.';
/** A blank filled to its length, not judged yet. */
export const AFTER_FULL_BLANK = 'Espacio completo: pasamos al siguiente.';
/** An exercise answered, the next one to answer. */
export const NEXT_EXERCISE = 'Pasamos al ejercicio siguiente.';
