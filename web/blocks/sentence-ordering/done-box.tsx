import type { Ref } from 'react';
import { Check } from 'lucide-react';
import { StatusText } from '../../shared/widgets/status-region';

/** The centred success line of the sentence-ordering and quiz blocks. */
export function DoneBox({ message, boxRef }: { message: string; boxRef?: Ref<HTMLDivElement> }) {
  return (
    // Takes the focus from a block's last answer, so the keyboard stays in the block.
    <div ref={boxRef} tabIndex={boxRef ? -1 : undefined} className="rounded-xl bg-success-light p-4 text-center font-bold text-success-dark">
      <StatusText as="span" text={message} />
    </div>
  );
}

/** White check mark in a small green circle. */
export function CheckBadge({ className = '' }: { className?: string }) {
  return (
    <span
      data-testid="check-badge"
      aria-hidden="true"
      className={`inline-flex h-5 w-5 shrink-0 items-center justify-center rounded-full bg-success-dark text-white ${className}`}
    >
      <Check size={12} strokeWidth={3} />
    </span>
  );
}
