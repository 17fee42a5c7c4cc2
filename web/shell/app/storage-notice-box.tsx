import { dismissStorageNotice, type StorageNotice } from '../../data/storage-status';

/** Says, for as long as the user wants, why changes are not being saved. */
export function StorageNoticeBox({ notice }: { notice: StorageNotice }) {
  return (
    <div
      role="alert"
      data-storage-problem={notice.problem}
      className="fixed top-4 left-1/2 z-[80] flex w-[min(720px,calc(100vw-32px))] -translate-x-1/2 items-start gap-4 rounded-lg border-2 border-blk-wrong-strong bg-blk-wrong-soft p-4 text-blk-text-strong shadow-lg"
    >
      <p className="flex-1 font-semibold">{notice.message}</p>
      <button
        type="button"
        className="min-h-[44px] rounded-md border-2 border-blk-text-strong bg-blk-surface px-4 font-bold text-blk-text-strong hover:bg-blk-surface-raised focus-visible:ring-4 focus-visible:ring-blk-primary-600"
        onClick={dismissStorageNotice}
      >
        Entendido
      </button>
    </div>
  );
}
