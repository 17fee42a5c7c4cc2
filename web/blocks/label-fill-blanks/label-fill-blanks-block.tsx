import { useEffect, useId, useMemo, useRef, useState } from 'react';
import { Check } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { isNarrationPlaying, playAudio } from '../../shared/audio/audio-manager';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { ArrowLayer, DrawnArrow } from '../matching-pairs/arrow-layer';
import { answerClip, FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { CUE_GLOW, HeaderWithReset, HintBox } from '../shared/looks';
import { PromptLine } from '../shared/prompt-line';
import { useHintClip } from '../shared/use-hint-clip';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import { LabelFillCard } from './label-fill-card';
import {
  AFTER_CHECK_MS,
  arrowColor,
  canCheck,
  checkLabels,
  freshValues,
  lastCharacter,
  placeArrow,
  placedLabelName,
  readLabelFill,
  WRONG_GAPS_MS,
  WRONG_PLACE_MS,
  zoneId,
  zoneName,
  zoneNumbers,
  zonePlace,
  placeVerdict,
  withoutGap,
  chosenLine,
  type MatchArrowRecord,
  type Phase,
} from './logic';
import { focusLater } from '../shared/focus-later';
import { AFTER_LETTER } from '../shared/moving-on';
import { WHEN_DISABLED } from '../shared/disabled-look';
import { lockedButton } from '../shared/locked';
import { useDroppedFocusCatcher } from '../../shared/focus/catch-dropped-focus';
import { StatusText } from '../../shared/widgets/status-region';

const LINE_LOOKS = { chosen: 'text-blk-text', right: 'text-success-dark', wrong: 'text-error-dark' } as const;

/** "label-fill-blanks": labels with missing letters, then joined to the zones of a picture. */
export function LabelFillBlanksBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readLabelFill(block), [block]);
  const { items, zones } = record;
  const [values, setValues] = useState<string[][]>(() => freshValues(items));
  const [solved, setSolved] = useState<ReadonlySet<number>>(() => new Set());
  // Wrong letters stay, red and marked, until the child changes them; they shake and
  // are locked for a moment after the check (`shaking`).
  const [wrong, setWrong] = useState<ReadonlyMap<number, readonly number[]>>(() => new Map());
  const [wrongShaking, setWrongShaking] = useState(false);
  const [afterCheck, setAfterCheck] = useState(false);
  // Each check says its hint, the same words again included.
  const [checks, setChecks] = useState(0);
  const [phase, setPhase] = useState<Phase>('letters');
  // Arrows find their ends by id: ids of this block's own, apart from any other block on the page.
  const idBase = useId();
  const cardId = (k: number) => `${idBase}lfb-card-${k}`;
  const targetId = (answer: string) => idBase + zoneId(answer);
  const [matched, setMatched] = useState<ReadonlySet<number>>(() => new Set());
  const [selected, setSelected] = useState<number | null>(null);
  const [shaking, setShaking] = useState<number | null>(null);
  const [arrows, setArrows] = useState<MatchArrowRecord[]>([]);
  // The last choice of a label or tap on a place: seen and said, the same wrong tap again too.
  const [line, setLine] = useState<{ kind: 'chosen' | 'right' | 'wrong'; text: string; round: number } | null>(null);
  const say = (kind: 'chosen' | 'right' | 'wrong', text: string) => setLine((now) => ({ kind, text, round: (now?.round ?? 0) + 1 }));
  const matchPromptPlayed = useRef(false);
  const fields = useRef(new Map<string, HTMLInputElement | null>());
  const timers = useOneShotTimers();
  // The last right check takes "Verificar" away: the banner of the joining step keeps the keyboard.
  const matchBanner = useDroppedFocusCatcher();
  // Stable keys, so removing a wrong arrow does not redraw the others.
  const arrowKeys = useRef(new WeakMap<MatchArrowRecord, number>());
  const nextArrowKey = useRef(0);
  const arrowKey = (arrow: MatchArrowRecord) => {
    let key = arrowKeys.current.get(arrow);
    if (key === undefined) {
      key = nextArrowKey.current++;
      arrowKeys.current.set(arrow, key);
    }
    return key;
  };

  const allSolved = items.length > 0 && solved.size === items.length;
  // The hint names the red letters: it stays as long as any is marked.
  const hintShown = (afterCheck || wrong.size > 0) && !allSolved;
  const hintId = `${idBase}lfb-hint`;
  useHintClip(hintShown, record.hintAudioSrc);

  useEffect(() => {
    if (phase !== 'match' || matchPromptPlayed.current) return;
    matchPromptPlayed.current = true;
    if (record.matchPhasePromptAudioSrc) playAudio(record.matchPhasePromptAudioSrc);
  }, [phase, record.matchPhasePromptAudioSrc]);

  const fieldAt = (label: number, gap: number) => fields.current.get(`${label}:${gap}`) ?? null;

  const typeGap = (label: number, gap: number, raw: string) => {
    if (phase !== 'letters' || solved.has(label)) return;
    const value = lastCharacter(raw);
    setValues((now) => now.map((gaps, k) => (k === label ? gaps.map((v, g) => (g === gap ? value : v)) : gaps)));
    setWrong((now) => withoutGap(now, label, gap));
    if (value === '') return;
    focusLater(() => {
      const next = fieldAt(label, gap + 1);
      if (next && !next.readOnly) return next;
      for (let k = label + 1; k < items.length; k++) {
        for (let g = 0; g < items[k].gaps.length; g++) {
          const field = fieldAt(k, g);
          if (field && !field.readOnly) return field;
        }
      }
      return null;
    }, AFTER_LETTER);
  };

  const check = () => {
    const outcome = checkLabels(items, values, solved);
    setSolved(outcome.solved);
    setWrong(outcome.wrong);
    setAfterCheck(true);
    setChecks((n) => n + 1);
    if (outcome.wrong.size > 0) {
      playAudio(FEEDBACK_TRY_AGAIN);
      setWrongShaking(true);
      const firstLabel = Math.min(...outcome.wrong.keys());
      const firstGap = outcome.wrong.get(firstLabel)![0];
      timers.later(WRONG_GAPS_MS, () => {
        setWrongShaking(false);
        focusLater(() => fieldAt(firstLabel, firstGap));
      });
      timers.later(AFTER_CHECK_MS, () => setAfterCheck(false));
      return;
    }
    if (record.hasMatch) {
      playAudio(FEEDBACK_WELL_DONE);
      setPhase('match');
      setAfterCheck(false);
    } else {
      playAudio(answerClip(block, true, true));
    }
  };

  const select = (label: number) => {
    const choosing = selected !== label;
    setSelected(choosing ? label : null);
    if (choosing) say('chosen', chosenLine(items[label].answer));
    else setLine(null);
  };

  const place = (zoneAnswer: string) => {
    if (selected === null || matched.has(selected)) return;
    const right = zoneAnswer === items[selected].answer;
    const arrow = placeArrow(arrows, selected, zoneAnswer, right);
    setArrows((now) => [...now, arrow]);
    say(right ? 'right' : 'wrong', placeVerdict(items[selected].answer, right));
    if (right) {
      const nowMatched = new Set(matched).add(selected);
      setMatched(nowMatched);
      setSelected(null);
      playAudio(FEEDBACK_WELL_DONE);
      if (nowMatched.size === items.length) {
        setPhase('done');
        playAudio(answerClip(block, true, true));
        return;
      }
      // A joined zone takes no more taps and leaves the Tab order: a keyboard
      // that pressed it goes on to the next label still to join.
      if (document.activeElement?.id === targetId(zoneAnswer)) {
        const from = selected;
        focusLater(() => {
          const next = items.map((_, k) => (from + 1 + k) % items.length).find((k) => !nowMatched.has(k));
          return next === undefined ? null : document.getElementById(cardId(next))?.querySelector<HTMLElement>('[role="button"]');
        });
      }
      return;
    }
    const label = selected;
    setShaking(label);
    playAudio(FEEDBACK_TRY_AGAIN);
    timers.later(WRONG_PLACE_MS, () => {
      setShaking((now) => (now === label ? null : now));
      setArrows((now) => now.filter((a) => a !== arrow));
    });
  };

  const hover = (label: number) => {
    const src = items[label].audioSrc;
    if (src && !isNarrationPlaying()) playAudio(src);
  };

  const reset = () => {
    timers.cancelAll();
    setValues(freshValues(items));
    setSolved(new Set());
    setWrong(new Map());
    setWrongShaking(false);
    setAfterCheck(false);
    setPhase('letters');
    setMatched(new Set());
    setSelected(null);
    setShaking(null);
    setArrows([]);
    setLine(null);
    matchPromptPlayed.current = false;
  };

  const checkEnabled = canCheck(values, solved);
  const numbers = zoneNumbers(zones);
  const places = zones.map(zonePlace);

  return (
    <div className="flex flex-col gap-4">
      <HeaderWithReset onReset={reset}>
        <PromptLine block={block} />
      </HeaderWithReset>
      {phase === 'match' && (
        <StatusText
          as="div"
          text={record.matchPhasePrompt}
          boxRef={matchBanner}
          className={`${CUE_GLOW} rounded-xl border-2 border-success bg-success-light px-4 py-2 text-center font-semibold text-success-dark`}
        >
          {record.matchPhasePrompt}
        </StatusText>
      )}
      <ArrowLayer>
        <div className="grid grid-cols-1 items-center gap-4 sm:grid-cols-2 sm:gap-6">
          <div className="flex flex-col gap-3 sm:gap-4">
            {items.map((item, k) => (
              <LabelFillCard
                key={k}
                item={item}
                id={cardId(k)}
                values={values[k] ?? []}
                phase={phase}
                labelColor={record.labelColor}
                solved={solved.has(k)}
                wrongGaps={wrong.get(k) ?? []}
                wrongShaking={wrongShaking}
                wrongWordsId={hintId}
                matched={matched.has(k)}
                selected={selected === k}
                shaking={shaking === k}
                name={placedLabelName(item.answer, matched.has(k), selected === k)}
                onGapChange={(gap, value) => typeGap(k, gap, value)}
                onSelect={() => select(k)}
                onHover={() => hover(k)}
                registerGap={(gap, field) => fields.current.set(`${k}:${gap}`, field)}
              />
            ))}
          </div>
          <div className="relative mx-auto w-full max-w-[24rem]">
            <img
              src={record.imageSrc}
              alt={record.imageAlt}
              width={500}
              height={400}
              draggable={false}
              className="pointer-events-none h-auto w-full select-none rounded-lg"
            />
            {zones.map((zone, z) => {
              const done = matched.has(zone.owner);
              const candidate = phase === 'match' && selected !== null && !done;
              // Every place still open is a button while labels are joined, locked until one is chosen.
              const open = phase === 'match' && !done;
              const look = done
                ? 'border-2 border-solid border-success bg-success/15'
                : candidate
                  ? `cursor-pointer ${CUE_GLOW} [--cue-colour:var(--color-blk-info)] border-2 border-dashed border-blk-info bg-blk-blue-300/20 hover:bg-blk-blue-300/40`
                  : 'pointer-events-none';
              return (
                <div
                  key={z}
                  id={targetId(zone.answer)}
                  data-zone={zone.answer}
                  role={open ? 'button' : undefined}
                  tabIndex={open ? 0 : undefined}
                  aria-label={open ? zoneName(numbers[z], places[z]) : undefined}
                  aria-disabled={open && !candidate ? true : undefined}
                  onClick={candidate ? () => place(zone.answer) : undefined}
                  onKeyDown={
                    candidate
                      ? (event) => {
                          if (event.key !== 'Enter' && event.key !== ' ') return;
                          event.preventDefault();
                          place(zone.answer);
                        }
                      : undefined
                  }
                  className={`absolute rounded-md ${look}`}
                  style={{ top: `${zone.top}%`, left: `${zone.left}%`, width: `${zone.width}%`, height: `${zone.height}%` }}
                >
                  {done && (
                    <span className="absolute right-0 top-0 flex h-5 w-5 items-center justify-center rounded-full bg-success-dark text-white">
                      <Check size={12} strokeWidth={3} aria-hidden="true" />
                    </span>
                  )}
                </div>
              );
            })}
          </div>
        </div>
        {arrows.map((arrow) => (
          <DrawnArrow
            key={arrowKey(arrow)}
            start={cardId(arrow.fromIdx)}
            end={targetId(arrow.toAnswer)}
            color={arrowColor(arrow)}
            strokeWidth={2.5}
            headSize={6}
            showHead
            showTail={false}
            curveness={0.3}
            drawSeconds={0.3}
            dashness={arrow.isError ? { strokeLen: 5, nonStrokeLen: 2.5, animation: 1 } : false}
          />
        ))}
      </ArrowLayer>
      {phase === 'match' && line && (
        <StatusText
          text={line.text}
          round={line.round}
          data-verdict={line.kind === 'chosen' ? undefined : line.kind}
          className={`text-center font-semibold ${LINE_LOOKS[line.kind]}`}
        />
      )}
      {phase === 'letters' && items.length > 0 && !allSolved && (
        <button
          type="button"
          aria-label="Verificar respuestas"
          {...lockedButton(!checkEnabled, check)}
          className={`flex w-full flex-wrap items-center justify-center gap-x-2 gap-y-1 rounded-xl bg-blk-accent px-4 py-3 font-semibold text-white transition-colors not-aria-disabled:hover:bg-blk-blue-800 ${WHEN_DISABLED}`}
        >
          <Check size={18} aria-hidden="true" />
          {/* At the largest letters the word can be wider than the whole page: it breaks inside the padding, not past it. */}
          <span className="max-w-full">Verificar</span>
        </button>
      )}
      {hintShown && <HintBox text={record.hint} round={checks} id={hintId} />}
      {((phase === 'letters' && allSolved && !record.hasMatch) || phase === 'done') && (
        <SuccessBanner title="¡Muy bien!" message={record.successMessage} />
      )}
    </div>
  );
}
