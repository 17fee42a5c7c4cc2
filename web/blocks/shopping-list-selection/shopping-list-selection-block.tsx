import { useMemo, useRef, useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { isNarrationPlaying, playAudio } from '../../shared/audio/audio-manager';
import { usePageAudio } from '../../shared/audio/page-audio';
import { useLatestState } from '../../shared/state/use-latest-state';
import { AudioButton } from '../../shared/widgets/audio-button';
import { chooseReadAlongClip } from '../../shared/widgets/read-along';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { useWordTiming } from '../../shared/widgets/use-word-timing';
import { OffsetWordHighlight } from '../intruder-lists/offset-word-highlight';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { FADE_IN_UP, useTryAgain } from '../shared/looks';
import { useHintClip } from '../shared/use-hint-clip';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import {
  activeIndex,
  canClear,
  checkAll,
  clearWrong,
  freshAnswers,
  hintClip,
  hintLines,
  hintsShown,
  isComplete,
  isReady,
  itemClip,
  readShoppingList,
  removeAt,
  tapItem,
  WRONG_DISPLAY_MS,
  type Answer,
  type ShoppingList,
} from './logic';
import { ShoppingListCard } from './shopping-list-card';

const HAND = { fontFamily: 'var(--font-patrick-hand, cursive), cursive' };

function InstructionLine({ record }: { record: ShoppingList }) {
  const page = usePageAudio();
  const [ownClip, setOwnClip] = useState<HTMLAudioElement | null>(null);
  const timed = record.instructionAudioTimestamps.length > 0;
  const active = useWordTiming(timed ? chooseReadAlongClip(ownClip, record.instructionAudioSrc, page) : null, record.instructionAudioTimestamps);
  return (
    // The listen button goes under the instruction when its longest word would not fit beside it.
    <div className="flex flex-wrap items-start justify-between gap-3">
      <p className="max-w-full flex-1 font-bold text-gray-700">
        {timed ? <OffsetWordHighlight text={record.instruction} offset={0} activeIndex={active} /> : record.instruction}
      </p>
      {record.instructionAudioSrc && <AudioButton audioSrc={record.instructionAudioSrc} label="Escuchar instrucción" onAudio={setOwnClip} />}
    </div>
  );
}

function lineRule(answer: Answer, filled: boolean): string {
  if (answer.showWrong) return 'border-error';
  if (filled && answer.locked) return 'border-blk-blue-700';
  return filled ? 'border-blk-border-strong' : 'border-blk-border';
}

interface Shown {
  answers: readonly Answer[];
  busy: boolean;
  checks: number;
}
const fresh = (count: number): Shown => ({ answers: freshAnswers(count), busy: false, checks: 0 });

/** "shopping-list-selection": put items of the shopping list on the lines of each sub-question. */
export function ShoppingListSelectionBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readShoppingList(block), [block]);
  const subs = record.subQuestions;
  // Taps and timers read what is on screen, not a stale closure.
  const [{ answers, busy, checks }, setNow, now] = useLatestState<Shown>(() => fresh(subs.length));
  const generation = useRef(0);
  const timers = useOneShotTimers();
  // The wrong words go after a moment; the verdict stays until the list is right or cleared.
  const tryAgain = useTryAgain();

  const complete = isComplete(answers);
  const active = activeIndex(subs, answers);
  const hints = hintsShown(checks, complete, busy);
  useHintClip(hints, hints ? hintClip(subs, answers) : undefined);

  const show = (next: Answer[]) => setNow({ ...now.current, answers: next });

  const tap = (item: string) => {
    if (now.current.busy || isComplete(now.current.answers)) return;
    const result = tapItem(subs, now.current.answers, item);
    if (result.kind === 'ignored') return;
    if (result.kind === 'placed') point(item);
    show(result.answers);
  };

  const point = (item: string) => {
    const clip = itemClip(record, item);
    if (clip && !isNarrationPlaying()) playAudio(clip);
  };

  const tapLine = (index: number, line: number) => {
    if (now.current.busy) return;
    const next = removeAt(now.current.answers, index, line);
    if (next) show(next);
  };

  const check = () => {
    const gen = ++generation.current;
    const { answers: next, anyWrong } = checkAll(subs, now.current.answers);
    const checksNow = now.current.checks + 1;
    setNow({ answers: next, busy: anyWrong, checks: checksNow });
    if (!anyWrong) {
      tryAgain.clear();
      playAudio(record.successMessageAudioSrc ?? FEEDBACK_WELL_DONE);
      return;
    }
    tryAgain.wrong();
    playAudio(FEEDBACK_TRY_AGAIN);
    timers.later(WRONG_DISPLAY_MS, () => {
      if (gen !== generation.current) return;
      setNow({ ...now.current, answers: clearWrong(now.current.answers), busy: false });
    });
  };

  const clear = () => {
    timers.cancelAll();
    tryAgain.clear();
    setNow(fresh(subs.length));
  };

  const showCheck = isReady(subs, answers) && !busy;
  const showClear = canClear(answers, complete, busy);

  return (
    <div className="flex flex-col gap-5">
      {record.instruction !== '' && <InstructionLine record={record} />}
      <div className="grid grid-cols-1 gap-6 lg:grid-cols-[minmax(0,1fr)_18rem]">
        <div className="flex flex-col gap-5">
          {subs.map((q, i) => {
            const answer = answers[i];
            const current = i === active && !answer.locked;
            return (
              <div key={i} className="relative flex flex-col gap-2">
                {i === 0 && record.exerciseLabel && (
                  <span aria-hidden="true" className="flex h-9 min-h-[1.75em] w-9 min-w-[1.75em] items-center justify-center rounded-full bg-blk-cart-red font-bold text-white">
                    {record.exerciseLabel}
                  </span>
                )}
                <div className="flex flex-wrap items-start justify-between gap-3">
                  <p className={`max-w-full flex-1 ${current ? 'font-semibold text-blk-text-strong' : 'text-blk-text-body'}`}>
                    <span className="font-bold">{q.label}.</span> {q.prompt}
                  </p>
                  {q.promptAudioSrc && <AudioButton audioSrc={q.promptAudioSrc} label={`Escuchar pregunta ${q.label}`} />}
                </div>
                {Array.from({ length: q.selectCount ?? 0 }, (_, line) => {
                  const item = answer.selected[line];
                  const filled = item !== undefined;
                  return (
                    <button
                      key={line}
                      type="button"
                      aria-label={filled ? `Quitar ${item} de la pregunta ${q.label}` : `Espacio vacío ${line + 1} de la pregunta ${q.label}`}
                      onClick={() => filled && !answer.locked && tapLine(i, line)}
                      className={`flex min-h-9 w-full max-w-md items-center border-b text-left ${lineRule(answer, filled)}`}
                    >
                      {filled && (
                        <span
                          style={HAND}
                          className={
                            'min-w-0 text-2xl sm:text-3xl ' +
                            (answer.showWrong ? 'text-blk-red-600 animate-[shake_0.4s_ease-in-out] inline-block' : 'text-blk-blue-700')
                          }
                        >
                          {item}
                        </span>
                      )}
                    </button>
                  );
                })}
              </div>
            );
          })}
        </div>
        <ShoppingListCard items={record.items} answers={answers} disabled={busy || complete} onTap={tap} onPoint={point} />
      </div>
      {hints && (
        <div className="flex flex-col gap-1">
          {hintLines(subs, answers).map((line, i) => (
            <p key={i} className={`text-sm italic text-blk-text-muted ${FADE_IN_UP}`}>
              <span className="font-bold">{line.label}.</span> {line.hint}
            </p>
          ))}
        </div>
      )}
      {tryAgain.line}
      {!complete && (showCheck || showClear) && (
        <div className="flex flex-wrap justify-center gap-3">
          {showCheck && (
            <button
              type="button"
              onClick={check}
              className="animate-[fade-in-up_0.2s_ease_both] max-w-full rounded-xl bg-primary px-6 py-2 font-semibold text-white shadow-sm"
            >
              Verificar
            </button>
          )}
          {showClear && (
            <button type="button" onClick={clear} className="max-w-full rounded-xl border-2 border-blk-border bg-white px-6 py-2 font-semibold text-blk-text-soft">
              Limpiar
            </button>
          )}
        </div>
      )}
      {complete && <SuccessBanner title="¡Muy bien!" message={record.successMessage} />}
    </div>
  );
}
