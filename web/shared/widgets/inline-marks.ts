// The "{{ }}" marks inside block texts, parsed into pieces for rendering as
// elements; content text never reaches the page as markup.

export interface MarkedPiece {
  text: string;
  red: boolean;
}

/**
 * Words of a read-along text with the marks removed. Marks do not nest and
 * an unclosed mark runs to the end; a word is red when its first character
 * lay inside a mark. A "}}" outside a mark is text, unless `dropStrayClose`
 * asks for every mark string to go (the paragraphs of a text box).
 */
export function readAlongWords(content: string, { dropStrayClose = false } = {}): MarkedPiece[] {
  const words: MarkedPiece[] = [];
  let inside = false;
  let word = '';
  let red = false;
  const close = () => {
    if (word !== '') words.push({ text: word, red });
    word = '';
  };
  for (let i = 0; i < content.length; i++) {
    if (!inside && content.startsWith('{{', i)) {
      inside = true;
      i++;
      continue;
    }
    if ((inside || dropStrayClose) && content.startsWith('}}', i)) {
      inside = false;
      i++;
      continue;
    }
    const ch = content[i];
    if (/\s/.test(ch)) {
      close();
      continue;
    }
    if (word === '') red = inside;
    word += ch;
  }
  close();
  return words;
}

/**
 * A text cut at every match of `mark`, a global pattern whose first group is
 * the marked text; `inside` tells the pieces that group held from the rest.
 */
export function splitAtMarks(text: string, mark: RegExp): { text: string; inside: boolean }[] {
  const pieces: { text: string; inside: boolean }[] = [];
  let from = 0;
  for (const match of text.matchAll(mark)) {
    const at = match.index ?? 0;
    if (at > from) pieces.push({ text: text.slice(from, at), inside: false });
    pieces.push({ text: match[1], inside: true });
    from = at + match[0].length;
  }
  if (from < text.length) pieces.push({ text: text.slice(from), inside: false });
  return pieces;
}

const RED_SEGMENT = /\{\{([^}]+)\}\}/g;

/**
 * A text cut at every "{{…}}" segment with at least one character inside;
 * empty braces and an unclosed "{{" stay as typed.
 */
export function splitRedMarks(text: string): MarkedPiece[] {
  return splitAtMarks(text, RED_SEGMENT).map((piece) => ({ text: piece.text, red: piece.inside }));
}

/** The words of a marked text without its marks, as a screen reader should say them. */
export function plainText(content: string): string {
  return readAlongWords(content).map((w) => w.text).join(' ');
}

/** A listen button's name that says what it plays: its first words. */
export function listenLabel(content: string, max = 6): string {
  const words = readAlongWords(content).map((w) => w.text);
  if (words.length === 0) return 'Escuchar';
  return `Escuchar: ${words.slice(0, max).join(' ')}${words.length > max ? '…' : ''}`;
}
