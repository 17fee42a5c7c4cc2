// The lit word of each text block of a page while the narration plays,
// read from the narration element's clock on every animation frame ("timeupdate"
// comes only a few times a second). A change is drawn in the same frame.
import { useEffect, useState } from 'react';
import { flushSync } from 'react-dom';
import type { BookTextBlock } from '../../data/document-types';
import { findActiveWordIndex } from '../text/text-layout';
import { getNarrationAudio } from './narration-slot';
import { FOLLOW_START, followWord, type WordFollow } from './word-follower';

type Lit = readonly (number | null)[];

const sameLit = (a: Lit, b: Lit) => a.length === b.length && a.every((x, i) => x === b[i]);

/**
 * Per block, the index of its lit word (null: none). While a segment plays,
 * each frame follows its blocks' words; otherwise `time` decides, as before
 * the narration starts or in tests that set it.
 */
export function useFollowedWords(
  blocks: readonly BookTextBlock[] | undefined,
  activeSegmentId: string | number | null | undefined,
  time: number,
): Lit {
  const [followed, setFollowed] = useState<Lit | null>(null);

  useEffect(() => {
    setFollowed(null);
    if (!blocks || blocks.length === 0 || activeSegmentId == null) return;
    let audio: HTMLAudioElement | null = null;
    let follows: WordFollow[] = [];
    let last: Lit = [];
    let frame = 0;
    const step = () => {
      frame = requestAnimationFrame(step);
      const current = getNarrationAudio();
      if (current !== audio) {
        audio = current;
        follows = blocks.map(() => FOLLOW_START);
      }
      if (!audio) return;
      const t = audio.currentTime;
      const lit = blocks.map((block, i) => {
        const words = block.wordTimestamps;
        if (!words || words.length === 0 || !block.audioSegmentId || block.audioSegmentId !== activeSegmentId) return null;
        const next = followWord(words, follows[i], t);
        follows[i] = next.follow;
        return next.lit;
      });
      if (sameLit(lit, last)) return;
      last = lit;
      flushSync(() => setFollowed(lit));
    };
    frame = requestAnimationFrame(step);
    return () => cancelAnimationFrame(frame);
  }, [blocks, activeSegmentId]);

  if (followed && followed.length === (blocks?.length ?? 0)) return followed;
  return (blocks ?? []).map((block) => findActiveWordIndex(block, time, activeSegmentId));
}
