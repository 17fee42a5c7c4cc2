// Rewrites a book's media addresses to its downloaded files: pictures and
// audio to the asset form, videos to the stream form. Addresses without a
// downloaded file stay remote, so one document serves online and offline.
import type { AudioSegment, BookActivity, BookContent, BookPage, FeedbackClips, GlossaryTerm, VideoSegment } from './document-types';
import { isMediaEndpointAddress } from './host';
import { resolveAssetUrl, resolveStreamUrl } from './media-lookup';

type Resolver = (address: string) => Promise<string>;
type UrlMap = Record<string, string>;
// Per-type content is read loosely: only the named media fields are touched.
type Loose = Record<string, any>;

/** A downloaded file's address: the stream form, or the loopback media endpoint that serves audio and video. */
export function isLocalStreamUrl(url: string | undefined): boolean {
  return !!url && (url.startsWith('stream:') || url.startsWith('http://stream.localhost/') || isMediaEndpointAddress(url));
}

export async function resolveOptionalAssetUrl(url: string | undefined): Promise<string | undefined> {
  return url ? resolveAssetUrl(url) : undefined;
}

async function resolveOptionalStreamUrl(url: string | undefined): Promise<string | undefined> {
  return url ? resolveStreamUrl(url) : undefined;
}

async function resolveMap(map: UrlMap | undefined, resolve: Resolver): Promise<UrlMap | undefined> {
  if (map === undefined) return undefined;
  const entries = await Promise.all(Object.entries(map).map(async ([key, url]) => [key, await resolve(url)] as const));
  return Object.fromEntries(entries);
}

export const resolveAssetUrlMap = (map: UrlMap | undefined) => resolveMap(map, resolveAssetUrl);
export const resolveStreamUrlMap = (map: UrlMap | undefined) => resolveMap(map, resolveStreamUrl);

/** When only one of the two formats is downloaded, the remote twin is dropped. */
export async function resolveVideoSegment<T extends VideoSegment>(segment: T): Promise<T> {
  const [webm, mp4] = await Promise.all([
    resolveOptionalStreamUrl(segment.webmUrl),
    resolveOptionalStreamUrl(segment.mp4Url),
  ]);
  const result: T = { ...segment };
  delete result.webmUrl;
  delete result.mp4Url;
  const webmLocal = isLocalStreamUrl(webm);
  const mp4Local = isLocalStreamUrl(mp4);
  if (webm !== undefined && !(mp4Local && !webmLocal)) result.webmUrl = webm;
  if (mp4 !== undefined && !(webmLocal && !mp4Local)) result.mp4Url = mp4;
  return result;
}

export async function resolveFeedbackAudios(feedback: FeedbackClips | undefined): Promise<FeedbackClips | undefined> {
  if (feedback === undefined) return undefined;
  const [correct, incorrect] = await Promise.all([resolveAssetUrl(feedback.correct), resolveAssetUrl(feedback.incorrect)]);
  return { correct, incorrect };
}

const resolveAudioSegments = (segments: AudioSegment[]) =>
  Promise.all(segments.map(async (s) => ({ ...s, url: await resolveAssetUrl(s.url) })));

const resolveVideoSegments = (segments: VideoSegment[]) => Promise.all(segments.map((s) => resolveVideoSegment(s)));

/** Keeps the key absent when the value is. */
function assign(target: Loose, key: string, value: unknown): void {
  if (value === undefined) delete target[key];
  else target[key] = value;
}

export async function resolvePageMedia(page: BookPage): Promise<BookPage> {
  const [imageUrl, descriptiveAudioUrl, audioSegments, videoSegments] = await Promise.all([
    resolveAssetUrl(page.imageUrl),
    resolveOptionalAssetUrl(page.descriptiveAudioUrl),
    resolveAudioSegments(page.audioSegments),
    resolveVideoSegments(page.videoSegments),
  ]);
  const result: BookPage = { ...page, imageUrl, audioSegments, videoSegments };
  assign(result, 'descriptiveAudioUrl', descriptiveAudioUrl);
  return result;
}

export async function resolveGlossaryTermMedia(term: GlossaryTerm): Promise<GlossaryTerm> {
  const [pictogram, audioUrl, videoUrl] = await Promise.all([
    resolveAssetUrl(term.pictogram),
    resolveAssetUrl(term.audioUrl),
    resolveStreamUrl(term.videoUrl),
  ]);
  return { ...term, pictogram, audioUrl, videoUrl };
}

const PAIR_RULE_TYPES = new Set(['letter_selection', 'syllable_completion', 'character_quote', 'sequence_ordering', 'image_word_match']);
const FEEDBACK_AUDIO_TYPES = new Set(['phrase_classification', 'story_ending_choice', 'syllable_completion']);

// Clips of `interactiveVideos` (stream) and `interactiveAudios` (asset) that
// each type names; `orEmpty` adds the map as {} when it is absent.
const TYPE_CLIPS: Record<string, { single?: { key: string; optional?: boolean }; map?: string; orEmpty: boolean }> = {
  phrase_classification: { orEmpty: false },
  story_ending_choice: { orEmpty: false },
  letter_selection: { single: { key: 'targetWord' }, map: 'letters', orEmpty: true },
  syllable_completion: { single: { key: 'targetPhrase' }, map: 'syllables', orEmpty: true },
  character_quote: { single: { key: 'quote' }, map: 'characters', orEmpty: true },
  sequence_ordering: { map: 'scenes', orEmpty: true },
  image_word_match: { single: { key: 'targetWord', optional: true }, map: 'images', orEmpty: false },
};

async function resolveActivityContent(type: string, content: Loose): Promise<Loose> {
  const result: Loose = { ...content };
  const pictures = (list: Loose[]) => Promise.all(list.map(async (item) => ({ ...item, image: await resolveAssetUrl(item.image) })));
  switch (type) {
    case 'story_ending_choice':
    case 'syllable_completion':
      assign(result, 'characterImage', await resolveOptionalAssetUrl(content.characterImage));
      break;
    case 'letter_selection': {
      const [wordImage, characterImage] = await Promise.all([
        resolveOptionalAssetUrl(content.wordImage),
        resolveOptionalAssetUrl(content.characterImage),
      ]);
      assign(result, 'wordImage', wordImage);
      assign(result, 'characterImage', characterImage);
      break;
    }
    case 'character_quote':
      result.characters = await pictures(content.characters);
      break;
    case 'sequence_ordering':
      result.scenes = await pictures(content.scenes);
      break;
    case 'image_word_match':
      result.images = await pictures(content.images);
      break;
  }
  return result;
}

async function resolveInteractiveVideos(type: string, videos: Loose | undefined): Promise<Loose | undefined> {
  if (videos === undefined) return undefined;
  const clips = TYPE_CLIPS[type];
  const result: Loose = { ...videos };
  const single = clips.single;
  const [instructions, feedback, singleClip, map] = await Promise.all([
    resolveStreamUrl(videos.instructions),
    videos.feedback === undefined
      ? undefined
      : Promise.all([resolveStreamUrl(videos.feedback.correct), resolveStreamUrl(videos.feedback.incorrect)]),
    single === undefined ? undefined : single.optional ? resolveOptionalStreamUrl(videos[single.key]) : resolveStreamUrl(videos[single.key]),
    clips.map === undefined ? undefined : resolveStreamUrlMap(videos[clips.map] ?? (clips.orEmpty ? {} : undefined)),
  ]);
  result.instructions = instructions;
  if (feedback !== undefined) result.feedback = { correct: feedback[0], incorrect: feedback[1] };
  if (single !== undefined) assign(result, single.key, singleClip);
  if (clips.map !== undefined) assign(result, clips.map, map);
  return result;
}

async function resolveInteractiveAudios(type: string, audios: Loose | undefined): Promise<Loose | undefined> {
  const clips = TYPE_CLIPS[type];
  if (audios === undefined || clips.map === undefined) return audios;
  const map = await resolveAssetUrlMap(audios[clips.map] ?? (clips.orEmpty ? {} : undefined));
  const result: Loose = { ...audios };
  assign(result, clips.map, map);
  return result;
}

export async function resolveActivityMedia(activity: BookActivity): Promise<BookActivity> {
  const { type } = activity;
  if (!Object.hasOwn(TYPE_CLIPS, type)) return activity;
  const [audioSegments, videoSegments, content, interactiveVideos, interactiveAudios, feedbackAudios] = await Promise.all([
    resolveAudioSegments(activity.audioSegments),
    PAIR_RULE_TYPES.has(type) ? resolveVideoSegments(activity.videoSegments as VideoSegment[]) : activity.videoSegments,
    resolveActivityContent(type, activity.content),
    resolveInteractiveVideos(type, activity.interactiveVideos),
    resolveInteractiveAudios(type, activity.interactiveAudios),
    FEEDBACK_AUDIO_TYPES.has(type) ? resolveFeedbackAudios(activity.feedbackAudios) : activity.feedbackAudios,
  ]);
  const result: Loose = { ...activity, audioSegments, content };
  for (const [key, value] of Object.entries({ videoSegments, interactiveVideos, interactiveAudios, feedbackAudios })) {
    if (key in activity || value !== undefined) assign(result, key, value);
  }
  return result as BookActivity;
}

/** A copy of the book with every downloaded medium pointing at its local file. */
export async function resolveBookMedia(book: BookContent): Promise<BookContent> {
  const [pages, terms, items] = await Promise.all([
    Promise.all(book.pages.map(resolvePageMedia)),
    Promise.all(book.glossary.terms.map(resolveGlossaryTermMedia)),
    Promise.all(book.activities.items.map(resolveActivityMedia)),
  ]);
  return {
    ...book,
    pages,
    glossary: { ...book.glossary, terms },
    activities: { ...book.activities, items },
  };
}
