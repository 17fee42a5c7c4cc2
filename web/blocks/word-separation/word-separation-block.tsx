import { Fragment, useEffect, useMemo, useRef, useState } from 'react';
import { RotateCcw, Scissors, Sparkles } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { usePageAudio } from '../../shared/audio/page-audio';
import { AudioButton } from '../../shared/widgets/audio-button';
import { chooseReadAlongClip } from '../../shared/widgets/read-along';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { useWordTiming } from '../../shared/widgets/use-word-timing';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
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
    <div className="flex items-start justify-between gap-3">
      <p className="font-bold text-[#1f2937]">
        {timed
          ? words.map((word, i) => (
              <Fragment key={i}>
                {i > 0 && ' '}
                <span className={active === i ? 'bg-[#FCFC01] text-[#000000]' : ''}>{word}</span>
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
    setCuts((current) => toggleCut(current, gap));
  };

  const check = () => {
    const mine = ++generation.current;
    setChecks((n) => n + 1);
    if (cutsAreRight(cuts, record.correctGaps)) {
      setSolved(true);
      playAudio(record.successMessageAudioSrc ?? FEEDBACK_WELL_DONE);
      return;
    }
    playAudio(FEEDBACK_TRY_AGAIN);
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
            className="h-12 w-1.5 rounded-full bg-[#3b82f6] shadow-[0_0_12px_rgba(59,130,246,0.6)] animate-[fade-in-up_0.18s_ease_both]"
          />
        ) : (
          <span
            aria-hidden="true"
            data-marker={pulsing || undefined}
            className={
              'w-0.5 rounded-full ' +
              (pulsing
                ? 'h-8 bg-[#60a5fa]/70 animate-[gentle-bounce_1.2s_ease-in-out_infinite]'
                : 'h-8 bg-transparent group-hover:h-10 group-hover:bg-[#93c5fd]/70')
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
        <p className="mx-auto flex max-w-md items-center gap-2 rounded-full border border-[#bfdbfe] bg-[#eff6ff]/80 px-4 py-1.5 text-sm text-[#1d4ed8] animate-[fade-in-up_0.3s_ease_both]">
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
          (solved ? 'bg-[#f0fdf4]/30 outline outline-2 outline-[#4ade80] ' : '') +
          (shaking ? 'animate-[shake_0.4s_ease-in-out]' : '')
        }
      >
        {record.characters.map((char, i) => (
          <Fragment key={i}>
            {i > 0 && gapAt(i, char)}
            <span className={'text-[1.5rem] font-bold sm:text-[2.25rem] ' + (solved ? 'text-[#15803d]' : 'text-[#1f2937]')}>{char}</span>
          </Fragment>
        ))}
      </div>
      {solved ? (
        <p className="mx-auto flex items-center gap-1.5 rounded-full bg-[#dcfce7] px-3 py-1 text-sm font-semibold text-[rgb(22,101,52)]">
          <Sparkles size={14} aria-hidden="true" />
          ¡Perfecto!
        </p>
      ) : (
        <p className="mx-auto flex items-center gap-1.5 rounded-full bg-[#f3f4f6] px-3 py-1 text-sm text-[#4b5563]">
          <Scissors size={12} aria-hidden="true" />
          {counterText(cuts.size, needed)}
        </p>
      )}
      {showHint && (
        <p className="mx-auto max-w-lg text-center text-sm italic text-[#6b7280] animate-[fade-in-up_0.3s_ease_both]">{record.hint}</p>
      )}
      {showButtons && (
        <div className="flex justify-center gap-3 animate-[fade-in-up_0.2s_ease_both]">
          <button type="button" onClick={check} className="rounded-xl bg-primary px-5 py-2 font-semibold text-white">
            Verificar
          </button>
          <button
            type="button"
            onClick={clear}
            className="flex items-center gap-1.5 rounded-xl border border-[#d1d5db] px-5 py-2 font-semibold text-[#4b5563]"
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
