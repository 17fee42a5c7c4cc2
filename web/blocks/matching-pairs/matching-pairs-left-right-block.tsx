import { useEffect, useRef } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { isNarrationPlaying, playAudio } from '../../shared/audio/audio-manager';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { useMeasuredLayout, type Measuring } from '../shared/use-measured-layout';
import { useArrowIds } from './arrow-ids';
import { ArrowLayer, MatchArrow } from './arrow-layer';
import { LeftRightItemCard, LeftRightWordCard } from './left-right-cards';
import { DEFAULT_LEFT_RIGHT_SUCCESS, followWordClip, itemImageSize, leftRightWords, wordClip, wordComplete } from './left-right-logic';
import { MatchingFrame, useShuffledOrder } from './matching-frame';
import { arrowColor, readMatchingPairs } from './logic';
import { useArrowMatching } from './use-arrow-matching';

/** Seconds over which a new arrow is drawn. */
const ARROW_DRAW_S = 0.25;

/** Room, in the block's letters, that the items and the words need side by side. */
const SIDE_BY_SIDE_EM = 22;

/** The margin right of the stacked items and words (the row's pr-4), where their arrows run. */
const STACKED_GUTTER = 16;

/**
 * Whether the words stand under the items: with large letters in a narrow
 * column, side by side, a word of either would break. The layer's width and
 * letters do not depend on the decision, so it does not swing.
 */
const stackedColumns = (layer: HTMLElement): Measuring<boolean> => ({
  boxes: [layer],
  decide: () => {
    if (layer.clientWidth === 0) return undefined;
    const em = parseFloat(getComputedStyle(layer).fontSize) || 16;
    return layer.clientWidth < SIDE_BY_SIDE_EM * em;
  },
});

/** "matching-pairs" with variant "left-right": items on the left, shuffled words on the right; several items may share a word. */
export function MatchingPairsLeftRightBlock({ block }: { block: ContentBlock }) {
  const record = readMatchingPairs(block);
  const { pairs } = record;
  const { order: words, reshuffle } = useShuffledOrder<string>(block.pairs, () => leftRightWords(pairs));
  const ids = useArrowIds();
  const [layerRef, stacked] = useMeasuredLayout<boolean, HTMLDivElement>(false, stackedColumns);
  const matching = useArrowMatching((matches) => document.getElementById(ids.from(pairs.findIndex((p) => !matches.has(p.left)))), pairs.length);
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
      <div ref={layerRef}>
        <ArrowLayer>
          {/* Stacked, the items and the words keep to the right edge, and their arrows run down the margin beside them. */}
          <div className={stacked ? 'flex flex-col items-end gap-6 py-2 pl-2 pr-4' : 'flex justify-center gap-8 p-2 sm:gap-16'}>
            <div className="flex w-full max-w-md flex-col gap-3 sm:gap-4">
              {pairs.map((pair, i) => (
                <LeftRightItemCard
                  key={pair.left}
                  id={ids.from(i)}
                  pair={pair}
                  isSelected={selected === pair.left}
                  isMatched={matches.has(pair.left)}
                  joinedWith={matches.get(pair.left)}
                  isDisabled={matches.has(pair.left) || locked}
                  large={size === 'lg'}
                  hideText={size === 'xl'}
                  onSelect={() => selectItem(pair.left, pair.leftAudioSrc)}
                />
              ))}
            </div>
            {/* Stacked, the words stand in from the items' edge by more than an arrow's head, which the arrow turns in to. */}
            <div className={`flex w-full max-w-xs flex-col justify-center gap-4 sm:gap-5 ${stacked ? 'items-end pr-6' : 'items-center'}`}>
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
              endAnchor={stacked ? 'right' : 'left'}
              gutter={stacked ? STACKED_GUTTER / 2 : undefined}
              color={arrowColor(a)}
              drawSeconds={ARROW_DRAW_S}
            />
          ))}
        </ArrowLayer>
      </div>
    </MatchingFrame>
  );
}
