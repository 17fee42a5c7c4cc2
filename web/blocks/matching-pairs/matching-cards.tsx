import { useEffect, useState, type Ref } from 'react';
import { initial, MATCH_FLY_MS, pairColor } from './logic';
import { lockedButton } from '../shared/locked';
import { InTextLine } from '../shared/text-line';
import { TextButton } from '../../shared/widgets/text-button';

/**
 * A "Yo soy" card fills its cell with no percentage, as a text button in a line of its own.
 * The picture cards stay <button>s: as text buttons their columns changed width (267 to
 * 256 px) as the cards locked on a page zoomed to 150 % with the largest letters, and a
 * flying card set off beside its cell, with no percentage on the card or in its face.
 */
const FILL_CELL = 'w-[-webkit-fill-available]';

const PLAIN = 'border-blk-border bg-white text-gray-500';

export interface MatchingSelfCardProps {
  label: string;
  /** Its name once joined, where "Yo soy {left}" was. */
  joinedName?: string;
  buttonRef?: Ref<HTMLSpanElement>;
  isSelected: boolean;
  isMatched: boolean;
  color: number | null;
  isDisabled: boolean;
  onSelect: () => void;
}

/** "Yo soy {left}": a left card of the default variant, named by what it says. */
export function MatchingSelfCard({ label, joinedName, buttonRef, isSelected, isMatched, color, isDisabled, onSelect }: MatchingSelfCardProps) {
  const look =
    isMatched && color !== null
      ? pairColor(color).look
      : isSelected
        ? 'border-success bg-success-light text-success-dark shadow-sm outline-2 outline-success/30'
        : `${PLAIN} not-aria-disabled:hover:border-success`;
  return (
    // A text button in a line of its own: say-all says "Yo soy …" (a <button> it said as "link").
    // Centred by a property: the reading settings indent a lone text under the centring class.
    <InTextLine>
      <TextButton
        ref={buttonRef}
        aria-label={isMatched ? joinedName : undefined}
        aria-pressed={isSelected}
        {...lockedButton(isDisabled, onSelect)}
        className={`inline-block ${FILL_CELL} align-top rounded-xl border-2 px-2 py-3 text-sm font-bold [text-align:center] transition-colors sm:text-base ${look}`}
      >
        Yo soy {label}
      </TextButton>
    </InTextLine>
  );
}

/** The face of a picture card: the picture, or the first character on a grey tile, and the word. */
function PictureFace({ label, imageSrc, textLook }: { label: string; imageSrc?: string; textLook: string }) {
  return (
    <>
      <span className="flex aspect-square max-h-16 w-full items-center justify-center sm:max-h-24">
        {imageSrc ? (
          <img src={imageSrc} alt={label} className="aspect-square max-h-16 w-full object-contain sm:max-h-24" />
        ) : (
          <span className="flex h-full w-full items-center justify-center rounded-lg bg-gray-100 text-2xl font-bold text-gray-400">
            {initial(label)}
          </span>
        )}
      </span>
      <span className={`mt-1 block text-[10px] font-semibold sm:text-xs ${textLook}`}>{label}</span>
    </>
  );
}

export interface MatchingPictureCardProps {
  label: string;
  /** Its name once joined, where "Seleccionar {right}" was. */
  joinedName?: string;
  imageSrc?: string;
  isMatched: boolean;
  isIncorrect: boolean;
  color: number | null;
  isDisabled: boolean;
  onSelect: () => void;
}

/** A right card of the default variant. */
export function MatchingPictureCard({ label, joinedName, imageSrc, isMatched, isIncorrect, color, isDisabled, onSelect }: MatchingPictureCardProps) {
  const found = isMatched && color !== null ? pairColor(color).look : null;
  const look = found ?? (isIncorrect ? 'border-error bg-white animate-[shake_0.4s_ease-in-out]' : 'border-blk-border bg-white');
  return (
    <button
      type="button"
      aria-label={isMatched && joinedName ? joinedName : `Seleccionar ${label}`}
      {...lockedButton(isDisabled, onSelect)}
      className={`flex w-full flex-col items-center rounded-xl border-2 p-1.5 transition-colors ${look}`}
    >
      <PictureFace label={label} imageSrc={imageSrc} textLook={found ? '' : 'text-gray-500'} />
    </button>
  );
}

/** The short line under the selected left card. */
export function MatchingConnector() {
  return <span data-connector className="block h-4 w-0.5 animate-[fade-in_0.15s_ease-out_both] rounded-full bg-primary/40" />;
}

export interface FlyingCardProps {
  label: string;
  imageSrc?: string;
  fromX: number;
  fromY: number;
  toX: number;
  toY: number;
  width: number;
  height: number;
  colorIdx: number | null;
  hiddenCol: number;
}

/** A clone of a picture card that flies over the block from one cell to another, placed in the block's own pixels. */
export function MatchingFlyingCard({ label, imageSrc, fromX, fromY, toX, toY, width, height, colorIdx }: FlyingCardProps) {
  const [moving, setMoving] = useState(false);
  useEffect(() => {
    // Two frames, so the start position is painted before the motion.
    let live = true;
    requestAnimationFrame(() => requestAnimationFrame(() => live && setMoving(true)));
    return () => {
      live = false;
    };
  }, []);
  const look = colorIdx === null ? PLAIN : pairColor(colorIdx).look;
  return (
    <div
      aria-hidden="true"
      data-flying-card
      className={`pointer-events-none absolute z-50 flex flex-col items-center rounded-xl border-2 p-1.5 shadow-md ${look}`}
      style={{
        left: fromX,
        top: fromY,
        width,
        height,
        willChange: 'transform',
        transition: `transform ${MATCH_FLY_MS}ms cubic-bezier(0.4, 0, 0.2, 1)`,
        transform: moving ? `translate(${toX - fromX}px, ${toY - fromY}px)` : undefined,
      }}
    >
      <PictureFace label={label} imageSrc={imageSrc} textLook={colorIdx === null ? 'text-gray-500' : ''} />
    </div>
  );
}
