import clsx from 'clsx';
import { Icon } from '../../assets/icons/icon';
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
  idle: 'bg-white border-[#E5E7EB] text-[#1F2937] hover:bg-[#F9FAFB] hover:border-[#D1D5DB]',
  right: 'bg-primary-light border-primary text-primary-dark',
  wrong: 'bg-[#FEF2F2] border-[#F87171] text-[#991B1B]',
  faded: 'bg-white border-[#F3F4F6] text-[#D1D5DB]',
};

/** One answer of a quiz question; it locks once the question is answered. */
export function EvaluationOption({ label, text, isAnswered, isSelected, isCorrect, onSelect }: EvaluationOptionProps) {
  const look = optionLook(isAnswered, isSelected, isCorrect);
  return (
    <button
      type="button"
      disabled={isAnswered}
      onClick={onSelect}
      data-look={look}
      className={clsx(
        'flex w-full items-center gap-3 rounded-xl border-2 px-4 py-3 text-left transition-colors disabled:cursor-default',
        LOOKS[look],
      )}
    >
      <span className="flex size-8 shrink-0 items-center justify-center rounded-full border-2 border-current text-sm font-bold">
        {label}
      </span>{' '}
      <span className="flex-1 font-medium">{text}</span>
      {look === 'right' && <Icon name="check_circle" size={20} className="shrink-0 text-primary" />}
      {look === 'wrong' && <Icon name="close_circle" size={20} className="shrink-0 text-[#EF4444]" />}
    </button>
  );
}
