// The "**…**" marks that document and story texts use for bold stretches.

export interface BoldPiece {
  text: string;
  bold: boolean;
}

/** A text cut at each "**…**" pair (something, but no "*", inside); other marks stay as typed. */
export function boldPieces(value: string): BoldPiece[] {
  const pieces: BoldPiece[] = [];
  let from = 0;
  for (const match of value.matchAll(/\*\*([^*]+)\*\*/g)) {
    const at = match.index ?? 0;
    if (at > from) pieces.push({ text: value.slice(from, at), bold: false });
    pieces.push({ text: match[1], bold: true });
    from = at + match[0].length;
  }
  if (from < value.length) pieces.push({ text: value.slice(from), bold: false });
  return pieces;
}
