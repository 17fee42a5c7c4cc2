// The round speaker button at the head of a phrase or ending row.
import { Volume2 } from 'lucide-react';

export interface ListenButtonProps {
  label: string;
  borderColor: string;
  onListen: () => void;
}

export function ListenButton({ label, borderColor, onListen }: ListenButtonProps) {
  return (
    <button
      type="button"
      aria-label={label}
      onClick={onListen}
      className="flex h-11 w-11 shrink-0 cursor-pointer items-center justify-center rounded-full border-2 bg-white shadow-sm transition-transform duration-150 hover:scale-105"
      style={{ borderColor }}
    >
      <Volume2 aria-hidden="true" size={20} color="var(--color-book-ink-soft)" />
    </button>
  );
}
