import { useCallback, useState } from 'react';
import { StatusText } from '../../shared/widgets/status-region';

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
  const [joined, setJoined] = useState<{ left: string; word: string; round: number } | null>(null);
  const join = useCallback((left: string, word: string) => setJoined((now) => ({ left, word, round: (now?.round ?? 0) + 1 })), []);
  const clear = useCallback(() => setJoined(null), []);
  const line = joined && (
    <StatusText
      as="div"
      text={joinedLine(joined.left, joined.word)}
      round={joined.round}
      data-verdict="right"
      className="rounded-xl border border-success bg-success-light px-4 py-3 text-center font-bold text-success-dark"
    />
  );
  return { line, join, clear };
}
