import { opensWithPraise } from './success-pattern';

/** The green box of a solved block. */
export function SuccessBanner({ title, message }: { title: string; message?: string }) {
  return (
    <div
      role="status"
      className="animate-[fade-in-up_0.4s_ease-out_both] rounded-2xl border border-[#22C55E]/20 bg-[#BBF7D0] p-5 text-center"
    >
      {!opensWithPraise(message) && <p className="text-xl font-extrabold text-[#15803D]">{title}</p>}
      <p className="text-sm text-[#15803D]">{message}</p>
    </div>
  );
}
