/** The notice that audio is off, with the way to turn it back on. */
export function AudioBlockedBox({ onEnable }: { onEnable: () => void }) {
  return (
    <div
      role="status"
      className="fixed bottom-6 left-1/2 z-[70] flex max-w-[calc(100vw-32px)] -translate-x-1/2 items-center gap-4 bg-blk-navy py-2 pr-2 pl-5 text-shl-on-fill shadow-lg"
    >
      <span className="font-semibold">El audio está desactivado</span>
      <button type="button" className="min-h-[44px] bg-blk-surface px-4 font-bold text-blk-navy hover:bg-shl-slate-100" onClick={onEnable}>
        Activar audio
      </button>
    </div>
  );
}
