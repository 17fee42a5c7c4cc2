import { useState } from 'react';
import { ShoppingCart } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { isNarrationPlaying, playAudio } from '../../shared/audio/audio-manager';
import { AudioButton } from '../../shared/widgets/audio-button';
import { ProgressCounter } from '../../shared/widgets/progress-counter';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { useWordTiming } from '../../shared/widgets/use-word-timing';
import { answerClip } from '../shared/feedback';
import { FADE_IN_UP, useSayAnswer } from '../shared/looks';
import { PromptLine } from '../shared/prompt-line';
import { useHintClip } from '../shared/use-hint-clip';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import { lockedButton } from '../shared/locked';
import {
  FRESH_FINDER, WRONG_PICK_MS, answeredCount, hintShown, isAnswered, isUsed, listWordClip, pickWord, readWordFinder,
  selectClue, type FinderState,
} from './logic';

const BINDER_HOLES = 14;

/** "word-finder": pick a clue, then the word of the shopping list that answers it. */
export function WordFinderBlock({ block }: { block: ContentBlock }) {
  const record = readWordFinder(block);
  const [state, setState] = useState<FinderState>(FRESH_FINDER);
  const [listAudio, setListAudio] = useState<HTMLAudioElement | null>(null);
  const spokenItem = useWordTiming(listAudio, record.listAudioTimestamps);
  const timers = useOneShotTimers();
  const sayAnswer = useSayAnswer();
  const answered = answeredCount(state);
  const complete = answered === record.clues.length;
  const showHint = hintShown(record, answered);
  useHintClip(showHint, record.hintAudioSrc);

  const pressClue = (clue: number) => {
    const next = selectClue(state, clue);
    if (next === state) return;
    setState(next);
    const src = record.clues[clue]?.audioSrc;
    if (next.selectedClue === clue && src && !isNarrationPlaying()) playAudio(src);
  };

  const pressWord = (word: string) => {
    const outcome = pickWord(state, record.clues, word);
    if (outcome.kind === 'listen') {
      const src = listWordClip(record, word);
      if (src && !isNarrationPlaying()) playAudio(src);
      return;
    }
    if (outcome.kind === 'ignored') return;
    setState(outcome.state);
    if (outcome.kind === 'right') {
      playAudio(answerClip(block, true, outcome.completes));
      sayAnswer(true);
      return;
    }
    playAudio(answerClip(block, false, false));
    sayAnswer(false);
    timers.later(WRONG_PICK_MS, () => setState((s) => ({ ...s, wrongWord: null })));
  };

  const listLabel = record.listTitle !== undefined ? `Escuchar ${record.listTitle}` : 'Escuchar lista';

  return (
    <div className="flex flex-col gap-4">
      <ProgressCounter current={answered} total={record.clues.length} label="pistas respondidas" onReset={() => setState(FRESH_FINDER)} />
      <PromptLine block={block} />
      <div className="flex flex-col gap-4 sm:flex-row sm:items-start">
        <div className="relative w-full shrink-0 overflow-hidden rounded-xl border border-gray-300 bg-gray-50 py-3 pl-12 pr-3 shadow-md sm:w-52 sm:min-w-[calc(13rem_*_var(--reading-scale,1))] sm:max-w-[50%]">
          <div aria-hidden="true" className="absolute inset-y-2 left-0 flex w-9 flex-col items-center justify-between">
            {Array.from({ length: BINDER_HOLES }, (_, i) => (
              <span key={i} data-testid="binder-hole" className="h-3.5 w-3.5 rounded-full bg-gray-300" />
            ))}
          </div>
          <div aria-hidden="true" className="absolute inset-y-0 left-9 w-px bg-red-400" />
          <div className="mb-2 flex flex-wrap items-center gap-2">
            <ShoppingCart size={18} aria-hidden="true" className="text-gray-600" />
            {record.listTitle !== undefined && (
              <span className="max-w-full flex-1 text-xs font-bold uppercase tracking-wide text-gray-600">{record.listTitle}</span>
            )}
            {record.listAudioSrc !== undefined && <AudioButton audioSrc={record.listAudioSrc} label={listLabel} onAudio={setListAudio} />}
          </div>
          <ul>
            {record.listItems.map((word, k) => {
              const used = isUsed(state, word);
              const wrong = state.wrongWord === word;
              const spoken = spokenItem === k && !used && !wrong;
              return (
                <li key={k} className="border-b border-sky-200 last:border-b-0">
                  <button
                    type="button"
                    aria-label={`${state.selectedClue === null ? 'Escuchar' : 'Seleccionar'} ${word}`}
                    {...lockedButton(used || state.wrongWord !== null, () => pressWord(word))}
                    className={
                      'w-full rounded px-2 py-1.5 text-left font-medium transition-colors ' +
                      (used
                        ? 'text-blk-text-muted line-through'
                        : wrong
                          ? 'animate-[shake_0.4s_ease-in-out] bg-blk-wrong-soft text-blk-wrong-strong'
                          : spoken
                            ? 'bg-blk-spoken text-blk-on-spoken'
                            : 'text-gray-800 hover:bg-primary/10')
                    }
                  >
                    {word}
                  </button>
                </li>
              );
            })}
          </ul>
        </div>
        <div className="flex min-w-0 flex-1 flex-col gap-3">
          {record.clues.map((clue, c) => {
            const answer = state.answersByClue[c];
            const done = isAnswered(state, c);
            const selected = state.selectedClue === c;
            return (
              <button
                key={c}
                type="button"
                aria-pressed={selected}
                {...lockedButton(done, () => pressClue(c))}
                className={
                  'flex flex-col gap-2 rounded-xl border-2 px-4 py-3 text-left transition-colors ' +
                  (done
                    ? 'border-blk-right bg-blk-right/10'
                    : selected
                      ? 'border-blk-right bg-primary/5 shadow-md'
                      : 'border-gray-300 bg-white hover:border-gray-400')
                }
              >
                <span className={`font-semibold ${done ? 'text-blk-right-strong' : selected ? 'text-primary-dark' : 'text-gray-800'}`}>{clue.text}</span>
                <span
                  data-testid="answer-line"
                  className={`border-b-2 pb-0.5 ${done || selected ? 'border-solid border-blk-right' : 'border-dashed border-gray-300'}`}
                >
                  {done ? (
                    <span className="font-bold text-blk-right-strong">{answer}</span>
                  ) : selected ? (
                    <span className="italic text-gray-600">Toca una palabra de la lista…</span>
                  ) : (
                    '\u00a0'
                  )}
                </span>
              </button>
            );
          })}
        </div>
      </div>
      {showHint && <p className={`text-center text-sm italic text-gray-500 ${FADE_IN_UP}`}>{record.hint}</p>}
      {complete && <SuccessBanner title="¡Muy bien!" message={record.successMessage} />}
    </div>
  );
}
