// The interface's writes, one after another in the order they were made. A
// write that finds the database locked by another program waits here and is
// tried again until it goes through: a change is never dropped because another
// program held the file for a while. A later write of the same row (a
// setting) takes the place of the one still waiting, so the latest value is
// the one written. A change still unsaved after UNSAVED_NOTICE_MS puts up the
// notice that says so; when every waiting write has gone through, the notice
// goes, saying that the changes were saved.
import { classifyStorageError, reportChangesSaved, reportStorageProblem, storageStatus } from './storage-status';

/** Pauses before each new try at a locked database: short at first, for a lock about to go ... */
export const BUSY_PAUSES_MS = [150, 300, 600, 1000];
/** ... then this one for as long as the lock stays. */
export const BUSY_REPROBE_MS = 2000;
/** How long a change may wait for a lock before the user is told it is not saved yet. */
export const UNSAVED_NOTICE_MS = 3000;

type Send = () => Promise<void>;

interface Write {
  send: Send;
  /** The row it writes, when a later write of the same row may take its place. */
  row?: string;
  values: unknown[];
  madeAt: number;
  settle: Array<{ resolve: () => void; reject: (error: unknown) => void }>;
}

const queue: Write[] = [];
let pumping = false;
// The write on its way to the database, which no later one may replace.
let sending: Write | null = null;
let waitingSince: number | null = null;
let noticeTimer: ReturnType<typeof setTimeout> | null = null;
let wake: (() => void) | null = null;
// The user was told that changes wait, so is told when they are saved.
let told = false;

const NOT_SAVING = new Set(['full', 'read-only', 'newer', 'other', 'unopened']);

function showUnsaved(): void {
  noticeTimer = null;
  if (waitingSince === null) return;
  const standing = storageStatus.getState().notice?.problem;
  told = true;
  // A notice that already says so, or that nothing is being saved, stays as it is.
  if (standing === 'busy' || (standing && NOT_SAVING.has(standing))) return;
  reportStorageProblem('unsaved');
}

function startWaiting(write: Write): void {
  if (waitingSince !== null) return;
  waitingSince = write.madeAt;
  noticeTimer = setTimeout(showUnsaved, Math.max(0, waitingSince + UNSAVED_NOTICE_MS - Date.now()));
}

// Every waiting write has gone through.
function stopWaiting(): void {
  if (noticeTimer) clearTimeout(noticeTimer);
  noticeTimer = null;
  waitingSince = null;
  reportChangesSaved(told);
  told = false;
}

function pause(ms: number): Promise<void> {
  return new Promise((resolve) => {
    const timer = setTimeout(done, ms);
    function done() {
      clearTimeout(timer);
      wake = null;
      resolve();
    }
    wake = done;
  });
}

async function pump(): Promise<void> {
  pumping = true;
  let round = 0;
  while (queue.length > 0) {
    const write = queue[0];
    sending = write;
    try {
      await write.send();
    } catch (error) {
      sending = null;
      if (classifyStorageError(error) === 'busy') {
        startWaiting(write);
        await pause(BUSY_PAUSES_MS[round] ?? BUSY_REPROBE_MS);
        round += 1;
        continue;
      }
      queue.shift();
      for (const s of write.settle) s.reject(error);
      continue;
    }
    sending = null;
    queue.shift();
    round = 0;
    for (const s of write.settle) s.resolve();
    if (queue.length === 0) stopWaiting();
  }
  pumping = false;
}

/**
 * Sends a write after those made before it; resolves once it has gone
 * through (a lock is waited out, however long), rejects with any other
 * failure. `row` names what it writes when a later write of that row makes it
 * needless: a waiting one is then dropped, resolved with the later one.
 */
export function queueWrite(send: Send, values: unknown[], row?: string): Promise<void> {
  return new Promise<void>((resolve, reject) => {
    const write: Write = { send, row, values, madeAt: Date.now(), settle: [{ resolve, reject }] };
    if (row !== undefined) {
      for (let i = queue.length - 1; i >= 0; i--) {
        if (queue[i].row === row && queue[i] !== sending) write.settle.unshift(...queue.splice(i, 1)[0].settle);
      }
    }
    queue.push(write);
    if (!pumping) void pump();
  });
}

/** The values of the last write of `row` still waiting, if any: what a read of that row should see. */
export function waitingValues(row: string): unknown[] | undefined {
  for (let i = queue.length - 1; i >= 0; i--) if (queue[i].row === row) return queue[i].values;
  return undefined;
}

/** Cuts the pause before the next try short: the lock is known to have gone. */
export function retryWritesNow(): void {
  wake?.();
}
