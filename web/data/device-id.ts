// Loaded on first use through a dynamic import: the id is needed only when
// progress is first written or statistics are first read, not at start-up.
import { getSetting, setSetting } from './database';

const DEVICE_ID_KEY = 'device_id';

let cachedId: string | null = null;
let pending: Promise<string> | null = null;

// Built from getRandomValues, which (unlike randomUUID) does not need a
// secure context.
function randomUuid(): string {
  const bytes = crypto.getRandomValues(new Uint8Array(16));
  bytes[6] = (bytes[6] & 0x0f) | 0x40;
  bytes[8] = (bytes[8] & 0x3f) | 0x80;
  const hex = Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}

/** The installation's id: read from the settings, or made and stored once. */
export function getDeviceId(): Promise<string> {
  if (cachedId) return Promise.resolve(cachedId);
  // Overlapping first calls share one read (and one new id) instead of racing.
  pending ??= readOrCreate().finally(() => {
    pending = null;
  });
  return pending;
}

async function readOrCreate(): Promise<string> {
  const stored = await getSetting(DEVICE_ID_KEY);
  if (stored) {
    cachedId = stored;
    return stored;
  }
  const id = randomUuid();
  // Cached only after the write, so a failed write is retried next time.
  await setSetting(DEVICE_ID_KEY, id);
  cachedId = id;
  return id;
}
