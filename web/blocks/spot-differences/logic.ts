// Judging rules of the spot-the-differences block.
import type { ContentBlock } from '../../data/document-types';

export type SpotMode = 'tap-wrong' | 'tap-correct';

export interface Segment {
  text: string;
  isDifference?: boolean;
  isCorrection?: boolean;
}
export type Line = Segment[];

export interface MessageCardRecord {
  date?: string;
  recipient?: string;
  body?: string;
  signature?: string;
  audioSrc?: string;
  audioTimestamps?: { word: string; start: number; end: number }[];
}

export function spotMode(block: ContentBlock): SpotMode {
  return block.mode === 'tap-correct' ? 'tap-correct' : 'tap-wrong';
}

/** The target comes from the record as it is; it is never counted from the lines. */
export function spotTarget(block: ContentBlock): number {
  const raw = spotMode(block) === 'tap-correct' ? block.totalCorrections : block.totalDifferences;
  return typeof raw === 'number' && Number.isFinite(raw) && raw > 0 ? raw : 0;
}

function readLines(raw: unknown): Line[] {
  if (!Array.isArray(raw)) return [];
  return raw.map((line) =>
    Array.isArray(line)
      ? line.filter((s): s is Segment => !!s && typeof s === 'object' && typeof (s as Segment).text === 'string')
      : [],
  );
}

/** The tappable lines of the current mode. */
export function spotLines(block: ContentBlock): Line[] {
  return readLines(spotMode(block) === 'tap-correct' ? block.correctCardLines : block.errorLines);
}

export const segmentKey = (line: number, segment: number) => `${line}:${segment}`;

/** The number of each line's first piece, counting every piece of the card from 1. */
export function firstPieceNumbers(lines: readonly Line[]): number[] {
  let next = 1;
  return lines.map((line) => {
    const first = next;
    next += line.length;
    return first;
  });
}

// What a reader says for a sign a piece may be made of alone.
const SIGN_WORDS: Record<string, string> = {
  '.': 'punto', ',': 'coma', ':': 'dos puntos', ';': 'punto y coma', '¿': 'abre interrogación', '?': 'cierra interrogación',
  '¡': 'abre exclamación', '!': 'cierra exclamación', '(': 'abre paréntesis', ')': 'cierra paréntesis', '-': 'guion',
  '—': 'raya', '"': 'comillas', '«': 'abre comillas', '»': 'cierra comillas', '…': 'puntos suspensivos',
};

/**
 * A piece's accessible name: its number and its words, never whether it is
 * an answer; `mark` says it was already marked. A piece of signs alone (":")
 * says them in words before them, "Parte 4: dos puntos (:)".
 */
export function pieceName(number: number, text: string, mark?: string): string {
  let words = text.replace(/\s+/g, ' ').trim();
  if (words !== '' && !/[\p{L}\p{N}]/u.test(words)) {
    const spoken = Array.from(words.replace(/ /g, '')).map((sign) => SIGN_WORDS[sign] ?? 'signo');
    words = `${spoken.join(', ')} (${words})`;
  }
  return `Parte ${number}${words === '' ? '' : `: ${words}`}${mark ? `, ${mark}` : ''}`;
}

export type TapOutcome = 'ignored' | 'right' | 'wrong';

/** How one tap on (line, segment) is judged. */
export function judgeTap(
  mode: SpotMode,
  lines: Line[],
  found: ReadonlySet<string>,
  target: number,
  line: number,
  segment: number,
): TapOutcome {
  if (isDone(found, target)) return 'ignored';
  const seg = lines[line]?.[segment];
  if (!seg) return 'ignored';
  if (found.has(segmentKey(line, segment))) return 'ignored';
  const right = mode === 'tap-correct' ? seg.isCorrection === true : seg.isDifference === true;
  return right ? 'right' : 'wrong';
}

export function isDone(found: ReadonlySet<string>, target: number): boolean {
  return target > 0 && found.size >= target;
}

export function countText(mode: SpotMode, found: number, target: number): string {
  if (mode === 'tap-correct') {
    return `${found} de ${target} ${target === 1 ? 'corrección señalada' : 'correcciones señaladas'}`;
  }
  return `${found} de ${target} diferencias encontradas`;
}

export function missesText(misses: number): string {
  return `${misses} ${misses === 1 ? 'intento fallido' : 'intentos fallidos'}`;
}

/** The words of a card in reading order, numbered across its four texts. */
export function cardWords(card: MessageCardRecord): { field: 'date' | 'recipient' | 'body' | 'signature'; words: { text: string; index: number }[] }[] {
  let next = 0;
  return (['date', 'recipient', 'body', 'signature'] as const).map((field) => {
    const text = typeof card[field] === 'string' ? (card[field] as string) : '';
    const words = text.split(/\s+/).filter((w) => w !== '').map((w) => ({ text: w, index: next++ }));
    return { field, words };
  });
}

/**
 * A piece's text cut into the spaces at its edges and the rest. The spaces
 * stand outside the piece's button: at a button's edge they are dropped, and
 * the words on both sides run into each other. A piece of spaces only stays whole.
 */
export function edgeSpaces(text: string): { before: string; core: string; after: string } {
  const match = /^(\s*)([\s\S]*?)(\s*)$/.exec(text);
  if (!match || match[2] === '') return { before: '', core: text, after: '' };
  return { before: match[1], core: match[2], after: match[3] };
}
