import { RotateCw } from 'lucide-react';
import { dismissReloadNotice } from '../routes/reload-notice-state';

/**
 * Shows the words the screen reader was given. They were said already, so
 * the box is no live region; its button is the last stop of the page.
 */
export function ReloadNoticeBox({ words }: { words: string }) {
  return (
    <div
      data-reload-notice=""
      className="fixed bottom-4 left-1/2 z-[75] flex w-[min(560px,calc(100vw-32px))] -translate-x-1/2 items-center gap-3 rounded-lg border-2 border-blk-accent bg-blk-surface py-2 pr-2 pl-4 text-blk-text-strong shadow-lg"
    >
      <RotateCw size={22} className="shrink-0 text-blk-accent" aria-hidden="true" />
      <p className="flex-1 font-semibold">{words}</p>
      <button
        type="button"
        className="min-h-[44px] shrink-0 rounded-md border-2 border-blk-text-strong bg-blk-surface px-4 font-bold text-blk-text-strong hover:bg-blk-surface-raised focus-visible:ring-4 focus-visible:ring-blk-primary-600"
        onClick={dismissReloadNotice}
      >
        Entendido
      </button>
    </div>
  );
}
