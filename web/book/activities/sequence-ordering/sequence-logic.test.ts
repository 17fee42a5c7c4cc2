// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  buildScenePools,
  clearSceneSlot,
  emptySceneSlots,
  isSlotRight,
  judgeSequence,
  newSequenceBoard,
  placeImage,
  placeInFirstEmpty,
  placeText,
  removeImage,
  removeText,
  sequenceReport,
  slotsFull,
  visiblePool,
  type SceneSlots,
  type SequenceBoard,
  type SequenceScene,
} from './sequence-logic';

const scene = (id: number | string, correctOrder: number): SequenceScene => ({
  id,
  image: `/img/${id}.jpg`,
  description: `texto ${id}`,
  correctOrder,
});
const SCENES = [scene(11, 1), scene(12, 2), scene(13, 3), scene(14, 4)];

describe('buildScenePools', () => {
  it('cuts the scenes down to picture and text entries, leaving the input alone', () => {
    const input = SCENES.slice();
    const pools = buildScenePools(input, () => 0.999);
    expect(input).toEqual(SCENES);
    expect(pools.images).toEqual(SCENES.map(({ id, image, correctOrder }) => ({ id, image, correctOrder })));
    expect(pools.texts).toEqual(SCENES.map(({ id, description, correctOrder }) => ({ id, description, correctOrder })));
  });

  it('draws the two orders independently', () => {
    // Each swap takes the next number: the pictures get the first three, the texts the next three.
    const draws = [0, 0, 0, 0.999, 0.999, 0.999];
    const pools = buildScenePools(SCENES, () => draws.shift()!);
    expect(pools.images.map((entry) => entry.id)).toEqual([12, 13, 14, 11]);
    expect(pools.texts.map((entry) => entry.id)).toEqual([11, 12, 13, 14]);
  });
});

describe('slots', () => {
  it('fill the lowest empty slot and refuse when full', () => {
    let slots: SceneSlots = emptySceneSlots();
    slots = placeInFirstEmpty(slots, 1)!;
    slots = placeInFirstEmpty(slots, 2)!;
    slots = placeInFirstEmpty(slots, 3)!;
    slots = clearSceneSlot(slots, 1);
    expect(slots).toEqual([1, null, 3, null]);
    slots = placeInFirstEmpty(slots, 4)!;
    expect(slots).toEqual([1, 4, 3, null]);
    expect(slotsFull(slots)).toBe(false);
    slots = placeInFirstEmpty(slots, 2)!;
    expect(slotsFull(slots)).toBe(true);
    expect(placeInFirstEmpty(slots, 5)).toBeNull();
  });

  it('hide placed entries from the pool, keeping pool order', () => {
    const pool = [{ id: 3 }, { id: 1 }, { id: '2' }, { id: 2 }];
    expect(visiblePool(pool, [2, null, 1, null])).toEqual([{ id: 3 }, { id: '2' }]);
  });
});

describe('judging', () => {
  it.each<[string, SceneSlots, SceneSlots, boolean[]]>([
    ['all in place', [11, 12, 13, 14], [11, 12, 13, 14], [true, true, true, true]],
    ['first two pictures swapped, texts following them', [12, 11, 13, 14], [12, 11, 13, 14], [false, false, true, true]],
    ['right pictures, two texts swapped', [11, 12, 13, 14], [11, 13, 12, 14], [true, false, false, true]],
    ['an id that is no scene', [11, 12, 13, 99], [11, 12, 13, 99], [true, true, true, false]],
    ['an id of another type', [11, 12, 13, '14'], [11, 12, 13, '14'], [true, true, true, false]],
  ])('%s', (_label, images, texts, perSlot) => {
    expect([0, 1, 2, 3].map((k) => isSlotRight(SCENES, images, texts, k))).toEqual(perSlot);
    expect(judgeSequence(SCENES, images, texts)).toBe(perSlot.every(Boolean));
  });

  it('wants the slot number itself, not its text', () => {
    const scenes = [scene(1, 1), { ...scene(2, 2), correctOrder: '2' as unknown as number }, scene(3, 3), scene(4, 4)];
    expect(judgeSequence(scenes, [1, 2, 3, 4], [1, 2, 3, 4])).toBe(false);
  });

  it('reports each picture with its slot number', () => {
    expect(sequenceReport([11, 12, 13, 14])).toEqual(['11:1', '12:2', '13:3', '14:4']);
    expect(sequenceReport(['b', 'a', 7, 'c'])).toEqual(['b:1', 'a:2', '7:3', 'c:4']);
  });
});

describe('the board', () => {
  const inOrder = () => 0.999; // leaves both pools in scene order

  function fill(board: SequenceBoard | null, place: (b: SequenceBoard, id: number) => SequenceBoard | null, ids: number[]) {
    for (const id of ids) board = place(board!, id);
    return board!;
  }

  it('moves from pictures to texts to a verdict', () => {
    let board = newSequenceBoard(SCENES, inOrder);
    expect(board).toMatchObject({ phase: 'images', imageSlots: [null, null, null, null], textSlots: [null, null, null, null] });
    board = fill(board, placeImage, [11, 12, 13]);
    expect(board.phase).toBe('images');
    expect(placeText(board, SCENES, 11)).toBeNull();
    board = placeImage(board, 14)!;
    expect(board.phase).toBe('texts');
    expect(removeImage(board, 0)).toBeNull();
    expect(placeImage(board, 11)).toBeNull();
    board = fill(board, (b, id) => placeText(b, SCENES, id), [11, 12, 13]);
    expect(board.phase).toBe('texts');
    board = removeText(board, 1)!;
    expect(board.textSlots).toEqual([11, null, 13, null]);
    board = fill(board, (b, id) => placeText(b, SCENES, id), [12, 14]);
    expect(board).toMatchObject({ phase: 'completed', isCorrect: true, textSlots: [11, 12, 13, 14] });
    expect(removeText(board, 0)).toBeNull();
    expect(placeText(board, SCENES, 11)).toBeNull();
  });

  it('judges wrong orders', () => {
    let board = fill(newSequenceBoard(SCENES, inOrder), placeImage, [12, 11, 13, 14]);
    board = fill(board, (b, id) => placeText(b, SCENES, id), [12, 11, 13, 14]);
    expect(board).toMatchObject({ phase: 'completed', isCorrect: false });
  });

  it('ignores removing an empty slot', () => {
    expect(removeImage(newSequenceBoard(SCENES), 2)).toBeNull();
  });
});
