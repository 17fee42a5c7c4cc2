import { Check } from 'lucide-react';
import type { KeyboardEvent } from 'react';
import { CornerAudioButton } from './corner-audio-button';
import { ImageZoomButton } from './image-zoom-button';
import type { ItemImageSize } from './left-right-logic';
import { leftPicture, type MatchingPair } from './logic';
import { lockedButton } from '../shared/locked';
import { InTextLine } from '../shared/text-line';
import { TextButton } from '../../shared/widgets/text-button';
import { joinedName } from './joined-line';

const PICTURE_SIZES: Record<ItemImageSize, { box: string; hint: number; sizes: string }> = {
  md: { box: 'h-20 w-20 sm:h-24 sm:w-24', hint: 80, sizes: '80px' },
  lg: { box: 'h-32 w-32 sm:h-40 sm:w-40', hint: 160, sizes: '(max-width: 640px) 128px, 160px' },
  xl: { box: 'h-44 w-full max-w-[16rem] sm:h-52 sm:max-w-[18rem]', hint: 280, sizes: '(max-width: 640px) 70vw, 288px' },
};

export interface LeftRightItemCardProps {
  id: string;
  pair: MatchingPair;
  isSelected: boolean;
  isMatched: boolean;
  /** The word it is joined with, once matched. */
  joinedWith?: string;
  isDisabled: boolean;
  large: boolean;
  hideText: boolean;
  onSelect: () => void;
}

const FoundMark = () => <Check data-found-mark size={20} aria-hidden="true" className="shrink-0 text-primary" />;

/** A left item: its text, or its picture in one of three sizes. */
export function LeftRightItemCard({ id, pair, isSelected, isMatched, joinedWith, isDisabled, large, hideText, onSelect }: LeftRightItemCardProps) {
  const picture = leftPicture(pair);
  const look = isMatched
    ? 'border-success bg-success-light'
    : isSelected
      ? 'border-success bg-success-light shadow-lg outline-[3px] outline-success/30'
      : 'border-gray-300 bg-white not-aria-disabled:hover:border-success not-aria-disabled:hover:shadow';
  const base = `w-full rounded-xl border-2 transition-all ${look}`;
  const audio = pair.leftAudioSrc && <CornerAudioButton audioSrc={pair.leftAudioSrc} label={pair.left} />;
  if (!picture) {
    return (
      <div className="relative">
        {/* A text button in a line of its own: say-all says its words (a <button> it said as "link"). */}
        <InTextLine>
          <TextButton
            id={id}
            aria-label={isMatched && joinedWith !== undefined ? joinedName({ text: pair.left, kind: 'texto' }, { text: joinedWith, kind: 'palabra' }) : `Seleccionar ${pair.left}`}
            aria-pressed={isSelected}
            {...lockedButton(isDisabled, onSelect)}
            className={`${base} inline-flex items-center gap-2 align-top px-4 py-3 text-left text-sm font-semibold text-gray-800 sm:text-base`}
          >
            <span className="flex-1">{pair.left}</span>
            {isMatched && <FoundMark />}
          </TextButton>
        </InTextLine>
        {audio}
      </div>
    );
  }
  const size: ItemImageSize = hideText ? 'xl' : large ? 'lg' : 'md';
  const { box, hint, sizes } = PICTURE_SIZES[size];
  const onKeyDown = (e: KeyboardEvent) => {
    if (e.key !== 'Enter' && e.key !== ' ') return;
    e.preventDefault();
    if (!isDisabled) onSelect();
  };
  return (
    <div className="relative">
      <div
        id={id}
        role="button"
        tabIndex={isDisabled ? -1 : 0}
        aria-disabled={isDisabled || undefined}
        aria-label={isMatched && joinedWith !== undefined ? joinedName({ text: pair.left, kind: 'imagen' }, { text: joinedWith, kind: 'palabra' }) : `Seleccionar ${pair.left}`}
        aria-pressed={isSelected}
        onClick={() => !isDisabled && onSelect()}
        onKeyDown={onKeyDown}
        // In a narrow column the name goes under its picture rather than break inside a word.
        className={`${base} flex gap-3 p-2 ${size === 'xl' ? 'flex-col items-center' : 'flex-wrap items-center'} ${isDisabled ? '' : 'cursor-pointer'}`}
      >
        <span className={`relative shrink-0 ${box}`}>
          <img src={picture} alt={pair.left} width={hint} height={hint} sizes={sizes} className="h-full w-full rounded-lg object-contain" />
          {size !== 'md' && <ImageZoomButton src={picture} alt={pair.left} caption={pair.left} />}
        </span>
        {size !== 'xl' && <span className="flex-1 font-bold text-gray-800">{pair.left}</span>}
        {isMatched && <FoundMark />}
      </div>
      {audio}
    </div>
  );
}

export interface LeftRightWordCardProps {
  id: string;
  label: string;
  audioSrc?: string;
  isMatched: boolean;
  isIncorrect: boolean;
  isDisabled: boolean;
  onSelect: () => void;
}

/** A right word; `isMatched` means every item of the word is found. */
export function LeftRightWordCard({ id, label, audioSrc, isMatched, isIncorrect, isDisabled, onSelect }: LeftRightWordCardProps) {
  const look = isMatched
    ? 'border-success bg-success-light'
    : isIncorrect
      ? 'border-error bg-error-light animate-[shake_0.4s_ease-in-out]'
      : 'border-gray-300 bg-success-light/60';
  return (
    <div className="relative max-w-full">
      {/* A text button in a line of its own: say-all says its word (a <button> it said as "link"). */}
      <InTextLine>
        <TextButton
          id={id}
          aria-label={`Seleccionar ${label}`}
          {...lockedButton(isDisabled, onSelect)}
          className={`inline-flex min-w-[min(7.5rem,100%)] max-w-full items-center justify-center gap-1 align-top rounded-xl border-2 px-4 py-3 text-base font-bold text-gray-800 transition-colors sm:min-w-[8.75rem] sm:text-lg ${look}`}
        >
          {label}
          {isMatched && <Check data-found-mark size={18} aria-hidden="true" className="text-primary" />}
        </TextButton>
      </InTextLine>
      {audioSrc && <CornerAudioButton audioSrc={audioSrc} label={label} />}
    </div>
  );
}
