import { useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../../shared/widgets/audio-paths';
import { AnswerField, verdictLook } from '../shared/number-answers/answer-field';
import { allRight, decimalText } from '../shared/number-answers/logic';
import { MathTryAgainLine } from '../shared/math-frame/math-frame';
import { CHIP_CHOSEN, CHIP_OPEN } from '../shared/chip-look';
import { BlockCaption, SuccessLine } from '../shared/number-answers/success-line';
import { useAnswerFields, useSuccessClip } from '../shared/number-answers/use-answers';
import { SideScroll, sideScrollName } from '../shared/side-scroll';
import { useMeasuredLayout } from '../shared/use-measured-layout';
import { lockedButton } from '../shared/locked';
import { InTextLine, LINE_OPENER } from '../shared/text-line';
import {
  allPlaced, ARROW_BASE, bankTargets, droppedStripWidth, expectedTickText, NO_PLACEMENT, openTickKeys, pressTick, readNumberLine, selectTarget,
  tickLeft, ticksCrowded, type NumberLine, type Placement,
} from './logic';

/** "number-line": type the missing values of a number line, or place given numbers on their ticks. */
export function NumberLineBlock({ block }: { block: ContentBlock }) {
  const line = readNumberLine(block);
  if (!line) return <BlockCaption text={typeof block.caption === 'string' ? block.caption : undefined} />;
  return <NumberLineExercise line={line} />;
}

const NO_DROP = { drop: 0, minWidth: 0 };

/**
 * How far every other tick's content drops so that neighbours do not touch:
 * 0 while they stand apart, else the tallest content and a gap. Where even
 * that leaves them touching (large letters on a narrow or zoomed page), the
 * strip widens (`minWidth`) and scrolls sideways instead. Measured again
 * whenever the strip or a content (a field growing as typed) resizes.
 */
function useTickLayout(line: NumberLine) {
  const [strip, layout] = useMeasuredLayout(
    NO_DROP,
    (el: HTMLDivElement) => {
      // The room is the scrolling area's, less the padding of what holds the
      // strip: that holder grows with the strip.
      const holder = el.parentElement ?? el;
      const area = el.closest<HTMLElement>('.side-scroll') ?? holder;
      const contents = [...el.querySelectorAll<HTMLElement>('[data-tick-content]')];
      let last = NO_DROP;
      return {
        boxes: [el, area, ...contents],
        decide: () => {
          const boxes = contents.map((c) => c.getBoundingClientRect());
          if (boxes.every((b) => b.width === 0)) return undefined;
          const gap = (parseFloat(getComputedStyle(el).fontSize) || 16) / 2;
          const drop = ticksCrowded(boxes, gap) ? Math.ceil(Math.max(...boxes.map((b) => b.height)) + gap) : 0;
          // Widths before the page's zoom, as the strip's own width is. A
          // wider strip leaves neighbours crowded, so the drop stays.
          const style = getComputedStyle(holder);
          const room = area.clientWidth - (parseFloat(style.paddingLeft) || 0) - (parseFloat(style.paddingRight) || 0);
          const need = drop ? droppedStripWidth(line, contents.map((c) => c.offsetWidth), gap) : 0;
          const minWidth = area.clientWidth > 0 && need > room ? need : 0;
          if (drop !== last.drop || minWidth !== last.minWidth) last = { drop, minWidth };
          return last;
        },
      };
    },
    line.ticks.length,
  );
  return { strip, ...layout };
}

function NumberLineExercise({ line }: { line: NumberLine }) {
  const { strip, drop, minWidth } = useTickLayout(line);
  const answers = useAnswerFields();
  const [placement, setPlacement] = useState<Placement>(NO_PLACEMENT);
  const [missed, setMissed] = useState(false);

  const complete =
    line.mode === 'fill'
      ? allRight(answers.fields, openTickKeys(line.ticks))
      : line.mode === 'place' && allPlaced(line.targets, placement);
  useSuccessClip(complete, line.successMessageAudioSrc);

  const press = (tickIndex: number) => {
    if (line.mode !== 'place') return;
    const step = pressTick(line, placement, tickIndex);
    if (step.outcome === 'ignored') return;
    setPlacement(step.placement);
    setMissed(step.outcome === 'wrong');
    playAudio(step.outcome === 'placed' ? FEEDBACK_WELL_DONE : FEEDBACK_TRY_AGAIN);
  };

  const bank = bankTargets(line.targets, placement);
  return (
    <div className="flex flex-col gap-4">
      <BlockCaption text={line.caption} />
      {line.mode === 'place' && (
        <div className="flex flex-wrap items-center gap-2">
          <span className="font-semibold text-gray-600">Números para ubicar:</span>
          {bank.length === 0 ? (
            <span className="font-semibold text-blk-primary-700">¡Todos ubicados!</span>
          ) : (
            bank.map(({ value, index }) => {
              const chosen = placement.selected === index;
              // As the row's flex items, in no line, the numbers made say-all leave the block here.
              return (
                <InTextLine key={index}>
                  <button
                    type="button"
                    aria-label={`Ubicar ${decimalText(value)}`}
                    aria-pressed={chosen}
                    onClick={() => {
                      setPlacement((p) => selectTarget(p, index));
                      setMissed(false);
                    }}
                    className={
                      'inline-flex min-h-11 min-w-11 items-center justify-center rounded-full border-2 px-2 align-top font-bold transition-colors ' +
                      (chosen ? CHIP_CHOSEN : CHIP_OPEN)
                    }
                  >
                    {decimalText(value)}
                  </button>
                </InTextLine>
              );
            })
          )}
        </div>
      )}
      {/* Dropped contents hang below the strip: the room under it grows. */}
      <SideScroll
        name={sideScrollName('Recta numérica', line.caption)}
        // The first and last numbers stand half past their ticks: larger letters need room at the ends.
        holds="px-[calc(3rem_*_(var(--reading-scale,1)_-_1))] pb-10 pt-2"
        holdsStyle={drop ? { paddingBottom: `calc(2.5rem + ${drop}px)` } : undefined}
      >
        {/* As wide as the block: 600 px and more at the usual sizes. With less
            room (large letters, a zoomed page) crowded numbers drop rather
            than the line running out of sight, and the strip grows only
            where even dropped numbers would touch. */}
        <div ref={strip} className="relative h-20" style={minWidth ? { minWidth } : undefined}>
          {/* The axis crosses the marks halfway, above the numbers: through
              the numbers it struck them out, and its arrowhead covered the last. */}
          <div
            aria-hidden="true"
            className="absolute left-2 top-3 h-0.5 -translate-y-1/2 bg-blk-text-body"
            style={{ right: `calc(100% - ${ARROW_BASE})` }}
          />
          <div
            aria-hidden="true"
            className="absolute top-3 h-0 w-0 -translate-y-1/2 border-y-[8px] border-l-[12px] border-y-transparent border-l-blk-text-body"
            style={{ left: ARROW_BASE }}
          />
          {line.ticks.map((tick, i) => {
            const key = String(i);
            // Crowded neighbours: every other content hangs lower on a longer mark.
            const lower = drop > 0 && i % 2 === 1;
            return (
              <div
                key={i}
                data-testid="tick"
                className="absolute top-0 flex -translate-x-1/2 flex-col items-center gap-1"
                style={{ left: tickLeft(line, tick.value) }}
              >
                <div aria-hidden="true" className="h-6 w-0.5 bg-blk-text-body" style={lower ? { height: `calc(1.5rem + ${drop}px)` } : undefined} />
                {/* A line of text, opened by a zero-width space before a field or box: as the tick's flex
                    item, alone, Orca's say-all left the block at the first field and never read the rest. */}
                <div data-tick-content className="min-h-10 text-center [&>*]:align-top">
                  {!tick.printed && LINE_OPENER}
                  {tick.printed ? (
                    <span className="font-bold text-gray-800">{decimalText(tick.value)}</span>
                  ) : line.mode === 'fill' ? (
                    <AnswerField
                      label={`Marca ${i + 1}`}
                      field={answers.field(key)}
                      onChange={(text) => answers.change(key, text, expectedTickText(tick))}
                      words={answers.words(key)}
                      className="h-9 w-14 rounded-lg"
                    />
                  ) : (
                    <TickBox n={i + 1} placed={placement.placed[i]} onPress={() => press(i)} />
                  )}
                </div>
              </div>
            );
          })}
        </div>
      </SideScroll>
      {missed && <MathTryAgainLine />}
      {answers.line()}
      {complete && <SuccessLine message={line.successMessage} />}
    </div>
  );
}

/** An open tick outside "fill" mode: a dashed box that takes a number, which its name then says. */
function TickBox({ n, placed, onPress }: { n: number; placed: number | undefined; onPress: () => void }) {
  const filled = placed !== undefined;
  return (
    <button
      type="button"
      aria-label={filled ? `Marca ${n}: ${decimalText(placed)}` : `Marca ${n}`}
      {...lockedButton(filled, onPress)}
      className={
        'inline-flex h-9 min-h-[1.75em] w-12 items-center justify-center rounded-lg font-bold ' +
        (filled ? verdictLook('right') : 'border-2 border-dashed border-gray-400 bg-white hover:bg-blk-indigo-50')
      }
    >
      {filled ? decimalText(placed) : null}
    </button>
  );
}
