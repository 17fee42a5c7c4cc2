import { useId, useMemo, useRef, useState, type KeyboardEvent, type ReactNode } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { isNarrationPlaying, playAudio } from '../../shared/audio/audio-manager';
import { ArrowLayer, MatchArrow } from '../matching-pairs/arrow-layer';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { PromptLine } from '../shared/prompt-line';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import {
  diagramArrowColor,
  joinArrow,
  labelName,
  overlayName,
  readLabeledDiagram,
  type DiagramArrow,
  type DiagramLabel,
  type LabeledDiagram,
  type OverlayText,
} from './logic';

const WRONG_ARROW_MS = 600;
const LABEL_BOX = 'rounded-2xl border-2 bg-white px-3 py-2 text-center';

function LabelTexts({ label }: { label: DiagramLabel }) {
  return (
    <>
      <span className="block text-base font-bold text-blk-text sm:text-lg">{label.text}</span>
      {label.subtitle && <span className="block text-sm font-medium text-blk-text-soft sm:text-base">{label.subtitle}</span>}
    </>
  );
}

function DiagramLabelBox({ label, color }: { label: DiagramLabel; color: string }) {
  return (
    <div className={LABEL_BOX} style={{ borderColor: color }}>
      <LabelTexts label={label} />
    </div>
  );
}

function DiagramLabelButton({
  id,
  label,
  color,
  selected,
  matched,
  onSelect,
  onHover,
}: {
  id: string;
  label: DiagramLabel;
  color: string;
  selected: boolean;
  matched: boolean;
  onSelect: () => void;
  onHover: () => void;
}) {
  // The ring sits 2 px off the border on a white gap.
  const ring = matched ? '0 0 0 2px var(--color-blk-surface), 0 0 0 5px var(--color-blk-emerald-600)' : selected ? `0 0 0 2px var(--color-blk-surface), 0 0 0 5px ${color}` : undefined;
  return (
    <button
      type="button"
      id={id}
      aria-label={labelName(label)}
      aria-pressed={selected}
      disabled={matched}
      onClick={onSelect}
      onMouseEnter={onHover}
      onFocus={onHover}
      style={{ borderColor: color, boxShadow: ring }}
      className={`${LABEL_BOX} transition-shadow disabled:cursor-default`}
    >
      <LabelTexts label={label} />
    </button>
  );
}

function OverlayTextButton({
  id,
  overlay,
  candidate,
  onTap,
}: {
  id: string;
  overlay: OverlayText;
  candidate: boolean;
  onTap: () => void;
}) {
  const onKey = (event: KeyboardEvent) => {
    if (event.key !== 'Enter' && event.key !== ' ') return;
    event.preventDefault();
    onTap();
  };
  const font = overlay.handwritten ? 'font-[cursive]' : '';
  return (
    <div
      role="button"
      tabIndex={0}
      aria-label={overlayName(overlay)}
      onClick={onTap}
      onKeyDown={onKey}
      className={`absolute cursor-pointer select-none whitespace-pre-line text-blk-text ${overlay.fontSize} ${font} ${overlay.bold ? 'font-bold' : ''}`}
      style={{
        top: `${overlay.top}%`,
        left: `${overlay.left}%`,
        transform: overlay.rotate ? `rotate(${overlay.rotate}deg)` : undefined,
        transformOrigin: 'top left',
      }}
    >
      <span id={id} className={`rounded-sm ${candidate ? 'ring-2 ring-blk-right/40' : ''}`}>
        {overlay.text}
      </span>
    </div>
  );
}

function DiagramGrid({ record, picture, label }: { record: LabeledDiagram; picture: ReactNode; label: (k: number) => ReactNode }) {
  const cell = (k: number) =>
    k < record.labels.length ? (
      <div key={k} className={`flex items-center ${k % 2 === 0 ? 'justify-end' : 'justify-start'}`}>
        {label(k)}
      </div>
    ) : null;
  return (
    <div className="grid grid-cols-[1fr_auto_1fr] gap-x-3 gap-y-4 sm:gap-6">
      {cell(0)}
      <div className="row-span-2 flex items-center justify-center">{picture}</div>
      {cell(1)}
      {cell(2)}
      {cell(3)}
    </div>
  );
}

function StaticDiagram({ block, record }: { block: ContentBlock; record: LabeledDiagram }) {
  const picture = (
    <img src={record.imageSrc} alt={record.imageAlt} width={400} height={300} className="h-auto w-full max-w-[20rem] sm:max-w-[24rem]" />
  );
  return (
    <div className="flex flex-col gap-4">
      <PromptLine block={block} />
      <DiagramGrid record={record} picture={picture} label={(k) => <DiagramLabelBox label={record.labels[k]} color={record.labelColor} />} />
    </div>
  );
}

interface ShownArrow {
  key: number;
  arrow: DiagramArrow;
}

function InteractiveDiagram({ block, record }: { block: ContentBlock; record: LabeledDiagram }) {
  const timers = useOneShotTimers();
  // Arrows find their ends by id: two diagrams in the document (a page drawn ahead holds one too) must not share them.
  const uid = useId();
  const labelId = (k: number) => `${uid}label-${k}`;
  const textId = (id: string) => `${uid}overlay-${id}`;
  const nextKey = useRef(0);
  const [selected, setSelected] = useState<number | null>(null);
  const [arrows, setArrows] = useState<ShownArrow[]>([]);
  const [matchedLabels, setMatchedLabels] = useState<Set<number>>(() => new Set());
  const [matchedTexts, setMatchedTexts] = useState<Set<string>>(() => new Set());
  const [matchCount, setMatchCount] = useState(0);

  const hover = (k: number) => {
    const src = record.labels[k].audioSrc;
    if (src && !isNarrationPlaying()) playAudio(src);
  };

  const select = (k: number) => {
    if (matchedLabels.has(k)) return;
    setSelected((now) => (now === k ? null : k));
  };

  const tapText = (id: string) => {
    if (selected === null || matchedTexts.has(id)) return;
    const arrow = joinArrow(selected, record.labels, id, matchCount);
    const key = nextKey.current++;
    setArrows((now) => [...now, { key, arrow }]);
    if (arrow.correct) {
      setMatchedLabels((now) => new Set(now).add(selected));
      setMatchedTexts((now) => new Set(now).add(id));
      setMatchCount((n) => n + 1);
      setSelected(null);
      playAudio(FEEDBACK_WELL_DONE);
      return;
    }
    playAudio(FEEDBACK_TRY_AGAIN);
    timers.later(WRONG_ARROW_MS, () => setArrows((now) => now.filter((shown) => shown.key !== key)));
  };

  const picture = (
    <div
      className="relative w-full max-w-[20rem] sm:max-w-[24rem]"
      style={record.imageRotate ? { transform: `rotate(${record.imageRotate}deg)` } : undefined}
    >
      <img src={record.imageSrc} alt={record.imageAlt} width={400} height={300} className="block h-auto w-full" />
      {record.overlayTexts.map((overlay) => (
        <OverlayTextButton
          key={overlay.id}
          id={textId(overlay.id)}
          overlay={overlay}
          candidate={selected !== null && !matchedTexts.has(overlay.id)}
          onTap={() => tapText(overlay.id)}
        />
      ))}
    </div>
  );

  return (
    <div className="flex flex-col gap-4">
      <PromptLine block={block} />
      <ArrowLayer>
        <DiagramGrid
          record={record}
          picture={picture}
          label={(k) => (
            <DiagramLabelButton
              id={labelId(k)}
              label={record.labels[k]}
              color={record.labelColor}
              selected={selected === k}
              matched={matchedLabels.has(k)}
              onSelect={() => select(k)}
              onHover={() => hover(k)}
            />
          )}
        />
        {arrows.map(({ key, arrow }) => (
          <MatchArrow
            key={key}
            startId={labelId(arrow.fromLabelIdx)}
            endId={textId(arrow.toTextId)}
            startAnchor="auto"
            endAnchor="auto"
            color={diagramArrowColor(arrow)}
            drawSeconds={0.3}
          />
        ))}
      </ArrowLayer>
    </div>
  );
}

/** "labeled-diagram": a picture named by labels; interactive when it carries texts to join them to. */
export function LabeledDiagramBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readLabeledDiagram(block), [block]);
  // A new record starts the joining afresh.
  return record.interactive ? (
    <InteractiveDiagram key={JSON.stringify(block)} block={block} record={record} />
  ) : (
    <StaticDiagram block={block} record={record} />
  );
}
