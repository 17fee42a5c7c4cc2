import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import { ArrowPictureCard, ArrowWordCard, topCard } from './arrow-cards';
import { useArrowIds } from './arrow-ids';
import { ArrowLayer, MatchArrow } from './arrow-layer';
import { MatchingFrame, useShuffledOrder } from './matching-frame';
import { useArrowMatching } from './use-arrow-matching';
import { arrowColor, DEFAULT_ARROW_SUCCESS, readMatchingPairs, WRONG_PICK_MS } from './logic';

/** Seconds over which a new arrow is drawn. */
const ARROW_DRAW_S = 0.3;

/** "matching-pairs" with variant "arrow": pictures above shuffled words, every attempt drawn as an arrow. */
export function MatchingPairsArrowBlock({ block }: { block: ContentBlock }) {
  const record = readMatchingPairs(block);
  const { pairs } = record;
  const { order: words, reshuffle } = useShuffledOrder<string>(block.pairs, () => pairs.map((p) => p.right));
  const ids = useArrowIds();
  const matching = useArrowMatching((matches) => document.getElementById(ids.from(pairs.findIndex((p) => !matches.has(p.left)))), pairs.length);
  const { selected, matches, wrongWord, arrows, misses } = matching;
  const { later, cancelAll } = useOneShotTimers();

  if (words === null || pairs.length === 0) return null;
  const foundWords = new Set(matches.values());
  const found = matches.size;

  const selectPicture = (left: string, audioSrc?: string) => {
    if (matching.select(left) && audioSrc) playAudio(audioSrc);
  };

  const pickWord = (word: string, j: number) => {
    if (selected === null || foundWords.has(word) || wrongWord !== null) return;
    const i = pairs.findIndex((p) => p.left === selected);
    if (i < 0) return;
    const correct = pairs[i].right === word;
    matching.attempt(i, j, selected, word, correct);
    if (correct) {
      playAudio(FEEDBACK_WELL_DONE);
      return;
    }
    playAudio(FEEDBACK_TRY_AGAIN);
    later(WRONG_PICK_MS, matching.clearWrong);
  };

  const reset = () => {
    cancelAll();
    matching.reset();
    reshuffle();
  };

  const locked = wrongWord !== null;
  return (
    <MatchingFrame block={block} record={record} found={found} misses={misses} defaultSuccess={DEFAULT_ARROW_SUCCESS} onReset={reset} verdict={matching.line} doneRef={matching.doneRef}>
      <ArrowLayer>
        <div className="flex flex-wrap justify-center gap-3 p-2 sm:gap-5">
          {pairs.map((pair, i) => (
            <ArrowPictureCard
              key={pair.left}
              id={ids.from(i)}
              pair={pair}
              isSelected={selected === pair.left}
              isMatched={matches.has(pair.left)}
              joinedWith={matches.get(pair.left)}
              isDisabled={matches.has(pair.left) || locked}
              onSelect={() => selectPicture(pair.left, pair.leftAudioSrc)}
            />
          ))}
        </div>
        <div className="h-10 sm:h-14" />
        <div className="flex flex-wrap justify-center gap-3 p-2 sm:gap-5">
          {words.map((word, j) => {
            const partner = pairs.find((p) => matches.get(p.left) === word);
            return (
              <ArrowWordCard
                key={word}
                id={ids.to(j)}
                label={word}
                isMatched={foundWords.has(word)}
                joinedWith={partner && topCard(partner)}
                isIncorrect={wrongWord === word}
                isDisabled={foundWords.has(word) || selected === null || locked}
                onSelect={() => pickWord(word, j)}
              />
            );
          })}
        </div>
        {arrows.map((a) => (
          <MatchArrow
            key={a.id}
            startId={ids.from(a.fromIdx)}
            endId={ids.to(a.toIdx)}
            startAnchor="bottom"
            endAnchor="top"
            color={arrowColor(a)}
            drawSeconds={ARROW_DRAW_S}
          />
        ))}
      </ArrowLayer>
    </MatchingFrame>
  );
}
