import { Fragment, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { RotateCcw, Scissors, Sparkles } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { usePageAudio } from '../../shared/audio/page-audio';
import { AudioButton } from '../../shared/widgets/audio-button';
import { chooseReadAlongClip } from '../../shared/widgets/read-along';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { useWordTiming } from '../../shared/widgets/use-word-timing';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { useTryAgain } from '../shared/looks';
import { useHintClip } from '../shared/use-hint-clip';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import {
  counterText,
  cutsAreRight,
  guideGap,
  GUIDE_MS,
  hintShown,
  readWordSeparation,
  toggleCut,
  WRONG_DISPLAY_MS,
  type WordSeparation,
} from './logic';

/** Bold instruction with its own listen button; words lit as its clip speaks them. */
function SeparationPrompt({ record }: { record: WordSeparation }) {
  const page = usePageAudio();
  const [ownClip, setOwnClip] = useState<HTMLAudioElement | null>(null);
  const timed = record.promptAudioTimestamps.length > 0;
  const active = useWordTiming(timed ? chooseReadAlongClip(ownClip, record.promptAudioSrc, page) : null, record.promptAudioTimestamps);
  if (record.prompt === '') return null;
  const words = record.prompt.split(/\s+/).filter((w) => w !== '');
  return (
    // The listen button goes under the prompt when its longest word would not fit beside it.
    <div className="flex flex-wrap items-start justify-between gap-3">
      <p className="max-w-full flex-1 font-bold text-blk-text">
        {timed
          ? words.map((word, i) => (
              <Fragment key={i}>
                {i > 0 && ' '}
                <span className={active === i ? 'bg-blk-spoken text-blk-on-spoken' : ''}>{word}</span>
              </Fragment>
            ))
          : record.prompt}
      </p>
      {record.promptAudioSrc && <AudioButton audioSrc={record.promptAudioSrc} label="Escuchar instrucción" onAudio={setOwnClip} />}
    </div>
  );
}

/** "word-separation": glued words are split by tapping between their letters. */
export function WordSeparationBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readWordSeparation(block), [block]);
  if (!record) return null;
  return <WordSeparationExercise record={record} />;
}

function WordSeparationExercise({ record }: { record: WordSeparation }) {
  const [cuts, setCuts] = useState<ReadonlySet<number>>(() => new Set());
  const [busy, setBusy] = useState(false);
  const [shaking, setShaking] = useState(false);
  const [solved, setSolved] = useState(false);
  const [checks, setChecks] = useState(0);
  const [guide, setGuide] = useState(true);
  const generation = useRef(0);
  // The mount timer hides the first guide only; a guide brought back by
  // "Limpiar" stays until a tap.
  const firstGuide = useRef(true);
  const timers = useOneShotTimers();
  const tryAgain = useTryAgain();
  // "Verificar" hides while a miss shows: the focus it held goes to the try-again line.
  const checkButton = useRef<HTMLButtonElement>(null);
  const checkHadFocus = useRef(false);
  useLayoutEffect(() => {
    if (!busy || !checkHadFocus.current) return;
    checkHadFocus.current = false;
    tryAgain.lineRef.current?.focus();
  }, [busy, tryAgain.lineRef]);

  useEffect(() => {
    timers.later(GUIDE_MS, () => {
      if (firstGuide.current) setGuide(false);
      firstGuide.current = false;
    });
  }, [timers]);

  const showHint = hintShown(record.hint, checks, solved);
  useHintClip(showHint, record.hintAudioSrc);

  const needed = record.correctGaps.size;
  const marker = guideGap(record.correctGaps);

  const tap = (gap: number) => {
    if (busy || solved) return;
    firstGuide.current = false;
    setGuide(false);
    tryAgain.clear();
    setCuts((current) => toggleCut(current, gap));
  };

  const check = () => {
    const mine = ++generation.current;
    setChecks((n) => n + 1);
    if (cutsAreRight(cuts, record.correctGaps)) {
      tryAgain.clear();
      setSolved(true);
      playAudio(record.successMessageAudioSrc ?? FEEDBACK_WELL_DONE);
      return;
    }
    playAudio(FEEDBACK_TRY_AGAIN);
    tryAgain.wrong();
    checkHadFocus.current = document.activeElement === checkButton.current;
    setShaking(true);
    setBusy(true);
    timers.later(WRONG_DISPLAY_MS, () => {
      if (generation.current !== mine) return;
      setShaking(false);
      setBusy(false);
    });
  };

  const clear = () => {
    setCuts(new Set());
    setSolved(false);
    setShaking(false);
    setChecks(0);
    setGuide(true);
    tryAgain.clear();
  };

  const gapAt = (gap: number, after: string) => {
    if (solved) {
      return (
        <span
          aria-hidden="true"
          data-gap={gap}
          className={record.correctGaps.has(gap) ? 'inline-block w-[2.5rem] sm:w-[3.5rem]' : 'hidden'}
        />
      );
    }
    const cut = cuts.has(gap);
    const pulsing = guide && gap === marker && !cut;
    return (
      <button
        type="button"
        data-gap={gap}
        aria-label={cut ? `Quitar separación antes de ${after}` : `Separar antes de ${after}`}
        aria-pressed={cut}
        disabled={busy}
        onClick={() => tap(gap)}
        className={
          'group flex min-h-12 items-center justify-center self-stretch transition-[width] duration-200 ' +
          (cut ? 'mx-1 w-10 sm:w-14' : 'mx-0.5 w-2 hover:w-3 sm:w-3 sm:hover:w-4')
        }
      >
        {cut ? (
          <span
            aria-hidden="true"
            className="h-12 w-1.5 rounded-full bg-blk-info shadow-[0_0_12px_color-mix(in_srgb,_var(--color-blk-info)_60%,_transparent)] animate-[fade-in-up_0.18s_ease_both]"
          />
        ) : (
          <span
            aria-hidden="true"
            data-marker={pulsing || undefined}
            className={
              'w-0.5 rounded-full ' +
              (pulsing
                ? 'h-8 bg-blk-blue-400/70 animate-[gentle-bounce_1.2s_ease-in-out_infinite]'
                : 'h-8 bg-transparent group-hover:h-10 group-hover:bg-blk-blue-300/70')
            }
          />
        )}
      </button>
    );
  };

  const showButtons = !solved && !busy && cuts.size > 0;
  return (
    <div className="flex flex-col gap-4">
      <SeparationPrompt record={record} />
      {guide && !solved && (
        <p className="mx-auto flex max-w-md items-center gap-2 rounded-full border border-blk-blue-200 bg-blk-blue-50/80 px-4 py-1.5 text-sm text-blk-blue-700 animate-[fade-in-up_0.3s_ease_both]">
          <Scissors size={16} aria-hidden="true" />
          <span>
            Toca <strong>entre dos letras</strong> para separar una palabra.
          </span>
        </p>
      )}
      <div
        data-strip
        className={
          'flex flex-wrap items-center justify-center gap-y-3 rounded-2xl bg-white p-4 ' +
          (solved ? 'bg-blk-green-50/30 outline outline-2 outline-blk-right ' : '') +
          (shaking ? 'animate-[shake_0.4s_ease-in-out]' : '')
        }
      >
        {record.characters.map((char, i) => (
          <Fragment key={i}>
            {i > 0 && gapAt(i, char)}
            <span className={'text-[1.5rem] font-bold sm:text-[2.25rem] ' + (solved ? 'text-blk-right-strong' : 'text-blk-text')}>{char}</span>
          </Fragment>
        ))}
      </div>
      {solved ? (
        <p className="mx-auto flex items-center gap-1.5 rounded-full bg-blk-green-100 px-3 py-1 text-sm font-semibold text-blk-green-800">
          <Sparkles size={14} aria-hidden="true" />
          ¡Perfecto!
        </p>
      ) : (
        // The scissors stand in the line as a word does: a word that has no room beside them
        // goes whole to the next line rather than breaking.
        <p className="mx-auto max-w-full rounded-full bg-blk-surface-raised px-3 py-1 text-center text-sm text-blk-text-soft">
          <Scissors size={12} aria-hidden="true" className="mr-1.5 inline-block align-[-0.1em]" />
          {counterText(cuts.size, needed)}
        </p>
      )}
      {tryAgain.line}
      {showHint && (
        <p className="mx-auto max-w-lg text-center text-sm italic text-blk-text-muted animate-[fade-in-up_0.3s_ease_both]">{record.hint}</p>
      )}
      {showButtons && (
        <div className="flex justify-center gap-3 animate-[fade-in-up_0.2s_ease_both]">
          <button ref={checkButton} type="button" onClick={check} className="rounded-xl bg-primary px-5 py-2 font-semibold text-white">
            Verificar
          </button>
          <button
            type="button"
            onClick={clear}
            className="flex items-center gap-1.5 rounded-xl border border-blk-border px-5 py-2 font-semibold text-blk-text-soft"
          >
            <RotateCcw size={14} aria-hidden="true" />
            Limpiar
          </button>
        </div>
      )}
      {solved && <SuccessBanner title="¡Muy bien!" message={record.successMessage} />}
    </div>
  );
}
