// Rewrites a booklet's media addresses to its downloaded files, so covers,
// narration and block media load from the device. Sign-language clips keep
// their remote addresses: they always play from the media server.
import type {
  ActivityPage,
  ContentBlock,
  FasciculoActivity,
  FasciculoContent,
  FasciculoSequence,
} from '../../data/document-types';
import { loadAssetMap, resolveAssetUrl, type AssetMap } from '../../data/media-lookup';

const NEVER_MEDIA = new Set(['id', 'targetId', 'anchorId', 'placeholder', 'pattern']);
const MEDIA_NAMES = new Set(['src', 'url', 'pictogram', 'webm', 'mp4', 'poster', 'image']);

/** Whether a field of a block record holds a media address. Case matters. */
export function isMediaKey(key: string): boolean {
  if (key.endsWith('Timestamps') || NEVER_MEDIA.has(key)) return false;
  return MEDIA_NAMES.has(key) || key.endsWith('Src') || key.endsWith('Url') || key.endsWith('Image');
}

type Json = unknown;

function isRecord(value: Json): value is Record<string, Json> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

// One database lookup per address (two when the first misses).
function resolveAddress(address: string): Promise<string> {
  return address === '' ? Promise.resolve(address) : resolveAssetUrl(address);
}

export async function resolveMediaValue(value: Json): Promise<Json> {
  if (Array.isArray(value)) return Promise.all(value.map(resolveMediaValue));
  if (isRecord(value)) return resolveMediaFields(value);
  return value;
}

async function resolveEntry(key: string, value: Json): Promise<Json> {
  const media = isMediaKey(key);
  if (typeof value === 'string') return media ? resolveAddress(value) : value;
  if (isRecord(value) && (media || key.toLowerCase().includes('audio'))) {
    const entries = Object.entries(value);
    // A map of words or names to their clips, as `wordAudio`.
    if (entries.every(([, v]) => typeof v === 'string')) {
      const resolved = await Promise.all(entries.map(([k, v]) => resolveAddress(v as string).then((u) => [k, u])));
      return Object.fromEntries(resolved);
    }
  }
  if (Array.isArray(value) && media) {
    return Promise.all(
      value.map((element) =>
        typeof element === 'string'
          ? resolveAddress(element)
          : element === null || element === undefined
            ? element
            : resolveMediaValue(element),
      ),
    );
  }
  return resolveMediaValue(value);
}

/** A copy of the record with every media field rewritten, at any depth. */
export async function resolveMediaFields<T extends Record<string, Json>>(record: T): Promise<T> {
  const entries = await Promise.all(
    Object.entries(record).map(async ([key, value]) => [key, await resolveEntry(key, value)] as const),
  );
  return Object.fromEntries(entries) as T;
}

// Cover and thumbnails come from the snapshot taken for this booklet.
function resolveMapped(map: AssetMap, address: string | null | undefined): string | null | undefined {
  if (address === undefined || address === null || address === '') return address;
  return map.resolve(address);
}

async function resolvePageMedia(map: AssetMap, page: ActivityPage): Promise<ActivityPage> {
  const { audioSrc } = page;
  const [resolvedAudio, content] = await Promise.all([
    typeof audioSrc === 'string'
      ? resolveAddress(audioSrc)
      : Array.isArray(audioSrc)
        ? Promise.all(audioSrc.map((src) => (typeof src === 'string' ? resolveAddress(src) : src)))
        : audioSrc,
    // Walked as values, so a stray non-record entry is copied, not fatal.
    Promise.all((page.content ?? []).map((block) => resolveMediaValue(block) as Promise<ContentBlock>)),
  ]);
  const resolved: ActivityPage = { ...page, content };
  if (audioSrc !== undefined && audioSrc !== null) resolved.audioSrc = resolvedAudio as string | string[];
  if ('thumbnailImage' in page) resolved.thumbnailImage = resolveMapped(map, page.thumbnailImage) as string;
  return resolved;
}

async function resolveActivityMedia(map: AssetMap, activity: FasciculoActivity): Promise<FasciculoActivity> {
  const pages = await Promise.all((activity.pages ?? []).map((page) => resolvePageMedia(map, page)));
  const resolved: FasciculoActivity = { ...activity, pages };
  if ('thumbnailImage' in activity) resolved.thumbnailImage = resolveMapped(map, activity.thumbnailImage) ?? null;
  return resolved;
}

async function resolveSequence(map: AssetMap, sequence: FasciculoSequence): Promise<FasciculoSequence> {
  const activities = await Promise.all((sequence.activities ?? []).map((a) => resolveActivityMedia(map, a)));
  return { ...sequence, activities };
}

/**
 * The booklet with every downloaded media address made local. With nothing
 * downloaded at all, the record itself comes back: no copy, no defaults.
 */
export async function resolveFasciculoMedia(record: FasciculoContent): Promise<FasciculoContent> {
  const map = await loadAssetMap();
  if (map.size === 0) return record;
  if (!Array.isArray(record.sequences)) throw new Error('booklet record without sequences');
  // An activity listed both in a sequence and in the flat list is resolved
  // twice, into two copies, as the two lists are read independently.
  const [sequences, activities] = await Promise.all([
    Promise.all(record.sequences.map((sequence) => resolveSequence(map, sequence))),
    Promise.all((record.activities ?? []).map((activity) => resolveActivityMedia(map, activity))),
  ]);
  const resolved: FasciculoContent = { ...record, sequences, activities };
  if ('coverImage' in record) resolved.coverImage = resolveMapped(map, record.coverImage) ?? null;
  return resolved;
}
