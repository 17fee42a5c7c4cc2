import type { KeyboardEvent } from 'react';
import { X } from 'lucide-react';
import { gapFieldName, type LabelItem, type Phase } from './logic';
import { CUE_GLOW, wrongFieldWords } from '../shared/looks';
import { lockedField } from '../shared/locked';
import { NamedField } from '../shared/named-field';

export interface LabelFillCardProps {
  item: LabelItem;
  /** The element id that the card's arrows start from. */
  id: string;
  values: readonly string[];
  phase: Phase;
  labelColor: string;
  solved: boolean;
  wrongGaps: readonly number[];
  /** Right after a check: wrong letters shake and are locked. */
  wrongShaking: boolean;
  /** The words that name what is wrong, which describe a wrong letter's field. */
  wrongWordsId: string;
  matched: boolean;
  selected: boolean;
  shaking: boolean;
  onGapChange: (gap: number, value: string) => void;
  onSelect: () => void;
  onHover: () => void;
  registerGap: (gap: number, field: HTMLInputElement | null) => void;
  name: string;
}

const SUCCESS_LOOK = 'border-success bg-success-light';

function cardLook(props: LabelFillCardProps): { className: string; style?: { borderColor: string } } {
  const { phase, solved, matched, selected, labelColor } = props;
  if (phase === 'letters') return solved ? { className: SUCCESS_LOOK } : { className: '', style: { borderColor: labelColor } };
  if (matched) return { className: SUCCESS_LOOK };
  if (phase === 'match' && selected) return { className: `${SUCCESS_LOOK} ring-4 ring-success/40 cursor-pointer` };
  return {
    className: `bg-white cursor-pointer ${CUE_GLOW} [--cue-colour:var(--color-blk-info)] hover:ring-4 hover:ring-offset-1 hover:ring-blk-info/50`,
    style: { borderColor: labelColor },
  };
}

/** One label with its letter gaps; after the letters it is picked to join a zone. */
export function LabelFillCard(props: LabelFillCardProps) {
  const { item, id, values, phase, solved, wrongGaps, wrongShaking, wrongWordsId, matched, shaking, onGapChange, onSelect, onHover, registerGap, name } = props;
  const look = cardLook(props);
  const choosing = phase !== 'letters';
  const asButton = phase === 'match' && !matched;
  let gap = 0;

  const words = item.template.split(' ').map((word, w) => (
    // On the word's baseline, a field's letter stands level with the others at every letter size.
    <span key={w} className="flex items-baseline">
      {Array.from(word).map((ch, c) => {
        if (ch !== '_') {
          return (
            <span key={c} className="text-lg font-bold text-blk-text sm:text-xl">
              {ch}
            </span>
          );
        }
        const number = gap++;
        const wrong = wrongGaps.includes(number) && !solved && !choosing;
        const fieldLook = wrong
          ? `border-error text-error-dark ${wrongShaking ? 'animate-[shake_0.4s_ease-in-out]' : ''}`
          : solved
            ? 'border-success text-success-dark'
            : 'border-blk-border-strong text-blk-text focus:border-success';
        return (
          // A wrong letter keeps an ✕ under it: red is not all a child sees.
          <span key={c} className="relative inline-flex">
            <NamedField
              ref={(field) => registerGap(number, field)}
              type="text"
              name={`${gapFieldName(item.template, number)}${solved ? ', correcta' : ''}`}
              value={values[number] ?? ''}
              {...lockedField(solved || (wrong && wrongShaking) || choosing)}
              {...wrongFieldWords(wrong, wrongWordsId)}
              // A solved letter is done with: Tab goes on to the letters still to write, or to the labels to join.
              tabIndex={solved || choosing ? -1 : undefined}
              data-status={wrong ? 'wrong' : solved ? 'solved' : 'idle'}
              onChange={(e) => onGapChange(number, e.target.value)}
              // A letter already there is chosen, so the next key takes its place.
              onFocus={(e) => e.target.select()}
              // Its focus ring inside it: round it, the ring covered the letters beside it ("s_lud_" read "s_luc_").
              className={`letter-field letter-in-word focus-inside h-8 w-6 border-0 border-b-2 bg-transparent text-center text-lg font-bold sm:h-9 sm:w-7 sm:text-xl ${fieldLook}`}
            />
            {wrong && (
              <X aria-hidden="true" data-mark="wrong" size={12} strokeWidth={3} className="absolute left-1/2 top-full -translate-x-1/2 text-error-dark" />
            )}
          </span>
        );
      })}
    </span>
  ));

  const keyDown = (event: KeyboardEvent) => {
    if (event.key !== 'Enter' && event.key !== ' ') return;
    event.preventDefault();
    onSelect();
  };

  return (
    <div id={id} className={shaking ? 'animate-[shake_0.4s_ease-in-out]' : undefined}>
      <div
        role={asButton ? 'button' : undefined}
        tabIndex={asButton ? 0 : undefined}
        aria-label={choosing ? name : undefined}
        aria-pressed={asButton ? props.selected : undefined}
        onClick={asButton ? onSelect : undefined}
        onKeyDown={asButton ? keyDown : undefined}
        onPointerEnter={onHover}
        className={`mx-auto flex flex-col items-center rounded-2xl border-2 px-4 py-3 text-center transition-colors ${look.className}`}
        style={look.style}
      >
        <div className="flex flex-wrap justify-center gap-2">{words}</div>
        {item.subtitle && <p className="mt-1 text-sm font-medium text-blk-text-soft sm:text-base">{item.subtitle}</p>}
      </div>
    </div>
  );
}
