import { RotateCw } from 'lucide-react';
import { dismissReloadNotice } from '../routes/reload-notice-state';

/**
 * Shows the words the screen reader was given. They were said already, so
 * the box is no live region. It stands low, away from the heading that has the
 * focus: on the left above the page's bars and page buttons, clear of the
 * round buttons on the right; in a narrow window, above those round buttons.
 * Its button is the page's last stop.
 */
export function ReloadNoticeBox({ words }: { words: string }) {
  return (
    <div
      data-reload-notice=""
      className="fixed inset-x-4 bottom-[15rem] z-[75] flex flex-wrap items-center justify-end gap-x-3 gap-y-2 rounded-lg border-2 border-blk-accent bg-blk-surface p-2 pl-4 text-blk-text-strong shadow-lg sm:inset-x-auto sm:bottom-24 sm:left-4 sm:w-[min(480px,calc(100vw-10rem))]"
    >
      <RotateCw size={22} className="shrink-0 text-blk-accent" aria-hidden="true" />
      <p className="min-w-[10rem] flex-1 font-semibold">{words}</p>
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
