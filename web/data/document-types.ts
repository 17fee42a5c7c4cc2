// The stored forms of a picture book and of a booklet: the contract between
// the data layer and the two readers.

export interface WordTimestamp {
  start: number;
  end: number;
  word?: string;
}

export interface BookTextBlock {
  id: string | number;
  text: string;
  position: { top?: string; left?: string; right?: string; bottom?: string };
  maxWidth?: string;
  fontSize?: number;
  fontWeight?: string | number;
  lineHeight?: string | number;
  textColor?: string;
  backgroundColor?: string;
  wordTimestamps?: WordTimestamp[];
  audioSegmentId?: string | number;
}

export interface AudioSegment {
  id: string | number;
  url: string;
}

/** One clip in two formats. */
export interface VideoSegment {
  id: string | number;
  webmUrl?: string;
  mp4Url?: string;
}

export interface BookPage {
  id: number;
  title: string;
  imageUrl: string;
  textBlocks: BookTextBlock[];
  audioSegments: AudioSegment[];
  videoSegments: VideoSegment[];
  descriptiveAudioUrl?: string;
  useFixedSize?: unknown;
}

export interface GlossaryTerm {
  id: number | string;
  word: string;
  definition: string;
  pictogram: string;
  audioUrl: string;
  videoUrl: string;
  /** Entry 0 times the word, then one entry per word of the definition. */
  wordTimestamps: WordTimestamp[];
}

export type BookActivityType =
  | 'letter_selection'
  | 'syllable_completion'
  | 'character_quote'
  | 'sequence_ordering'
  | 'image_word_match'
  | 'phrase_classification'
  | 'story_ending_choice';

export interface FeedbackClips {
  correct: string;
  incorrect: string;
}

export interface BookActivity {
  id: number;
  type: BookActivityType | string;
  title: string;
  // Its fields depend on `type`; the readers read them.
  content: Record<string, any>;
  audioSegments: AudioSegment[];
  videoSegments?: VideoSegment[];
  interactiveVideos?: { instructions: string; feedback?: FeedbackClips; [clip: string]: unknown };
  interactiveAudios?: Record<string, unknown>;
  feedbackAudios?: FeedbackClips;
}

export interface BookActivities {
  title: string;
  description: string;
  items: BookActivity[];
  [key: string]: unknown;
}

export interface BookContent {
  id: string;
  title: string;
  description: string;
  metadata: Record<string, unknown>;
  pages: BookPage[];
  glossary: { title: string; terms: GlossaryTerm[] };
  activities: BookActivities;
}

/** A typed content block; `type` names the component that renders it. */
export interface ContentBlock {
  type: string;
  [field: string]: unknown;
}

export interface LseClip {
  label: string;
  webm?: string;
  mp4?: string;
  poster: string;
  match?: string;
}

export interface EvaluationQuestion {
  prompt: string;
  options: string[];
  correctIndex: number;
  explanation?: string;
}

export interface ActivityPage {
  id: string | number;
  title: string;
  rainbowTitle?: boolean;
  /** Played in order: title, instruction, the rest. */
  audioSrc?: string | string[];
  audioTimestamps?: WordTimestamp[];
  instructionTimestamps?: WordTimestamp[];
  videoLSE?: LseClip[];
  thumbnailImage?: string;
  content: ContentBlock[];
}

export interface FasciculoActivity {
  id: string;
  slug: string;
  number: number;
  type: string;
  title: string;
  description: string;
  label?: string;
  groupLabel?: string;
  thumbnailColor: string;
  thumbnailImage: string | null;
  totalPages: number;
  pages: ActivityPage[];
  questions?: EvaluationQuestion[];
}

export interface FasciculoSequence {
  id: string;
  /** 0 and below are sequences that the overview does not list. */
  number: number;
  title: string;
  color?: string;
  activities: FasciculoActivity[];
}

export interface FasciculoContent {
  id: string;
  slug: string;
  title: string;
  subject: string;
  grade: number;
  description: string;
  available: boolean;
  totalActivities: number;
  coverImage: string | null;
  sequences: FasciculoSequence[];
  activities: FasciculoActivity[];
}
