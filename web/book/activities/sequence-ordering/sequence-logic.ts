// Rules of the scene-ordering activity: four numbered slots filled first with
// pictures, then with texts, judged slot by slot once the last text is placed.
import { shuffle } from '../../../shared/widgets/shuffle';
import type { WordTimestamp } from '../../../data/document-types';

export type SceneId = number | string;

export interface SequenceScene {
  id: SceneId;
  image: string;
  description: string;
  correctOrder: number;
}

export interface SequenceOrderingContent {
  instructions?: string;
  instructionsTimestamps?: WordTimestamp[];
  scenes?: SequenceScene[];
}

const NO_SCENES: readonly SequenceScene[] = Object.freeze([]);

/** The scene list of a content record; none when the record lacks one. */
export function readScenes(content: SequenceOrderingContent | null | undefined): readonly SequenceScene[] {
  return Array.isArray(content?.scenes) ? content.scenes : NO_SCENES;
}

export type SequencePhase = 'images' | 'texts' | 'completed';

export interface PoolImage {
  id: SceneId;
  image: string;
  correctOrder: number;
}

export interface PoolText {
  id: SceneId;
  description: string;
  correctOrder: number;
}

export interface ScenePools {
  images: PoolImage[];
  texts: PoolText[];
}

/** One slot per scene position, whatever the length of the scene list. */
export const SEQUENCE_SLOT_COUNT = 4;

export type SceneSlots = readonly (SceneId | null)[];

export function emptySceneSlots(): (SceneId | null)[] {
  return Array.from({ length: SEQUENCE_SLOT_COUNT }, () => null);
}

/** The pictures and the texts, each in its own random order. */
export function buildScenePools(scenes: readonly SequenceScene[], random: () => number = Math.random): ScenePools {
  return {
    images: shuffle(
      scenes.map(({ id, image, correctOrder }) => ({ id, image, correctOrder })),
      random,
    ),
    texts: shuffle(
      scenes.map(({ id, description, correctOrder }) => ({ id, description, correctOrder })),
      random,
    ),
  };
}

/** The slots with `id` in the lowest empty slot, or null when all are taken. */
export function placeInFirstEmpty(slots: SceneSlots, id: SceneId): (SceneId | null)[] | null {
  const free = slots.indexOf(null);
  if (free < 0) return null;
  const next = slots.slice();
  next[free] = id;
  return next;
}

export function clearSceneSlot(slots: SceneSlots, index: number): (SceneId | null)[] {
  const next = slots.slice();
  next[index] = null;
  return next;
}

export function slotsFull(slots: SceneSlots): boolean {
  return !slots.includes(null);
}

/** The pool entries not placed in any slot, in pool order. */
export function visiblePool<T extends { id: SceneId }>(pool: readonly T[], slots: SceneSlots): T[] {
  return pool.filter((entry) => !slots.includes(entry.id));
}

/**
 * Slot `index` (from 0) is right when its picture and text are of one scene
 * and that scene belongs at this slot number. Ids match by type and value.
 */
export function isSlotRight(
  scenes: readonly SequenceScene[],
  imageSlots: SceneSlots,
  textSlots: SceneSlots,
  index: number,
): boolean {
  const id = imageSlots[index];
  if (id === null || id === undefined || textSlots[index] !== id) return false;
  const scene = scenes.find((candidate) => candidate.id === id);
  return scene !== undefined && scene.correctOrder === index + 1;
}

export function judgeSequence(scenes: readonly SequenceScene[], imageSlots: SceneSlots, textSlots: SceneSlots): boolean {
  for (let index = 0; index < SEQUENCE_SLOT_COUNT; index++) {
    if (!isSlotRight(scenes, imageSlots, textSlots, index)) return false;
  }
  return true;
}

/** What an answer reports: each slot's picture as "<scene id>:<slot number>". */
export function sequenceReport(imageSlots: SceneSlots): string[] {
  return imageSlots.map((id, index) => `${id}:${index + 1}`);
}

/** Everything the activity holds while it is shown. */
export interface SequenceBoard {
  phase: SequencePhase;
  imageSlots: (SceneId | null)[];
  textSlots: (SceneId | null)[];
  pools: ScenePools;
  isCorrect: boolean;
}

/** A fresh start with newly drawn pools. */
export function newSequenceBoard(scenes: readonly SequenceScene[], random: () => number = Math.random): SequenceBoard {
  return {
    phase: 'images',
    imageSlots: emptySceneSlots(),
    textSlots: emptySceneSlots(),
    pools: buildScenePools(scenes, random),
    isCorrect: false,
  };
}

/** A picture into the lowest empty slot; the fourth one opens the texts. Null when nothing changes. */
export function placeImage(board: SequenceBoard, id: SceneId): SequenceBoard | null {
  if (board.phase !== 'images') return null;
  const imageSlots = placeInFirstEmpty(board.imageSlots, id);
  if (!imageSlots) return null;
  return { ...board, imageSlots, phase: slotsFull(imageSlots) ? 'texts' : 'images' };
}

export function removeImage(board: SequenceBoard, index: number): SequenceBoard | null {
  if (board.phase !== 'images' || board.imageSlots[index] === null) return null;
  return { ...board, imageSlots: clearSceneSlot(board.imageSlots, index) };
}

/** A text into the lowest empty slot; the fourth one judges the answer. Null when nothing changes. */
export function placeText(board: SequenceBoard, scenes: readonly SequenceScene[], id: SceneId): SequenceBoard | null {
  if (board.phase !== 'texts') return null;
  const textSlots = placeInFirstEmpty(board.textSlots, id);
  if (!textSlots) return null;
  if (!slotsFull(textSlots)) return { ...board, textSlots };
  return { ...board, textSlots, phase: 'completed', isCorrect: judgeSequence(scenes, board.imageSlots, textSlots) };
}

export function removeText(board: SequenceBoard, index: number): SequenceBoard | null {
  if (board.phase !== 'texts' || board.textSlots[index] === null) return null;
  return { ...board, textSlots: clearSceneSlot(board.textSlots, index) };
}
