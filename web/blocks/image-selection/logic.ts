import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import { VOICE_TRY_AGAIN } from '../../shared/widgets/audio-paths';
import { nonEmptyText, wordTimings } from '../shared/fields';

export interface ImageOption {
  label: string;
  imageSrc: string;
}

export type SelectionPhase = 'selecting' | 'correct' | 'incorrect';

export interface ImageSelectionRecord {
  options: ImageOption[];
  correctAnswers: string[];
  selectCount: number;
  prompt: string;
  promptAudioSrc?: string;
  promptAudioTimestamps: WordTimestamp[];
  hint?: string;
  hintAudioSrc?: string;
  successMessage: string;
  /** False when a required field is missing or `selectCount` can never succeed. */
  workable: boolean;
}

export const WRONG_SELECTION_MS = 1800;
export const DEFAULT_SUCCESS_MESSAGE = '¡Respuesta correcta!';

function readOptions(value: unknown): ImageOption[] {
  if (!Array.isArray(value)) return [];
  return value.flatMap((entry) => {
    if (entry === null || typeof entry !== 'object') return [];
    const { label, imageSrc } = entry as Record<string, unknown>;
    if (typeof label !== 'string') return [];
    return [{ label, imageSrc: typeof imageSrc === 'string' ? imageSrc : '' }];
  });
}

export function readImageSelection(block: ContentBlock): ImageSelectionRecord {
  const options = readOptions(block.options);
  const correctAnswers = Array.isArray(block.correctAnswers)
    ? block.correctAnswers.filter((a): a is string => typeof a === 'string')
    : [];
  const selectCount =
    typeof block.selectCount === 'number' && Number.isInteger(block.selectCount) ? block.selectCount : correctAnswers.length;
  const prompt = typeof block.prompt === 'string' ? block.prompt : '';
  return {
    options,
    correctAnswers,
    selectCount,
    prompt,
    promptAudioSrc: nonEmptyText(block.promptAudioSrc),
    promptAudioTimestamps: wordTimings(block.promptAudioTimestamps),
    hint: nonEmptyText(block.hint),
    hintAudioSrc: nonEmptyText(block.hintAudioSrc),
    successMessage: nonEmptyText(block.successMessage) ?? DEFAULT_SUCCESS_MESSAGE,
    workable:
      prompt !== '' &&
      options.length > 0 &&
      correctAnswers.length > 0 &&
      selectCount === correctAnswers.length,
  };
}

/** A tap deselects a picked label, else picks it while there is room; a full selection ignores new picks. */
export function toggleLabel(selected: readonly string[], label: string, selectCount: number): readonly string[] {
  if (selected.includes(label)) return selected.filter((l) => l !== label);
  if (selected.length >= selectCount) return selected;
  return [...selected, label];
}

/** Right as a whole: as many picks as right answers, each of them right. */
export function isRightSelection(selected: readonly string[], correctAnswers: readonly string[]): boolean {
  return selected.length === correctAnswers.length && selected.every((l) => correctAnswers.includes(l));
}

export function canCheck(selected: readonly string[], selectCount: number, phase: SelectionPhase): boolean {
  return phase === 'selecting' && selected.length === selectCount;
}

export function canClear(selected: readonly string[], selectCount: number, phase: SelectionPhase): boolean {
  return phase === 'selecting' && selected.length > 0 && selected.length < selectCount;
}

export function hintShown(record: Pick<ImageSelectionRecord, 'hint'>, checks: number, phase: SelectionPhase): boolean {
  return record.hint !== undefined && checks >= 2 && phase === 'selecting';
}

/** What a wrong check says: the try-again prompt, followed by the hint clip from the second check on. */
export function wrongCheckClips(record: Pick<ImageSelectionRecord, 'hint' | 'hintAudioSrc'>, checks: number): string[] {
  if (record.hint !== undefined && record.hintAudioSrc !== undefined && checks >= 2) return [VOICE_TRY_AGAIN, record.hintAudioSrc];
  return [VOICE_TRY_AGAIN];
}

export interface CardLook {
  isSelected: boolean;
  isCorrectReveal: boolean;
  isIncorrectReveal: boolean;
  disabled: boolean;
}

export function cardLook(
  label: string,
  selected: readonly string[],
  correctAnswers: readonly string[],
  phase: SelectionPhase,
): CardLook {
  const isSelected = selected.includes(label);
  const right = correctAnswers.includes(label);
  return {
    isSelected,
    isCorrectReveal: phase === 'correct' && right,
    isIncorrectReveal: phase === 'incorrect' && isSelected && !right,
    disabled: phase !== 'selecting',
  };
}
