import { ShoppingCart } from 'lucide-react';
import type { Answer } from './logic';

const HAND = { fontFamily: 'var(--font-patrick-hand, cursive), cursive' };

export interface ShoppingListCardProps {
  items: readonly string[];
  answers: readonly Answer[];
  disabled: boolean;
  onTap: (item: string) => void;
  onPoint: (item: string) => void;
}

function itemLook(answer: Answer | undefined, disabled: boolean): string {
  if (answer?.locked) return 'cursor-default text-blk-blue-700';
  if (answer?.showWrong) return 'text-error-dark animate-[shake_0.4s_ease-in-out]';
  if (answer) return 'text-blk-blue-700';
  if (disabled) return 'cursor-default text-blk-text-muted';
  return 'text-blk-stone-800 hover:text-black';
}

/** The notepad with the shopping list; an item on a line is ticked with a red cross. */
export function ShoppingListCard({ items, answers, disabled, onTap, onPoint }: ShoppingListCardProps) {
  return (
    <div className="relative rounded-2xl border border-blk-stone-200 bg-blk-stone-50 py-5 pl-8 pr-5 shadow-md lg:w-72">
      <div className="absolute -right-3 -top-3 flex h-12 w-12 items-center justify-center rounded-full border-2 border-blk-cart-red/30 bg-white">
        <ShoppingCart size={22} color="var(--color-blk-cart-red)" aria-hidden="true" />
      </div>
      <div aria-hidden="true" className="absolute bottom-5 left-3 top-5 flex flex-col justify-evenly">
        {items.map((_, i) => (
          <span key={i} className="h-2 w-2 rounded-full bg-blk-stone-300" />
        ))}
      </div>
      <ul className="flex flex-col gap-1">
        {items.map((item, i) => {
          const at = answers.findIndex((a) => a.selected.includes(item));
          const answer = at >= 0 ? answers[at] : undefined;
          return (
            <li key={i}>
              <button
                type="button"
                aria-label={answer ? `Quitar ${item} de su pregunta` : `Marcar ${item}`}
                aria-pressed={answer !== undefined}
                onClick={() => onTap(item)}
                onMouseEnter={() => onPoint(item)}
                style={HAND}
                className={`flex w-full flex-wrap items-center gap-3 text-left text-xl ${itemLook(answer, disabled)}`}
              >
                <span
                  className={
                    'flex h-5 w-5 shrink-0 items-center justify-center border-2 border-blk-cart-red bg-white leading-none text-blk-cart-red ' +
                    (answer ? '' : 'opacity-70')
                  }
                >
                  {answer ? '✗' : ''}
                </span>
                <span className="max-w-full">{item}</span>
              </button>
            </li>
          );
        })}
      </ul>
    </div>
  );
}
