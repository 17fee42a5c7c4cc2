import { answerName } from '../shared/field-names';
import { useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../../shared/widgets/audio-paths';
import { toldWrong, wholeAnswer } from '../shared/math-frame/logic';
import { useFieldTryAgain } from '../shared/math-frame/math-frame';
import { verdictLook } from '../shared/number-answers/answer-field';
import { decimalText, EMPTY_FIELD, type FieldState } from '../shared/number-answers/logic';
import { SuccessLine } from '../shared/number-answers/success-line';
import { useSuccessClip } from '../shared/number-answers/use-answers';
import { barHeight, changeAnswer, chartComplete, markBottom, PLOT_HEIGHT, readBarChart, type BarChart } from './logic';
import { BlockHeading } from '../shared/heading-level';
import { lockedField } from '../shared/locked';
import { SideScroll, sideScrollName } from '../shared/side-scroll';
import { NamedField } from '../shared/named-field';

const BAR_COLOUR = 'var(--color-blk-primary-500)';
const BAR_RADIUS = 6;

/** "bar-chart": a bar chart on a value scale, with optional typed questions under it. */
export function BarChartBlock({ block }: { block: ContentBlock }) {
  const chart = readBarChart(block);
  // A record outside the chart's limits keeps only its title, so the page stays usable.
  if (!chart) return typeof block.title === 'string' && block.title !== '' ? <ChartTitle text={block.title} /> : null;
  return <BarChartView chart={chart} />;
}

function ChartTitle({ text }: { text: string }) {
  return <BlockHeading className="text-center text-base font-bold sm:text-lg">{text}</BlockHeading>;
}

function BarChartView({ chart }: { chart: BarChart }) {
  const [fields, setFields] = useState<FieldState[]>([]);
  const complete = chartComplete(chart.questions, fields);
  useSuccessClip(complete, chart.successMessageAudioSrc);
  const tryAgain = useFieldTryAgain();

  const change = (index: number, text: string) => {
    const question = chart.questions[index];
    const step = changeAnswer(question, text);
    setFields((old) => {
      const next = [...old];
      next[index] = step.field;
      return next;
    });
    if (step.clip) playAudio(step.clip === 'right' ? FEEDBACK_WELL_DONE : FEEDBACK_TRY_AGAIN);
    tryAgain.changed(index, toldWrong(step.field.verdict, text), wholeAnswer(text, question.expected));
  };

  return (
    <div className="flex flex-col">
      {chart.title && <ChartTitle text={chart.title} />}
      <SideScroll name={sideScrollName('Gráfico de barras', chart.title)} className="mb-4">
        {/* Bars stand on the scale's 0 with their names in a row of their own below; the
            room on top holds the value over the tallest bar and the top mark, at any letter size. */}
        <div
          className="mx-auto grid w-max items-end gap-x-4 pb-1 pt-[calc(1.4em*var(--reading-leading,1)_+_4px)] text-xs"
          style={{ gridTemplateColumns: `auto repeat(${chart.bars.length}, auto)` }}
        >
          <Scale marks={chart.marks} />
          {chart.bars.map((bar, i) => (
            <Bar key={i} category={bar.category} value={bar.value} height={barHeight(bar.value, chart.yMax)} />
          ))}
          <span />
          {chart.bars.map((bar, i) => (
            <span key={i} className="min-w-14 pt-2 text-center font-semibold leading-tight sm:min-w-16">
              {bar.category}
            </span>
          ))}
        </div>
      </SideScroll>
      {chart.yLabel && <p className="text-center text-xs text-gray-700">{chart.yLabel}</p>}
      {chart.questions.length > 0 && (
        <div className="mt-4 flex flex-col gap-3">
          {chart.questions.map((q, i) => {
            const field = fields[i] ?? EMPTY_FIELD;
            return (
              <div key={i} className="flex flex-col gap-2">
              {/* The field stands in the label's text, on a line of its own below the question: as
                  the label's column item, in no line, it sent WebKit's text for screen readers past its end. */}
              <label className="block">
                <span className="font-semibold text-gray-700">{q.question}</span>
                <NamedField
                  type="text"
                  autoComplete="off"
                  name={answerName(q.question, i)}
                  aria-invalid={field.verdict === 'wrong'}
                  {...tryAgain.fieldProps(i, toldWrong(field.verdict, field.text))}
                  value={field.text}
                  {...lockedField(field.verdict === 'right')}
                  onChange={(event) => change(i, event.target.value)}
                  className={`mt-1 w-full rounded-md px-3 py-2 align-top focus:ring-2 focus:ring-blk-primary-300 ${verdictLook(field.verdict)}`}
                />
              </label>
              {tryAgain.line(i)}
              </div>
            );
          })}
        </div>
      )}
      {complete && (
        <div className="mt-4">
          <SuccessLine message={chart.successMessage} />
        </div>
      )}
    </div>
  );
}

/** The value scale: 0 on the bottom edge, the last mark on the top edge. */
function Scale({ marks }: { marks: readonly number[] }) {
  const labels = marks.map(decimalText);
  // As wide as the longest label, since the labels themselves sit out of the flow.
  const width = `${Math.max(1, ...labels.map((l) => l.length))}ch`;
  return (
    <div className="relative -mr-1 border-r border-gray-300 pr-2" style={{ height: PLOT_HEIGHT }} data-testid="scale">
      <div className="relative h-full text-xs" style={{ width }}>
        {labels.map((label, i) => (
          <span
            key={i}
            data-testid="scale-mark"
            className="absolute right-0 translate-y-1/2 text-xs text-gray-700"
            style={{ bottom: `${markBottom(i, labels.length)}%` }}
          >
            {label}
          </span>
        ))}
      </div>
    </div>
  );
}

/** Top corners rounded, bottom square. */
function barPath(width: number, height: number): string {
  const r = Math.min(BAR_RADIUS, width / 2, height);
  return `M0 ${height} V${r} Q0 0 ${r} 0 H${width - r} Q${width} 0 ${width} ${r} V${height} Z`;
}

function Bar({ category, value, height }: { category: string; value: number; height: number }) {
  const printed = decimalText(value);
  return (
    <div className="relative flex flex-col items-center">
      <span className="absolute bottom-full mb-1 whitespace-nowrap text-xs font-bold text-gray-600">{printed}</span>
      {/* The bar, a picture, stands in a line of its own box (of no height beyond its own): as the
          column's item, in no line, it made WebKit's text for screen readers run past its end. */}
      <span className="block leading-[0]">
        <svg
          role="img"
          aria-label={`${category}: ${printed}`}
          data-testid="bar"
          viewBox={`0 0 56 ${height}`}
          preserveAspectRatio="none"
          height={height}
          className="inline-block w-14 align-top sm:w-16"
        >
          {height > 0 && <path d={barPath(56, height)} fill={BAR_COLOUR} />}
        </svg>
      </span>
    </div>
  );
}
