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
import { loadAssetMap, type AssetMap } from '../../data/media-lookup';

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

// From the rows read once for the whole booklet: no host call per address.
function resolveAddress(map: AssetMap, address: string): string {
  return address === '' ? address : map.lookup(address);
}

export function resolveMediaValue(map: AssetMap, value: Json): Json {
  if (Array.isArray(value)) return value.map((v) => resolveMediaValue(map, v));
  if (isRecord(value)) return resolveMediaFields(map, value);
  return value;
}

function resolveEntry(map: AssetMap, key: string, value: Json): Json {
  const media = isMediaKey(key);
  if (typeof value === 'string') return media ? resolveAddress(map, value) : value;
  if (isRecord(value) && (media || key.toLowerCase().includes('audio'))) {
    const entries = Object.entries(value);
    // A map of words or names to their clips, as `wordAudio`.
    if (entries.every(([, v]) => typeof v === 'string')) {
      return Object.fromEntries(entries.map(([k, v]) => [k, resolveAddress(map, v as string)]));
    }
  }
  if (Array.isArray(value) && media) {
    return value.map((element) =>
      typeof element === 'string'
        ? resolveAddress(map, element)
        : element === null || element === undefined
          ? element
          : resolveMediaValue(map, element),
    );
  }
  return resolveMediaValue(map, value);
}

/** A copy of the record with every media field rewritten, at any depth. */
export function resolveMediaFields<T extends Record<string, Json>>(map: AssetMap, record: T): T {
  return Object.fromEntries(Object.entries(record).map(([key, value]) => [key, resolveEntry(map, key, value)])) as T;
}

// Cover and thumbnails come from the snapshot taken for this booklet.
function resolveMapped(map: AssetMap, address: string | null | undefined): string | null | undefined {
  if (address === undefined || address === null || address === '') return address;
  return map.resolve(address);
}

function resolvePageMedia(map: AssetMap, page: ActivityPage): ActivityPage {
  const { audioSrc } = page;
  // Walked as values, so a stray non-record entry is copied, not fatal.
  const content = (page.content ?? []).map((block) => resolveMediaValue(map, block) as ContentBlock);
  const resolved: ActivityPage = { ...page, content };
  if (typeof audioSrc === 'string') resolved.audioSrc = resolveAddress(map, audioSrc);
  else if (Array.isArray(audioSrc)) {
    resolved.audioSrc = audioSrc.map((src) => (typeof src === 'string' ? resolveAddress(map, src) : src)) as string[];
  }
  if ('thumbnailImage' in page) resolved.thumbnailImage = resolveMapped(map, page.thumbnailImage) as string;
  return resolved;
}

function resolveActivityMedia(map: AssetMap, activity: FasciculoActivity): FasciculoActivity {
  const pages = (activity.pages ?? []).map((page) => resolvePageMedia(map, page));
  const resolved: FasciculoActivity = { ...activity, pages };
  if ('thumbnailImage' in activity) resolved.thumbnailImage = resolveMapped(map, activity.thumbnailImage) ?? null;
  return resolved;
}

function resolveSequence(map: AssetMap, sequence: FasciculoSequence): FasciculoSequence {
  return { ...sequence, activities: (sequence.activities ?? []).map((a) => resolveActivityMedia(map, a)) };
}

/**
 * The booklet with every downloaded media address made local. With nothing
 * downloaded at all, the record itself comes back: no copy, no defaults.
 * `assets` is the read of the assets table, when the caller started it already.
 */
export async function resolveFasciculoMedia(
  record: FasciculoContent,
  assets: Promise<AssetMap> = loadAssetMap(),
): Promise<FasciculoContent> {
  const map = await assets;
  if (map.size === 0) return record;
  if (!Array.isArray(record.sequences)) throw new Error('booklet record without sequences');
  // An activity listed both in a sequence and in the flat list is resolved
  // twice, into two copies, as the two lists are read independently.
  const sequences = record.sequences.map((sequence) => resolveSequence(map, sequence));
  const activities = (record.activities ?? []).map((activity) => resolveActivityMedia(map, activity));
  const resolved: FasciculoContent = { ...record, sequences, activities };
  if ('coverImage' in record) resolved.coverImage = resolveMapped(map, record.coverImage) ?? null;
  return resolved;
}
