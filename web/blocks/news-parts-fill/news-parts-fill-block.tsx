import { useId, useMemo, useState, type ReactNode } from 'react';
import { Check } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { ArrowLayer, ScaledArrow } from '../matching-pairs/arrow-layer';
import { NewspaperPage } from '../newspaper-article/newspaper-page';
import { answerClip } from '../shared/feedback';
import { HeaderWithReset, HintBox } from '../shared/looks';
import { PromptLine } from '../shared/prompt-line';
import { useMeasuredLayout, type Measuring } from '../shared/use-measured-layout';
import { useHintClip } from '../shared/use-hint-clip';
import { NewsLabelCard } from './news-label-card';
import {
  allFilled,
  allRight,
  freshValues,
  isLeftPosition,
  labelIsRight,
  labelsByPosition,
  readNewsPartsFill,
  type LabelPosition,
} from './logic';
import { WHEN_DISABLED } from '../shared/disabled-look';

/** The margin beside the stacked cards and page (its px-4), where their arrows run. */
const STACKED_GUTTER = 16;

const sideOf = (position: string) => (isLeftPosition(position) ? 'left' : 'right');
const acrossFrom = (position: string) => (isLeftPosition(position) ? 'right' : 'left');

/** Whether the grid stands in one column (the cards above and below the page). */
const stackedColumns = (grid: HTMLElement): Measuring<boolean> => ({
  boxes: grid.parentElement ? [grid.parentElement] : [],
  decide: () => {
    const columns = getComputedStyle(grid).gridTemplateColumns;
    return columns && columns !== 'none' ? columns.trim().split(/\s+/).length === 1 : undefined;
  },
});

/** "news-parts-fill": label cards around a newspaper page name its parts. */
export function NewsPartsFillBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readNewsPartsFill(block), [block]);
  const { labels } = record;
  const [values, setValues] = useState<string[][]>(() => freshValues(labels));
  const [checked, setChecked] = useState(false);
  const placed = useMemo(() => labelsByPosition(labels), [labels]);
  // Arrows find their ends by element id: this block's own, so two blocks on
  // one page (even with the same authored prefix) never join each other's parts.
  const base = useId();
  const cardId = (position: string) => `${base}news-label-${position}`;
  const anchorPrefix = `${base}${record.anchorPrefix}`;
  const [gridRef, stacked] = useMeasuredLayout<boolean, HTMLDivElement>(false, stackedColumns);
  const solved = allRight(labels, values);
  useHintClip(checked && !solved, record.hintAudioSrc);

  const type = (label: number, blank: number, value: string) =>
    setValues((now) => now.map((blanks, k) => (k === label ? blanks.map((v, b) => (b === blank ? value : v)) : blanks)));

  const verify = () => {
    setChecked(true);
    playAudio(answerClip(block, solved, true));
  };

  const reset = () => {
    setValues(freshValues(labels));
    setChecked(false);
  };

  const card = (position: LabelPosition, top: boolean): ReactNode => {
    const k = placed.get(position);
    if (k === undefined) return null;
    // Stacked, a card keeps to its own side: its arrow runs down that side, clear of the others.
    const side = isLeftPosition(position) ? 'justify-start' : 'justify-end';
    return (
      <div
        key={position}
        className={`flex ${side} @min-[30em]:justify-center ${top ? 'items-end @min-[30em]:pb-6' : 'order-2 items-start @min-[30em]:order-none @min-[30em]:pt-6'}`}
      >
        {/* Never wider than its column: a field too wide for the card gives way. */}
        <div id={cardId(position)} className="max-w-full">
          <NewsLabelCard
            label={labels[k]}
            values={values[k]}
            checked={checked}
            right={labelIsRight(labels[k], values[k])}
            onChange={(blank, value) => type(k, blank, value)}
          />
        </div>
      </div>
    );
  };

  const filled = allFilled(values);

  return (
    <div className="flex flex-col gap-4">
      <HeaderWithReset onReset={reset}>
        <PromptLine block={block} className="text-base leading-snug text-blk-text-body sm:text-lg" />
      </HeaderWithReset>
      <ArrowLayer>
        {/* The page gives up some of its 400 px when the cards' words need the room (large letters).
            Narrower than 30 letters (a zoomed page, the largest letters), the page would have none
            left: the top cards, the page and the bottom cards then stand one under the other. */}
        <div className="@container">
          <div
            ref={gridRef}
            className="grid grid-cols-1 gap-4 px-4 @min-[30em]:grid-cols-[1fr_minmax(0,400px)_1fr] @min-[30em]:gap-2 @min-[30em]:px-0"
          >
            {card('top-left', true)}
            <div className="order-1 flex justify-center px-1 @min-[30em]:order-none @min-[30em]:row-span-2">
              <NewspaperPage content={record.newspaper} compact="labels" anchorPrefix={anchorPrefix} />
            </div>
            {card('top-right', true)}
            {card('bottom-left', false)}
            {card('bottom-right', false)}
          </div>
        </div>
        {labels.map((label, k) =>
          label.anchorId ? (
            <ScaledArrow
              key={k}
              start={cardId(label.position)}
              end={`${anchorPrefix}-${label.anchorId}`}
              // Stacked, the arrow leaves its card by the card's own side and runs
              // along the margin to its part; beside the page, it crosses over.
              startAnchor={stacked ? sideOf(label.position) : acrossFrom(label.position)}
              endAnchor={sideOf(label.position)}
              gutter={stacked ? STACKED_GUTTER / 2 : undefined}
              color="var(--color-blk-wood-300)"
              strokeWidth={2.5}
              headSize={6}
              curveness={0.4}
              showHead
              showTail={false}
            />
          ) : null,
        )}
      </ArrowLayer>
      {!checked && (
        <div className="flex justify-center">
          <button
            type="button"
            aria-label="Verificar respuestas"
            disabled={!filled}
            onClick={verify}
            className={`flex max-w-full flex-wrap items-center justify-center gap-2 rounded-xl bg-primary px-4 py-3 font-semibold text-white transition-colors enabled:hover:bg-primary/90 sm:px-8 ${WHEN_DISABLED}`}
          >
            <Check size={18} aria-hidden="true" />
            {/* Under its mark when the two do not fit a line; a word wider than the whole page breaks inside the button rather than past it. */}
            <span className="min-w-0">Verificar</span>
          </button>
        </div>
      )}
      {checked && solved && <SuccessBanner title="¡Muy bien!" message={record.successMessage} />}
      {/* The check is final until "Reiniciar": the hint keeps the keyboard of the "Verificar" it
          replaces, where it fell on "Reiniciar actividad" at the top, which a second Enter would press. */}
      {checked && !solved && <HintBox keepsFocus text={record.hint} />}
    </div>
  );
}
