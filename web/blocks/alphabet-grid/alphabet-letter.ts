// One letter or digraph of the alphabet blocks (grid, fill grid, cursive
// grid, and the reference overlay), and the split into letters and digraphs
// that all of them draw the same way.
import { maybeText, recordEntries, textOrNumber } from '../shared/fields';

export interface AlphabetLetter {
  /** The letter as shown ("A", "Ch"); unique within a block, it names the card. */
  display: string;
  /** True places the entry in the digraph section. */
  isDigraph?: boolean;
  /** The letter's clip. */
  audioSrc?: string;
  /** Example word under the letter (alphabet grid). */
  word?: string;
  wordSrc?: string;
  imageSrc?: string;
  /** The lower-case text to type (fill grid). */
  expected?: string;
  /** The letter's cursive form (cursive grid). */
  cursive?: string;
}

/** Label of the second grid. */
export const DIGRAPHS_LABEL = 'Dígrafos tradicionales';

/** An entry with its index in the block's `letters` list. */
export interface PlacedLetter {
  entry: AlphabetLetter;
  index: number;
}

/** The block's `letters`, each field read as its kind; anything that is not a record is dropped. */
export function readAlphabetLetters(value: unknown): AlphabetLetter[] {
  return recordEntries(value)
    .filter((v) => !Array.isArray(v))
    .map((v) => ({
      display: textOrNumber(v.display),
      isDigraph: v.isDigraph === true ? true : undefined,
      audioSrc: maybeText(v.audioSrc),
      word: maybeText(v.word),
      wordSrc: maybeText(v.wordSrc),
      imageSrc: maybeText(v.imageSrc),
      expected: maybeText(v.expected),
      cursive: maybeText(v.cursive),
    }));
}

/** Entries without `isDigraph` true form the main grid, the others the digraph grid; list order kept. */
export function splitLetters(letters: readonly AlphabetLetter[]): { letters: PlacedLetter[]; digraphs: PlacedLetter[] } {
  const placed = letters.map((entry, index) => ({ entry, index }));
  return {
    letters: placed.filter((p) => p.entry.isDigraph !== true),
    digraphs: placed.filter((p) => p.entry.isDigraph === true),
  };
}
