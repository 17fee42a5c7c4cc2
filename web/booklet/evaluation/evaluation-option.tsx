import clsx from 'clsx';
import { Icon } from '../../assets/icons/icon';
import { lockedButton } from '../../blocks/shared/locked';
import { optionLook, type OptionLook } from './quiz-logic';

export interface EvaluationOptionProps {
  label: string;
  text: string;
  isAnswered: boolean;
  isSelected: boolean;
  isCorrect: boolean;
  onSelect: () => void;
}

const LOOKS: Record<OptionLook, string> = {
  idle: 'bg-white border-blk-line text-blk-text hover:bg-blk-surface-sunken hover:border-blk-border',
  right: 'bg-primary-light border-primary text-primary-dark',
  wrong: 'bg-blk-red-50 border-blk-red-400 text-blk-red-800',
  faded: 'bg-white border-blk-surface-raised text-blk-text-muted',
};

/** One answer of a quiz question; it locks once the question is answered, and keeps the focus. */
export function EvaluationOption({ label, text, isAnswered, isSelected, isCorrect, onSelect }: EvaluationOptionProps) {
  const look = optionLook(isAnswered, isSelected, isCorrect);
  return (
    <button
      type="button"
      {...lockedButton(isAnswered, onSelect)}
      data-look={look}
      className={clsx(
        'flex w-full items-center gap-3 rounded-xl border-2 px-4 py-3 text-left transition-colors aria-disabled:cursor-default',
        LOOKS[look],
      )}
    >
      <span className="flex size-8 shrink-0 items-center justify-center rounded-full border-2 border-current text-sm font-bold">
        {label}
      </span>{' '}
      <span className="flex-1 font-medium">{text}</span>
      {look === 'right' && <Icon name="check_circle" size={20} className="shrink-0 text-primary" />}
      {look === 'wrong' && <Icon name="close_circle" size={20} className="shrink-0 text-blk-wrong" />}
    </button>
  );
}
