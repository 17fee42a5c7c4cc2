import { Check } from 'lucide-react';
import { BlockHeading } from '../shared/heading-level';
import { NamedField } from '../shared/named-field';

const HOLES = 10;

export interface NotebookProps {
  title?: string;
  lines: readonly (string | null)[];
  typed: readonly string[];
  wrongLine: number | null;
  onType: (line: number, text: string) => void;
  onEnter: (line: number) => void;
  onLeave: (line: number) => void;
}

/** The notebook page: binder holes, a red margin, the title and one entry per line. */
export function Notebook({ title, lines, typed, wrongLine, onType, onEnter, onLeave }: NotebookProps) {
  return (
    <div data-notebook className="relative w-full shrink-0 rounded-xl border border-gray-300 bg-gray-50 py-4 pl-12 pr-4 shadow-md sm:w-64">
      <div aria-hidden className="absolute inset-y-3 left-2 flex flex-col justify-between">
        {Array.from({ length: HOLES }, (_, i) => (
          <span key={i} className="h-3 w-3 rounded-full border border-gray-500 bg-gray-300" />
        ))}
      </div>
      <div aria-hidden className="absolute inset-y-0 left-9 w-px bg-error" />
      {title && <BlockHeading className="mb-3 border-b-2 border-error pb-1 text-center font-bold text-error-dark">{title}</BlockHeading>}
      <ol className="flex flex-col gap-3">
        {lines.map((written, i) => (
          <li key={i}>
            {written !== null ? (
              <div className="flex items-center justify-between gap-2 border-b-2 border-success pb-0.5 font-bold text-success-dark">
                <span>{written}</span>
                <Check aria-hidden size={14} strokeWidth={3} className="shrink-0 text-primary" />
              </div>
            ) : (
              <NamedField
                type="text"
                name={`Línea ${i + 1} de la lista`}
                placeholder=""
                autoComplete="off"
                spellCheck={false}
                value={typed[i] ?? ''}
                data-wrong={wrongLine === i}
                onChange={(event) => onType(i, event.target.value)}
                onKeyDown={(event) => {
                  if (event.key !== 'Enter') return;
                  event.preventDefault();
                  onEnter(i);
                }}
                onBlur={() => onLeave(i)}
                className={
                  'w-full border-0 border-b-2 bg-transparent px-1 pb-0.5 transition-colors ' +
                  (wrongLine === i ? 'border-error text-error-dark animate-[shake_0.4s_ease-in-out]' : 'border-gray-300 focus:border-success')
                }
              />
            )}
          </li>
        ))}
      </ol>
    </div>
  );
}
