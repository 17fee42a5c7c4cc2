import { useId, useMemo, useRef, useState, type KeyboardEvent, type ReactNode } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { isNarrationPlaying, playAudio } from '../../shared/audio/audio-manager';
import { ArrowLayer, MatchArrow } from '../matching-pairs/arrow-layer';
import { useJoinedLine } from '../matching-pairs/joined-line';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { PromptLine } from '../shared/prompt-line';
import { useMeasuredLayout } from '../shared/use-measured-layout';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import { lockedButton } from '../shared/locked';
import { useTryAgain } from '../shared/looks';
import { InTextLine } from '../shared/text-line';
import {
  diagramArrowColor,
  joinArrow,
  joinedText,
  labelName,
  overlayName,
  readLabeledDiagram,
  textsFitPicture,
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
    // As its cell's flex item, in no line, the label made say-all leave the diagram before its texts.
    <InTextLine>
      <button
        type="button"
        id={id}
        aria-label={labelName(label)}
        aria-pressed={selected}
        {...lockedButton(matched, onSelect)}
        onMouseEnter={onHover}
        onFocus={onHover}
        style={{ borderColor: color, boxShadow: ring }}
        className={`${LABEL_BOX} align-top transition-shadow aria-disabled:cursor-default`}
      >
        <LabelTexts label={label} />
      </button>
    </InTextLine>
  );
}

/** The look of an overlay text, wherever it stands. */
function textLook(overlay: OverlayText): string {
  return `whitespace-pre-line text-blk-text ${overlay.fontSize} ${overlay.handwritten ? 'font-[cursive]' : ''} ${overlay.bold ? 'font-bold' : ''}`;
}

const candidateRing = (candidate: boolean) => `rounded-sm ${candidate ? 'ring-2 ring-blk-right/40' : ''}`;

/** An overlay text as a button: Enter or Space acts like a tap. */
function tapProps(overlay: OverlayText, onTap: () => void) {
  return {
    role: 'button',
    tabIndex: 0,
    'aria-label': overlayName(overlay),
    onClick: onTap,
    onKeyDown: (event: KeyboardEvent) => {
      if (event.key !== 'Enter' && event.key !== ' ') return;
      event.preventDefault();
      onTap();
    },
  };
}

/**
 * A text at its spot on the picture. While the texts are listed beside the
 * picture it stays laid out, unseen and inert, so that it can be measured
 * again when the letters shrink.
 */
function PinnedText({
  id,
  overlay,
  listed,
  candidate,
  onTap,
}: {
  id: string;
  overlay: OverlayText;
  listed: boolean;
  candidate: boolean;
  onTap: () => void;
}) {
  return (
    <div
      data-pinned=""
      {...(listed ? { 'aria-hidden': true } : tapProps(overlay, onTap))}
      className={`absolute select-none ${listed ? 'invisible' : 'cursor-pointer'} ${textLook(overlay)}`}
      style={{
        top: `${overlay.top}%`,
        left: `${overlay.left}%`,
        transform: overlay.rotate ? `rotate(${overlay.rotate}deg)` : undefined,
        transformOrigin: 'top left',
      }}
    >
      {/* The picture keeps its light paper in every theme: the text brings the theme's ground with it. */}
      <span id={listed ? undefined : id} className={`bg-blk-surface box-decoration-clone ${candidateRing(candidate && !listed)}`}>
        {overlay.text}
      </span>
    </div>
  );
}

/** The number that pairs a spot on the picture with its text in the list. */
function SpotNumber({ n, id, at }: { n: number; id?: string; at?: OverlayText }) {
  return (
    <span
      id={id}
      aria-hidden="true"
      className={`${at ? 'absolute' : 'shrink-0'} inline-flex h-[1.75em] min-w-[1.75em] items-center justify-center rounded-full border-2 border-blk-text bg-blk-surface px-1 text-sm font-bold leading-none text-blk-text`}
      style={at ? { top: `${at.top}%`, left: `${at.left}%` } : undefined}
    >
      {n}
    </span>
  );
}

/**
 * Whether the texts are listed beside the picture: when, at the chosen
 * letters, one would leave the picture or cover another. Measured from the
 * pinned texts, which stay laid out (unseen) while listed.
 */
function useTextsListed() {
  return useMeasuredLayout(false, (box: HTMLDivElement) => {
    const spots = Array.from(box.querySelectorAll<HTMLElement>('[data-pinned]'));
    return {
      boxes: [box, ...spots],
      decide: () => {
        const { clientWidth: width, clientHeight: height } = box;
        if (width === 0 || height === 0) return undefined;
        const texts = spots.map((spot) => {
          const text = spot.firstElementChild as HTMLElement;
          return { x: spot.offsetLeft + text.offsetLeft, y: spot.offsetTop + text.offsetTop, width: text.offsetWidth, height: text.offsetHeight };
        });
        return !textsFitPicture(width, height, texts);
      },
    };
  });
}

function DiagramGrid({
  record,
  picture,
  label,
  columns = 'grid-cols-[1fr_auto_1fr]',
}: {
  record: LabeledDiagram;
  picture: ReactNode;
  label: (k: number) => ReactNode;
  columns?: string;
}) {
  const cell = (k: number) =>
    k < record.labels.length ? (
      <div key={k} className={`flex items-center ${k % 2 === 0 ? 'justify-end' : 'justify-start'}`}>
        {label(k)}
      </div>
    ) : null;
  return (
    // Narrower than 24 letters (the largest letters, a zoomed page) the labels have no room
    // beside the picture: the picture goes first, the labels under it in their order, in rows.
    <div className="@container">
      <div className={`grid ${columns} gap-x-3 gap-y-4 sm:gap-6 @max-[24em]:flex @max-[24em]:flex-wrap @max-[24em]:justify-center`}>
        {cell(0)}
        <div className="row-span-2 flex items-center justify-center @max-[24em]:order-first @max-[24em]:w-full">{picture}</div>
        {cell(1)}
        {cell(2)}
        {cell(3)}
      </div>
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
  const [pictureRef, listed] = useTextsListed();
  // An arrow's colour and a clip alone tell a join: it is told in words too, until the next one.
  const tryAgain = useTryAgain();
  const joined = useJoinedLine();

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
      tryAgain.clear();
      joined.join(record.labels[selected].text, joinedText(record, id));
      return;
    }
    playAudio(FEEDBACK_TRY_AGAIN);
    joined.clear();
    tryAgain.wrong();
    timers.later(WRONG_ARROW_MS, () => setArrows((now) => now.filter((shown) => shown.key !== key)));
  };

  const candidate = (id: string) => selected !== null && !matchedTexts.has(id);
  const picture = (
    // As wide as its grid column allows, in the grid or under it the labels.
    <div
      ref={pictureRef}
      className="relative w-full max-w-[calc(20rem*var(--reading-scale,1))] sm:max-w-[calc(24rem*var(--reading-scale,1))]"
      style={record.imageRotate ? { transform: `rotate(${record.imageRotate}deg)` } : undefined}
    >
      <img src={record.imageSrc} alt={record.imageAlt} width={400} height={300} className="block h-auto w-full" />
      {record.overlayTexts.map((overlay) => (
        <PinnedText
          key={overlay.id}
          id={textId(overlay.id)}
          overlay={overlay}
          listed={listed}
          candidate={candidate(overlay.id)}
          onTap={() => tapText(overlay.id)}
        />
      ))}
      {listed && record.overlayTexts.map((overlay, k) => <SpotNumber key={overlay.id} n={k + 1} id={textId(overlay.id)} at={overlay} />)}
    </div>
  );

  return (
    <div className="flex flex-col gap-4">
      <PromptLine block={block} />
      <ArrowLayer>
        {/* Room for the rings of the labels and texts at the edges, the last text's below it included, which the arrow layer clips. */}
        <div className="p-2">
          <DiagramGrid
            record={record}
            picture={picture}
            // The picture grows with the letters as far as the labels leave room.
            columns="grid-cols-[1fr_minmax(auto,calc(20rem*var(--reading-scale,1)))_1fr] sm:grid-cols-[1fr_minmax(auto,calc(24rem*var(--reading-scale,1)))_1fr]"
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
          {listed && (
            <ol className="mx-auto mt-4 flex w-fit max-w-full flex-col gap-3 pb-2">
              {record.overlayTexts.map((overlay, k) => (
                // The text goes under its number when a line cannot hold both.
                <li key={overlay.id} className="flex flex-wrap items-center gap-3">
                  <SpotNumber n={k + 1} />
                  <div {...tapProps(overlay, () => tapText(overlay.id))} className={`cursor-pointer select-none ${textLook(overlay)}`}>
                    <span className={candidateRing(candidate(overlay.id))}>{overlay.text}</span>
                  </div>
                </li>
              ))}
            </ol>
          )}
        </div>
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
      {tryAgain.line ?? joined.line}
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
