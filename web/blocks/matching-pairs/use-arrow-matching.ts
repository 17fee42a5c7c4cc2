import { useLayoutEffect, useRef, useState } from 'react';
import { focusFromLocked } from '../shared/focus-later';
import { useTryAgain } from '../shared/looks';
import { useJoinedLine } from './joined-line';
import type { ArrowAttempt } from './logic';

/**
 * What the two arrow variants keep alike: the picked item, the matches, the
 * wrong word on show, the arrows drawn and the misses. Sounds and timing stay
 * with each variant.
 */
export function useArrowMatching(firstOpenItem: (matches: ReadonlyMap<string, string>) => HTMLElement | null, total: number) {
  const [selected, setSelected] = useState<string | null>(null);
  const [matches, setMatches] = useState<ReadonlyMap<string, string>>(new Map());
  const [wrongWord, setWrongWord] = useState<string | null>(null);
  const [arrows, setArrows] = useState<ArrowAttempt[]>([]);
  const [misses, setMisses] = useState(0);
  // Arrows keep their key while they stay, so they are not drawn again.
  const nextArrowId = useRef(0);
  // A red arrow alone is colour only: a wrong attempt also leaves the line.
  const tryAgain = useTryAgain();
  // A green arrow alone is colour only too: a right pair says what it joined, until the banner of the last one.
  const joined = useJoinedLine();
  const doneRef = useRef<HTMLElement>(null);
  const pickNext = useRef(firstOpenItem);
  pickNext.current = firstOpenItem;
  // A word locks the moment it is tried: its focus goes to the try-again line
  // on a miss, else to the next item still open, else to the success banner.
  useLayoutEffect(() => {
    focusFromLocked(wrongWord !== null ? tryAgain.lineRef.current : (pickNext.current(matches) ?? doneRef.current));
  }, [wrongWord, matches, tryAgain.lineRef]);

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
      joined.join(left, word);
      setMatches((m) => new Map(m).set(left, word));
      setSelected(null);
      return;
    }
    tryAgain.wrong();
    joined.clear();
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
    joined.clear();
    tryAgain.clear();
  };

  return { selected, matches, wrongWord, arrows, misses, line: tryAgain.line ?? (matches.size < total ? joined.line : null), doneRef, select, attempt, clearWrong, reset };
}
