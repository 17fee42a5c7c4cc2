import { useMemo } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { useLatestState } from '../../shared/state/use-latest-state';
import { ProgressCounter } from '../../shared/widgets/progress-counter';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { answerClip } from '../shared/feedback';
import { useSayAnswer } from '../shared/looks';
import { PromptLine } from '../shared/prompt-line';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import { lockedButton } from '../shared/locked';
import { SIGN_CORNER, SmallListenButton, WoodenSignFrame } from '../wooden-sign/wooden-sign-frame';
import {
  clearIfStillWrong,
  foundCount,
  letters,
  readVowelHighlight,
  tap,
  tileId,
  vowelTotal,
  wordColors,
  WRONG_TILE_MS,
  type TileState,
  type TileStates,
  type VowelColors,
} from './logic';

// At least the tile's size: a tile grows with the largest letters rather than let its letter out.
const TILE =
  'inline-flex min-h-11 min-w-9 items-center justify-center rounded-lg border-2 px-1 text-lg font-bold leading-none transition-transform ' +
  'active:scale-95 sm:min-h-[52px] sm:min-w-11 sm:text-xl';
const IDLE_LOOK = 'border-blk-line bg-white text-blk-text hover:border-blk-border-strong hover:bg-blk-surface-sunken';
const ERROR_LOOK = 'border-error bg-error-light text-error-dark animate-[shake_0.3s_ease-in-out]';

export interface VowelLetterTileProps {
  ch: string;
  state: TileState | undefined;
  colorScheme: VowelColors;
  onTap: () => void;
}

export function VowelLetterTile({ ch, state, colorScheme, onTap }: VowelLetterTileProps) {
  const found = state === 'found';
  return (
    <button
      type="button"
      aria-label={found ? `Letra ${ch}, es vocal` : `Letra ${ch}`}
      data-tile-state={state ?? 'idle'}
      {...lockedButton(found, onTap)}
      className={`${TILE} ${found ? '' : state === 'error' ? ERROR_LOOK : IDLE_LOOK}`}
      style={found ? { backgroundColor: colorScheme.fill, color: colorScheme.text, borderColor: colorScheme.border } : undefined}
    >
      {ch}
    </button>
  );
}

export interface VowelSignWordProps {
  word: string;
  wordIdx: number;
  letterStates: TileStates;
  onTapLetter: (charIdx: number, ch: string) => void;
  audioSrc?: string;
}

export function VowelSignWord({ word, wordIdx, letterStates, onTapLetter, audioSrc }: VowelSignWordProps) {
  const colors = wordColors(wordIdx);
  return (
    // A word's tiles wrap on the sign rather than widen it past the page.
    <div className="relative max-w-full">
      <WoodenSignFrame>
        <div className="flex flex-wrap justify-center gap-1 sm:gap-1.5">
          {letters(word).map((ch, c) => (
            <VowelLetterTile
              key={c}
              ch={ch}
              state={letterStates[tileId(wordIdx, c)]}
              colorScheme={colors}
              onTap={() => onTapLetter(c, ch)}
            />
          ))}
        </div>
      </WoodenSignFrame>
      {audioSrc && (
        <div className={SIGN_CORNER}>
          <SmallListenButton audioSrc={audioSrc} label={word} />
        </div>
      )}
    </div>
  );
}

/** "vowel-highlight": tap every vowel of the words on the signs. */
export function VowelHighlightBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readVowelHighlight(block), [block]);
  const total = useMemo(() => vowelTotal(record.words), [record]);
  // Handlers judge against what is on screen, not a stale closure.
  const [states, show, shown] = useLatestState<TileStates>({});
  const timers = useOneShotTimers();
  const sayAnswer = useSayAnswer();

  const tapLetter = (wordIdx: number, charIdx: number, ch: string) => {
    const { states: next, judgement } = tap(shown.current, wordIdx, charIdx, ch);
    if (judgement === 'ignored') return;
    show(next);
    if (judgement === 'vowel') {
      playAudio(answerClip(block, true, foundCount(next) === total));
      sayAnswer(true);
    } else {
      playAudio(answerClip(block, false, false));
      sayAnswer(false);
      const id = tileId(wordIdx, charIdx);
      // A reset does not stop it: it only clears a tile that is still wrong.
      timers.later(WRONG_TILE_MS, () => show(clearIfStillWrong(shown.current, id)));
    }
  };

  const found = foundCount(states);
  return (
    <div className="flex flex-col gap-5">
      <ProgressCounter current={found} total={total} label="vocales encontradas" onReset={() => show({})} />
      <PromptLine block={block} className="text-base sm:text-lg" />
      <div className="flex flex-col items-center gap-4 sm:gap-5">
        {record.words.map((word, w) => (
          <VowelSignWord
            key={w}
            word={word}
            wordIdx={w}
            letterStates={states}
            onTapLetter={(c, ch) => tapLetter(w, c, ch)}
            audioSrc={Object.prototype.hasOwnProperty.call(record.wordAudioSrc, word) ? record.wordAudioSrc[word] : undefined}
          />
        ))}
      </div>
      {found === total && <SuccessBanner title="¡Muy bien!" message={record.successMessage} />}
    </div>
  );
}
