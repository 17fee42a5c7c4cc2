import { Check } from 'lucide-react';
import { ListenCornerButton } from './listen-corner-button';
import { leftPicture, type MatchingPair } from './logic';
import { lockedButton } from '../shared/locked';
import { InTextLine } from '../shared/text-line';
import { TextButton } from '../../shared/widgets/text-button';
import { joinedName, type JoinedThing } from './joined-line';

export interface ArrowPictureCardProps {
  id: string;
  pair: MatchingPair;
  isSelected: boolean;
  isMatched: boolean;
  /** The word it is joined with, once matched. */
  joinedWith?: string;
  isDisabled: boolean;
  onSelect: () => void;
}

/** A top-row card as it is named once joined: its picture, or its own text. */
export const topCard = (pair: MatchingPair): JoinedThing => ({ text: pair.left, kind: leftPicture(pair) ? 'imagen' : 'texto' });

/** A top-row card of the arrow variant: the pair's picture, or its left text when it has none. */
export function ArrowPictureCard({ id, pair, isSelected, isMatched, joinedWith, isDisabled, onSelect }: ArrowPictureCardProps) {
  const picture = leftPicture(pair);
  const look = isMatched
    ? 'border-success bg-success-light'
    : isSelected
      ? 'border-success bg-white shadow-lg outline-[3px] outline-success/20'
      : 'border-gray-300 bg-white not-aria-disabled:hover:border-success not-aria-disabled:hover:shadow';
  return (
    <div className="relative">
      {/* A text button in a line of its own: say-all says its words (a <button> it said as "link"). */}
      <InTextLine ownLeading>
        <TextButton
          id={id}
          aria-label={isMatched && joinedWith !== undefined ? joinedName(topCard(pair), { text: joinedWith, kind: 'palabra' }) : picture ? `Seleccionar imagen de ${pair.left}` : `Seleccionar ${pair.left}`}
          aria-pressed={isSelected}
          {...lockedButton(isDisabled, onSelect)}
          className={
            'inline-flex items-center justify-center align-top rounded-xl border-2 p-1.5 transition-all ' +
            (picture ? 'w-20 sm:w-28 ' : 'px-4 py-3 font-bold text-gray-800 ') +
            look
          }
        >
          {picture ? (
            <img src={picture} alt={pair.left} className="h-14 w-14 object-contain sm:h-20 sm:w-20" />
          ) : (
            pair.left
          )}
        </TextButton>
      </InTextLine>
      {isMatched && (
        <span data-found-mark className="absolute -right-1.5 -top-1.5 z-20 flex h-5 w-5 items-center justify-center rounded-full bg-success-dark text-white">
          <Check size={12} aria-hidden="true" />
        </span>
      )}
      {pair.leftAudioSrc && <ListenCornerButton label={`Escuchar ${pair.left}`} audioSrc={pair.leftAudioSrc} />}
    </div>
  );
}

export interface ArrowWordCardProps {
  id: string;
  label: string;
  isMatched: boolean;
  /** The card it is joined with, once matched. */
  joinedWith?: JoinedThing;
  isIncorrect: boolean;
  isDisabled: boolean;
  onSelect: () => void;
}

/** A bottom-row word of the arrow variant. */
export function ArrowWordCard({ id, label, isMatched, joinedWith, isIncorrect, isDisabled, onSelect }: ArrowWordCardProps) {
  const look = isMatched
    ? 'border-success bg-success-light'
    : isIncorrect
      ? 'border-error bg-error-light animate-[shake_0.4s_ease-in-out]'
      : 'border-blk-border bg-white';
  return (
    // A text button in a line of its own: say-all says its word (a <button> it said as "link").
    <InTextLine ownLeading>
      <TextButton
        id={id}
        aria-label={isMatched && joinedWith !== undefined ? joinedName({ text: label, kind: 'palabra' }, joinedWith) : `Seleccionar palabra ${label}`}
        {...lockedButton(isDisabled, onSelect)}
        className={`inline-flex items-center gap-1 align-top rounded-xl border-2 px-4 py-2 font-bold text-gray-800 transition-colors ${look}`}
      >
        {label}
        {isMatched && <Check size={16} aria-hidden="true" className="text-primary" />}
      </TextButton>
    </InTextLine>
  );
}
