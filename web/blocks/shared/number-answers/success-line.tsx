import { Check } from 'lucide-react';

/** The line a completed block shows. */
export function SuccessLine({ message }: { message: string }) {
  return (
    <div
      role="status"
      className="flex items-center gap-2 rounded-xl border border-[#BBF7D0] bg-[#EEF2FF] px-4 py-3 font-bold text-[#1A3FA8]"
    >
      <Check size={20} strokeWidth={3} color="#22C55E" aria-hidden="true" className="shrink-0" />
      <span>{message}</span>
    </div>
  );
}

/** The instruction above a block. */
export function BlockCaption({ text }: { text?: string }) {
  if (!text) return null;
  return <p className="text-base font-semibold text-gray-600 sm:text-lg">{text}</p>;
}
