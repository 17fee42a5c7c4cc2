import { Check } from 'lucide-react';
import { InTextLine } from '../shared/text-line';
import { TextButton } from '../../shared/widgets/text-button';

export interface ImageOptionCardProps {
  label: string;
  imageSrc: string;
  isSelected: boolean;
  isCorrectReveal: boolean;
  isIncorrectReveal: boolean;
  disabled: boolean;
  onToggle: () => void;
}

const PICKED = 'border-success shadow-md ring-4 ring-success/20';

function cardClasses({ isSelected, isCorrectReveal, isIncorrectReveal, disabled }: Omit<ImageOptionCardProps, 'label' | 'imageSrc' | 'onToggle'>): string {
  if (isIncorrectReveal) return 'border-error animate-[shake_0.4s_ease-in-out] cursor-default';
  if (isCorrectReveal) return `${PICKED} cursor-default`;
  // Locked without a verdict: the picture dims, the dashed edge in muted ink (3:1) says why.
  if (disabled) return 'border-dashed border-blk-text-muted cursor-default [&_img]:opacity-50';
  if (isSelected) return PICKED;
  return 'border-gray-300 hover:border-success hover:shadow-md';
}

/** One picture button of an image selection. */
export function ImageOptionCard(props: ImageOptionCardProps) {
  const { label, imageSrc, isSelected, isCorrectReveal, disabled, onToggle } = props;
  return (
    // A text button in a line of its own: say-all says its word (a <button> it said as "link").
    <InTextLine>
      <TextButton
        aria-label={`${isSelected ? 'Deseleccionar' : 'Seleccionar'} ${label}`}
        aria-pressed={isSelected}
        disabled={disabled}
        onClick={onToggle}
        className={`relative inline-flex flex-col items-center gap-2 align-top rounded-2xl border-2 bg-white p-3 transition-all active:scale-95 ${cardClasses(props)}`}
      >
        <span className="flex h-20 w-20 items-center justify-center sm:h-28 sm:w-28">
          <img src={imageSrc} alt={label} className="h-full w-full object-contain" />
        </span>
        <span className="text-sm font-semibold text-gray-700">{label}</span>
        {isCorrectReveal && (
          <span
            data-badge="check"
            className="absolute -right-2 -top-2 flex h-7 w-7 items-center justify-center rounded-full bg-success-dark text-white shadow"
          >
            <Check size={16} aria-hidden="true" strokeWidth={3} />
          </span>
        )}
      </TextButton>
    </InTextLine>
  );
}
