// Builds the stored book and booklet records from the content API's
// answers, and defaults the list fields of a stored record on every load.
import { MEDIA_BASE_URL, pathSegment } from './api-client';
import type {
  ActivityPage,
  BookActivities,
  BookContent,
  BookPage,
  FasciculoActivity,
  FasciculoContent,
  FasciculoSequence,
  GlossaryTerm,
  WordTimestamp,
} from './document-types';

// API records are read loosely: every field may be missing.
type ApiRecord = Record<string, any>;

const orEmpty = <T>(value: T[] | null | undefined | '' | 0 | false): T[] => (value || []) as T[];

/** Name of a word's sign-language clip: lower case, marks dropped. */
export function signLanguageKey(word: string): string {
  return word.toLowerCase().normalize('NFD').replace(/[\u0300-\u036f]/g, '');
}

export function buildBookPage(item: ApiRecord): BookPage {
  const content: ApiRecord = item.content ?? {};
  const page: BookPage = {
    id: item.number,
    title: item.title || '',
    imageUrl: item.background_image || content.imageUrl || '',
    textBlocks: orEmpty(content.textBlocks),
    audioSegments: orEmpty(content.audioSegments),
    videoSegments: orEmpty(content.videoSegments),
  };
  if (content.descriptiveAudioUrl) page.descriptiveAudioUrl = content.descriptiveAudioUrl;
  if (content.useFixedSize !== undefined) page.useFixedSize = content.useFixedSize;
  return page;
}

export function buildGlossaryTerm(slug: string, item: ApiRecord, timestamps: ApiRecord): GlossaryTerm {
  const word: string = item.word || '';
  const key = word.toLowerCase();
  const times: WordTimestamp[] | undefined = Object.hasOwn(timestamps, key) ? timestamps[key] : undefined;
  return {
    id: item.id,
    word,
    definition: item.definition || '',
    pictogram: item.image_url || '',
    audioUrl: item.audio_url || '',
    videoUrl: `${MEDIA_BASE_URL}/books/${pathSegment(slug)}/video/glossary/${signLanguageKey(word)}.webm`,
    wordTimestamps: times ?? [],
  };
}

export function buildBookContent(slug: string, detail: ApiRecord, pages: ApiRecord[], glossary: ApiRecord[]): BookContent {
  const metadata: ApiRecord = detail.metadata ?? {};
  const timestamps: ApiRecord = metadata.glossary_timestamps ?? {};
  const activities: BookActivities = metadata.activities ?? { title: '', description: '', items: [] };
  return {
    id: detail.slug ?? slug,
    title: detail.title ?? '',
    description: detail.description ?? '',
    metadata,
    pages: pages.map(buildBookPage),
    glossary: { title: 'Glosario', terms: glossary.map((item) => buildGlossaryTerm(slug, item, timestamps)) },
    activities,
  };
}

function withPageContent(page: ApiRecord): ActivityPage {
  return { ...page, content: page.content ?? [] } as ActivityPage;
}

export function normalizeFasciculoActivity(activity: ApiRecord): FasciculoActivity {
  const content: ApiRecord = activity.content ?? {};
  const result: FasciculoActivity = {
    id: activity.id != null ? String(activity.id) : (activity.slug ?? ''),
    slug: activity.slug ?? '',
    number: activity.number ?? activity.order ?? 0,
    type: activity.type || 'lectura',
    title: activity.title || '',
    description: activity.description || '',
    thumbnailColor: activity.thumbnail_color ?? content.thumbnailColor ?? '',
    thumbnailImage: activity.thumbnail_image ?? content.thumbnailImage ?? null,
    totalPages: content.totalPages ?? content.pages?.length ?? 0,
    pages: (content.pages ?? []).map(withPageContent),
  };
  const label = activity.label ?? content.label;
  if (label != null) result.label = label;
  const groupLabel = activity.group_label ?? content.groupLabel;
  if (groupLabel != null) result.groupLabel = groupLabel;
  if (content.questions != null) result.questions = content.questions;
  return result;
}

function buildSequence(sequence: ApiRecord): FasciculoSequence {
  const number: number = sequence.number ?? 0;
  const result: FasciculoSequence = {
    id: sequence.id != null ? String(sequence.id) : String(number),
    number,
    title: sequence.title ?? '',
    activities: (sequence.activities ?? []).map(normalizeFasciculoActivity),
  };
  if (sequence.color) result.color = sequence.color;
  return result;
}

export function buildFasciculoContent(slug: string, detail: ApiRecord): FasciculoContent {
  const sequences = (detail.sequences ?? []).map(buildSequence) as FasciculoSequence[];
  const activities = sequences.flatMap((s) => s.activities);
  return {
    id: detail.id != null ? String(detail.id) : slug,
    slug: detail.slug ?? slug,
    title: detail.title ?? '',
    subject: detail.subject ?? '',
    grade: Number(detail.grade ?? detail.grado ?? 0),
    description: detail.description ?? '',
    available: detail.is_published ?? true,
    totalActivities: activities.length,
    coverImage: detail.cover_image ?? null,
    sequences,
    activities,
  };
}

/** Readers index the lists without checks; everything else is returned as stored. */
export function normalizeStoredBook(record: ApiRecord): BookContent {
  return {
    ...record,
    pages: (record.pages ?? []).map((page: ApiRecord) => ({
      ...page,
      textBlocks: orEmpty(page.textBlocks),
      audioSegments: orEmpty(page.audioSegments),
      videoSegments: orEmpty(page.videoSegments),
    })),
  } as BookContent;
}

function withActivityLists(activity: ApiRecord): FasciculoActivity {
  return { ...activity, pages: (activity.pages ?? []).map(withPageContent) } as FasciculoActivity;
}

export function normalizeStoredFasciculo(record: ApiRecord): FasciculoContent {
  return {
    ...record,
    sequences: (record.sequences ?? []).map((sequence: ApiRecord) => ({
      ...sequence,
      activities: (sequence.activities ?? []).map(withActivityLists),
    })),
    activities: (record.activities ?? []).map(withActivityLists),
  } as FasciculoContent;
}
