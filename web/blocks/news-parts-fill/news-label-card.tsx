import type { NewsLabel } from './logic';
import { blankIsRight, fieldWidth, labelPlace } from './logic';
import { NamedField } from '../shared/named-field';
import { missingWordName } from '../shared/field-names';

export interface NewsLabelCardProps {
  label: NewsLabel;
  values: readonly string[];
  checked: boolean;
  right: boolean;
  onChange: (blank: number, value: string) => void;
}

/** One label card: its text with a field for each missing word. */
export function NewsLabelCard({ label, values, checked, right, onChange }: NewsLabelCardProps) {
  let blank = 0;
  const cardLook = !checked
    ? 'border-blk-border bg-white'
    : right
      ? 'border-success bg-success-light'
      : 'border-error bg-error-light';
  return (
    <div
      data-status={checked ? (right ? 'right' : 'wrong') : 'idle'}
      className={`rounded-2xl border-2 px-4 py-3 transition-colors sm:px-5 sm:py-4 ${cardLook}`}
    >
      <div className="flex flex-wrap items-center justify-center gap-1.5">
        {label.segments.map((segment, k) => {
          if (segment !== null) {
            return (
              <span key={k} className="text-base font-semibold text-blk-text-body sm:text-lg">
                {segment}
              </span>
            );
          }
          const number = blank++;
          const value = values[number] ?? '';
          const judged = !checked
            ? 'border-blk-border-strong text-blk-text focus:border-success'
            : number >= label.answers.length || blankIsRight(label, number, value)
              ? 'border-success text-success-dark'
              : 'border-error text-error-dark';
          return (
            <NamedField
              key={k}
              type="text"
              name={missingWordName(label.segments, number, labelPlace(label.position))}
              value={value}
              disabled={checked}
              onChange={(e) => onChange(number, e.target.value)}
              // The letter spacing of the reading options takes room after every letter.
              style={{ width: `calc(${fieldWidth(label.answers[number])} * (1ch + var(--reading-letter-spacing, 0em)))` }}
              className={`max-w-full border-0 border-b-2 bg-transparent text-center text-base font-bold sm:text-lg ${judged}`}
            />
          );
        })}
      </div>
    </div>
  );
}
