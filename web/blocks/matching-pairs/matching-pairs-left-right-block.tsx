import { useEffect, useRef } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { isNarrationPlaying, playAudio } from '../../shared/audio/audio-manager';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { useArrowIds } from './arrow-ids';
import { ArrowLayer, MatchArrow } from './arrow-layer';
import { LeftRightItemCard, LeftRightWordCard } from './left-right-cards';
import { DEFAULT_LEFT_RIGHT_SUCCESS, followWordClip, itemImageSize, leftRightWords, wordClip, wordComplete } from './left-right-logic';
import { MatchingFrame, useShuffledOrder } from './matching-frame';
import { arrowColor, readMatchingPairs } from './logic';
import { useArrowMatching } from './use-arrow-matching';

/** Seconds over which a new arrow is drawn. */
const ARROW_DRAW_S = 0.25;

/** "matching-pairs" with variant "left-right": items on the left, shuffled words on the right; several items may share a word. */
export function MatchingPairsLeftRightBlock({ block }: { block: ContentBlock }) {
  const record = readMatchingPairs(block);
  const { pairs } = record;
  const { order: words, reshuffle } = useShuffledOrder<string>(block.pairs, () => leftRightWords(pairs));
  const ids = useArrowIds();
  const matching = useArrowMatching((matches) => document.getElementById(ids.from(pairs.findIndex((p) => !matches.has(p.left)))));
  const { selected, matches, wrongWord, arrows, misses } = matching;
  // Deferred clips and clears belong to one attempt; a newer pick, a reset or unmounting drops them.
  const attempt = useRef(0);
  useEffect(
    () => () => {
      attempt.current++;
    },
    [],
  );

  if (words === null || pairs.length === 0) return null;
  const found = matches.size;
  const size = itemImageSize(block.largeImages, block.hideLeftText);

  const selectItem = (left: string, audioSrc?: string) => {
    if (matching.select(left) && audioSrc && !isNarrationPlaying()) playAudio(audioSrc);
  };

  const pickWord = (word: string, j: number) => {
    if (selected === null || wrongWord !== null || wordComplete(pairs, matches, word)) return;
    const i = pairs.findIndex((p) => p.left === selected);
    if (i < 0) return;
    const n = ++attempt.current;
    const clipSrc = wordClip(pairs, word);
    const clip = clipSrc && !isNarrationPlaying() ? playAudio(clipSrc) : null;
    const correct = pairs[i].right === word;
    matching.attempt(i, j, selected, word, correct);
    const isCurrent = () => attempt.current === n;
    if (correct) {
      followWordClip(clip, { isCurrent, feedback: () => playAudio(FEEDBACK_WELL_DONE), clear: null });
      return;
    }
    followWordClip(clip, {
      isCurrent,
      feedback: () => playAudio(FEEDBACK_TRY_AGAIN),
      clear: matching.clearWrong,
    });
  };

  const reset = () => {
    attempt.current++;
    matching.reset();
    reshuffle();
  };

  const locked = wrongWord !== null;
  return (
    <MatchingFrame block={block} record={record} found={found} misses={misses} defaultSuccess={DEFAULT_LEFT_RIGHT_SUCCESS} onReset={reset} verdict={matching.line} doneRef={matching.doneRef}>
      <ArrowLayer>
        <div className="flex justify-center gap-8 p-2 sm:gap-16">
          <div className="flex w-full max-w-md flex-col gap-3 sm:gap-4">
            {pairs.map((pair, i) => (
              <LeftRightItemCard
                key={pair.left}
                id={ids.from(i)}
                pair={pair}
                isSelected={selected === pair.left}
                isMatched={matches.has(pair.left)}
                isDisabled={matches.has(pair.left) || locked}
                large={size === 'lg'}
                hideText={size === 'xl'}
                onSelect={() => selectItem(pair.left, pair.leftAudioSrc)}
              />
            ))}
          </div>
          <div className="flex w-full max-w-xs flex-col items-center justify-center gap-4 sm:gap-5">
            {words.map((word, j) => {
              const complete = wordComplete(pairs, matches, word);
              return (
                <LeftRightWordCard
                  key={word}
                  id={ids.to(j)}
                  label={word}
                  audioSrc={wordClip(pairs, word)}
                  isMatched={complete}
                  isIncorrect={wrongWord === word}
                  isDisabled={complete || selected === null || locked}
                  onSelect={() => pickWord(word, j)}
                />
              );
            })}
          </div>
        </div>
        {arrows.map((a) => (
          <MatchArrow
            key={a.id}
            startId={ids.from(a.fromIdx)}
            endId={ids.to(a.toIdx)}
            startAnchor="right"
            endAnchor="left"
            color={arrowColor(a)}
            drawSeconds={ARROW_DRAW_S}
          />
        ))}
      </ArrowLayer>
    </MatchingFrame>
  );
}
