// "sequence_ordering": four scenes of the story go into four numbered slots,
// first by their pictures, then by their texts; the last text judges.
import { useLatestState } from '../../../shared/state/use-latest-state';
import { ACTIVITY_CARD_COLORS } from '../../text/constants';
import { scheduleVerdictFeedback } from '../framework/activity-clips';
import type { BookActivityComponentProps } from '../framework/types';
import { useActivitySignVideo } from '../framework/use-activity-sign-video';
import { useStackedForWords } from '../framework/stack-for-words';
import { ChoiceFrame, scaleStyle, usePointerClips } from '../single-choice/single-choice-parts';
import {
  isSlotRight,
  newSequenceBoard,
  placeImage,
  placeText,
  readScenes,
  removeImage,
  removeText,
  sequenceReport,
  visiblePool,
  type SceneId,
  type SequenceBoard,
  type SequenceScene,
} from './sequence-logic';

// The verdict colours, which read on the light and the dark levels alike.
const RIGHT = 'var(--color-book-right)';
const WRONG = 'var(--color-book-wrong)';

const REMOVE = 'absolute flex items-center justify-center rounded-full bg-book-red-600 leading-none text-book-on-deep';
// A slot's picture box keeps its shape and shrinks with a column narrower than two of them.
const SLOT_BOX = 'aspect-[200/154] w-[200px] max-w-full xl:aspect-[260/200] xl:w-[260px]';

// 7 and "7" are two scenes.
const idKey = (id: SceneId) => `${typeof id}:${id}`;

interface Shown {
  activityId: number;
  scenes: readonly SequenceScene[];
  board: SequenceBoard;
}

function PlacedPicture({ scene, imageScale }: { scene: SequenceScene | undefined; imageScale: number }) {
  return (
    <img
      src={scene?.image ?? ''}
      alt={scene?.description ?? ''}
      className="h-full w-full rounded-lg object-cover"
      style={scaleStyle(imageScale)}
    />
  );
}

// Two slots in a row share the area, and a slot's text is as wide as its slot. The texts are
// measured in a hidden copy from the start, so the slots stack before any text is placed rather
// than moving under the child's hand.
const slotRoom = (area: HTMLElement) => ({
  boxes: [area],
  room: () => {
    const slots = area.querySelector('ol');
    if (!slots || area.clientWidth === 0) return undefined;
    return (area.clientWidth - (parseFloat(getComputedStyle(slots).columnGap) || 0)) / 2;
  },
  words: () => [...area.querySelectorAll('[data-slot-words]')],
});

export function SequenceOrderingActivity(props: BookActivityComponentProps) {
  const { activity, textSize = 20, imageScale = 1, activityNarrationOn = false, onComplete } = props;
  const scenes = readScenes(activity.content);
  const signVideo = useActivitySignVideo(activity.id, activity.interactiveVideos);
  const clips = usePointerClips(activity, activityNarrationOn, signVideo);

  // Clicks can come faster than renders: every move starts from the latest board.
  const [shown, setShown, latest] = useLatestState<Shown>(() => ({ activityId: activity.id, scenes, board: newSequenceBoard(scenes) }));
  let current = shown;
  if (shown.activityId !== activity.id || shown.scenes !== scenes) {
    // Another activity, or new scenes: start afresh with new pools.
    current = { activityId: activity.id, scenes, board: newSequenceBoard(scenes) };
    setShown(current);
  }
  const { board } = current;

  function apply(move: (from: SequenceBoard) => SequenceBoard | null) {
    const from = latest.current;
    const next = move(from.board);
    if (!next) return;
    setShown({ ...from, board: next });
    if (next.phase === 'completed' && from.board.phase !== 'completed') {
      onComplete?.(next.isCorrect, sequenceReport(next.imageSlots));
      // Never cancelled: the verdict is heard even after a retry or a move on.
      scheduleVerdictFeedback(next.isCorrect, activity, signVideo);
    }
  }

  function retry() {
    setShown({ activityId: activity.id, scenes, board: newSequenceBoard(scenes) });
  }

  const sceneOf = (id: SceneId | null) => scenes.find((scene) => scene.id === id);
  const showTexts = board.phase !== 'images';
  const completed = board.phase === 'completed';
  const textSizePx = (size: number) => `${size}px`;
  const slotTextSize = textSizePx(Math.max(textSize - 6, 10));
  const [areaRef, stacked] = useStackedForWords(slotRoom, activity.id);

  return (
    <ChoiceFrame
      props={props}
      signVideo={signVideo}
      showResult={completed}
      isCorrect={board.isCorrect}
      onRetry={retry}
    >
      <div ref={areaRef} className="flex w-full flex-col items-center justify-center gap-4 lg:flex-row lg:items-start">
        <span aria-hidden="true" data-slot-words="" className="invisible absolute h-0 w-0 overflow-hidden whitespace-nowrap" style={{ fontSize: slotTextSize }}>
          {scenes.map((scene) => scene.description).join(' ')}
        </span>
        <ol className={`grid max-w-full shrink-0 gap-2 ${stacked ? 'grid-cols-1' : 'grid-cols-2'}`}>
          {board.imageSlots.map((id, index) => {
            const number = index + 1;
            const placed = id === null ? undefined : sceneOf(id);
            const textId = board.textSlots[index];
            const text = textId === null ? undefined : sceneOf(textId);
            const right = completed && isSlotRight(scenes, board.imageSlots, board.textSlots, index);
            return (
              <li key={index} data-testid={`sequence-slot-${number}`} className="flex flex-col items-center gap-1">
                <div
                  data-verdict={completed ? (right ? 'right' : 'wrong') : undefined}
                  className="relative max-w-full rounded-xl border-4 transition-colors duration-300"
                  style={{ borderColor: completed ? (right ? RIGHT : WRONG) : 'transparent' }}
                >
                  {/* Each box's verdict in a mark as well as its frame: a pale tint alone was hardly seen, and never without colour. */}
                  {completed && (
                    <span
                      aria-hidden="true"
                      data-verdict-mark=""
                      className="absolute -top-3 -left-3 z-10 flex h-7 w-7 items-center justify-center rounded-full text-base font-bold text-book-on-deep"
                      style={{ backgroundColor: right ? RIGHT : WRONG }}
                    >
                      {right ? '✓' : '✗'}
                    </span>
                  )}
                  {id === null ? (
                    <div className={`flex ${SLOT_BOX} items-center justify-center rounded-lg border-2 border-dashed border-book-line bg-book-surface text-[72px] font-bold text-book-ink-muted`}>
                      {number}
                    </div>
                  ) : (
                    <>
                      {board.phase === 'images' ? (
                        <button
                          type="button"
                          className={`block ${SLOT_BOX} overflow-hidden rounded-lg`}
                          onClick={() => apply((b) => removeImage(b, index))}
                        >
                          <PlacedPicture scene={placed} imageScale={imageScale} />
                        </button>
                      ) : (
                        <div className={`${SLOT_BOX} overflow-hidden rounded-lg`}>
                          <PlacedPicture scene={placed} imageScale={imageScale} />
                        </div>
                      )}
                      {board.phase === 'images' && (
                        <button
                          type="button"
                          aria-label={`Quitar la imagen de la casilla ${number}`}
                          className={`${REMOVE} top-1 right-1 h-5 w-5 text-xs`}
                          onClick={() => apply((b) => removeImage(b, index))}
                        >
                          ✕
                        </button>
                      )}
                    </>
                  )}
                </div>
                {showTexts && (
                  // As wide as the picture above, or as its longest word with large letters: the text
                  // wraps instead of widening the slot, and breaks inside a word only when the column
                  // has no room for that word.
                  <div className="relative w-min max-w-full min-w-full">
                    {text ? (
                      <>
                        <button
                          type="button"
                          disabled={completed}
                          className="w-full text-center text-book-ink [overflow-wrap:break-word] disabled:cursor-default"
                          style={{ fontSize: slotTextSize, lineHeight: 1.3 }}
                          onClick={() => apply((b) => removeText(b, index))}
                        >
                          {text.description}
                        </button>
                        {!completed && (
                          <button
                            type="button"
                            aria-label={`Quitar el texto de la casilla ${number}`}
                            className={`${REMOVE} -top-1 -right-1 h-4 w-4 text-[10px]`}
                            onClick={() => apply((b) => removeText(b, index))}
                          >
                            ✕
                          </button>
                        )}
                      </>
                    ) : (
                      <div className="flex min-h-[40px] items-center justify-center rounded-lg border-2 border-dashed border-book-line text-book-ink-muted">
                        ?
                      </div>
                    )}
                  </div>
                )}
              </li>
            );
          })}
        </ol>

        {board.phase === 'images' && (
          <div data-testid="picture-pool" className="grid max-w-full shrink-0 grid-cols-2 gap-3">
            {visiblePool(board.pools.images, board.imageSlots).map((entry) => (
              <button
                key={`${activity.id}:${idKey(entry.id)}`}
                type="button"
                className="overflow-hidden rounded-xl border-2 border-book-orange-line bg-book-surface transition-all duration-200 hover:scale-105 hover:bg-book-orange-fill"
                onMouseEnter={() => clips.item('scenes', entry.id)}
                onClick={() => apply((b) => placeImage(b, entry.id))}
              >
                <img
                  src={entry.image}
                  alt={`Escena: ${entry.id}`}
                  className="aspect-[170/108] w-[170px] max-w-full object-cover xl:aspect-[220/140] xl:w-[220px]"
                  style={scaleStyle(imageScale)}
                />
              </button>
            ))}
          </div>
        )}

        {board.phase === 'texts' && (
          <div data-testid="text-pool" className="flex w-full max-w-[320px] shrink-0 flex-col gap-3 lg:w-[320px]">
            {visiblePool(board.pools.texts, board.textSlots).map((entry, position) => {
              const colors = ACTIVITY_CARD_COLORS[position % ACTIVITY_CARD_COLORS.length];
              return (
                <button
                  key={`${activity.id}:${idKey(entry.id)}`}
                  type="button"
                  className="rounded-xl border-2 px-4 py-3 text-center text-book-ink [overflow-wrap:anywhere] transition-all duration-200 hover:scale-105"
                  style={{
                    backgroundColor: colors.background,
                    borderColor: colors.border,
                    fontSize: textSizePx(Math.max(textSize - 3, 14)),
                  }}
                  onMouseEnter={() => clips.item('scenes', entry.id)}
                  onClick={() => apply((b) => placeText(b, scenes, entry.id))}
                >
                  {entry.description}
                </button>
              );
            })}
          </div>
        )}
      </div>
    </ChoiceFrame>
  );
}
