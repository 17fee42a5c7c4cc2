import { useCallback } from 'react';
import { useRightWords } from '../shared/right-words';

/** What a right pair says: the two things it joined. */
export const joinedLine = (left: string, word: string): string => `¡Muy bien! «${left}» va con «${word}».`;

/** One side of a joined pair: a picture, a word, or a card named by its own text. */
export interface JoinedThing {
  text: string;
  kind: 'imagen' | 'palabra' | 'texto';
}

const called = ({ text, kind }: JoinedThing): string => (kind === 'imagen' ? `imagen de ${text}` : kind === 'palabra' ? `palabra ${text}` : text);

/**
 * A joined item's or word's name, where it was "Seleccionar …": what it is
 * and what it is joined with, so a picture and a word of the same text are
 * told apart ("imagen de pez, unida con la palabra pez").
 */
export const joinedName = (self: JoinedThing, other: JoinedThing): string =>
  `${called(self)}, ${self.kind === 'texto' ? 'unido' : 'unida'} con ${other.kind === 'texto' ? '' : 'la '}${called(other)}`;

/**
 * A right pair told in words, where a colour or an arrow alone showed it:
 * `line` shows the last pair joined until `clear` (a miss, a reset), and each
 * pair is said, the same words again included.
 */
export function useJoinedLine() {
  const { line, right, clear } = useRightWords();
  const join = useCallback((left: string, word: string) => right(joinedLine(left, word)), [right]);
  return { line: line(), join, clear };
}
