// Judging of the document-selection block: which card was picked, what it
// says and which clip it plays.
import type { ContentBlock } from '../../data/document-types';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE, VOICE_TRY_AGAIN } from '../../shared/widgets/audio-paths';
import { readDocument, type SelectionDocument } from '../document-cards/logic';

export interface DocumentSelection {
  documents: SelectionDocument[];
  correctIndex: number;
  row: boolean;
  topGridTemplate?: string;
  titleColor: string;
  disableHoverPreview: boolean;
  successMessage?: string;
  successMessageAudioSrc?: string;
}

export function readDocumentSelection(block: ContentBlock): DocumentSelection {
  const str = (value: unknown) => (typeof value === 'string' && value !== '' ? value : undefined);
  return {
    documents: Array.isArray(block.documents) ? block.documents.map(readDocument) : [],
    // A missing index matches no card, so every pick is wrong.
    correctIndex: typeof block.correctIndex === 'number' ? block.correctIndex : -1,
    row: block.layout === 'row',
    topGridTemplate: str(block.topGridTemplate),
    titleColor: block.titleColor === 'neutral' ? 'neutral' : 'red',
    disableHoverPreview: block.disableHoverPreview === true,
    successMessage: str(block.successMessage),
    successMessageAudioSrc: str(block.successMessageAudioSrc),
  };
}

export interface PickState {
  selected: number | null;
  revealed: boolean;
}

export const NOTHING_PICKED: PickState = { selected: null, revealed: false };

export function isLocked(state: PickState, correctIndex: number): boolean {
  return state.revealed && state.selected === correctIndex;
}

/** Picking card `index`: ignored once the right card is shown, else judged at once. */
export function pick(state: PickState, index: number, correctIndex: number): PickState | null {
  if (isLocked(state, correctIndex)) return null;
  return { selected: index, revealed: true };
}

/** The one clip a pick plays. */
export function pickClip(record: DocumentSelection, index: number): string {
  if (index === record.correctIndex) return record.successMessageAudioSrc ?? FEEDBACK_WELL_DONE;
  const doc = record.documents[index];
  if (doc?.feedbackAudioSrc) return doc.feedbackAudioSrc;
  return doc?.feedback ? FEEDBACK_TRY_AGAIN : VOICE_TRY_AGAIN;
}

/** The feedback line under the cards: the document's own text, else the default for right or wrong. */
export function feedbackText(doc: SelectionDocument | undefined, right: boolean): string {
  if (doc?.feedback) return doc.feedback;
  return right ? '¡Correcto!' : 'Inténtalo de nuevo.';
}
