import { useRef, useState } from 'react';
import { useTryAgain } from '../shared/looks';
import type { ArrowAttempt } from './logic';

/**
 * What the two arrow variants keep alike: the picked item, the matches, the
 * wrong word on show, the arrows drawn and the misses. Sounds and timing stay
 * with each variant.
 */
export function useArrowMatching() {
  const [selected, setSelected] = useState<string | null>(null);
  const [matches, setMatches] = useState<ReadonlyMap<string, string>>(new Map());
  const [wrongWord, setWrongWord] = useState<string | null>(null);
  const [arrows, setArrows] = useState<ArrowAttempt[]>([]);
  const [misses, setMisses] = useState(0);
  // Arrows keep their key while they stay, so they are not drawn again.
  const nextArrowId = useRef(0);
  // A red arrow alone is colour only: a wrong attempt also leaves the line.
  const tryAgain = useTryAgain();

  /** Picks an item, or drops it when picked again; true when it became the pick. */
  const select = (left: string): boolean => {
    if (matches.has(left) || wrongWord !== null) return false;
    if (selected === left) {
      setSelected(null);
      return false;
    }
    setSelected(left);
    return true;
  };

  /** Draws the attempt from item i to word j; a right one becomes a match, a wrong one shows until clearWrong. */
  const attempt = (i: number, j: number, left: string, word: string, correct: boolean) => {
    setArrows((list) => [...list, { id: nextArrowId.current++, fromIdx: i, toIdx: j, correct, colorIdx: matches.size }]);
    if (correct) {
      tryAgain.clear();
      setMatches((m) => new Map(m).set(left, word));
      setSelected(null);
      return;
    }
    tryAgain.wrong();
    setWrongWord(word);
    setMisses((m) => m + 1);
  };

  const clearWrong = () => {
    setWrongWord(null);
    setSelected(null);
    setArrows((list) => list.filter((a) => a.correct));
  };

  const reset = () => {
    setMatches(new Map());
    setSelected(null);
    setWrongWord(null);
    setArrows([]);
    setMisses(0);
    tryAgain.clear();
  };

  return { selected, matches, wrongWord, arrows, misses, line: tryAgain.line, select, attempt, clearWrong, reset };
}
