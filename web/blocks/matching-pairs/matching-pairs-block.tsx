import { useContext, useLayoutEffect, useRef, useState } from 'react';
import { ContentScale } from '../shared/content-scale';
import { focusFromLocked } from '../shared/focus-later';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { answerClip, FEEDBACK_TRY_AGAIN } from '../shared/feedback';
import { useTryAgain } from '../shared/looks';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import { SideScroll } from '../shared/side-scroll';
import { ListenCornerButton } from './listen-corner-button';
import { joinedName, useJoinedLine, type JoinedThing } from './joined-line';
import { MatchingFrame, useShuffledOrder } from './matching-frame';
import { MatchingConnector, MatchingFlyingCard, MatchingPictureCard, MatchingSelfCard, type FlyingCardProps } from './matching-cards';
import {
  DEFAULT_MATCHING_SUCCESS, MATCH_FLY_MS, readMatchingPairs, rightItems, swapped, WRONG_PICK_MS, type MatchingPair, type RightItem,
} from './logic';

/** The two cards of a pair as they are named once joined. */
const selfCard = (pair: MatchingPair): JoinedThing => ({ text: `Yo soy ${pair.left}`, kind: 'texto' });
const pictureCard = (item: RightItem): JoinedThing => ({ text: item.label, kind: item.imageSrc ? 'imagen' : 'texto' });

/** "matching-pairs" without a known variant: "Yo soy …" cards above picture cards that fly into place. */
export function MatchingPairsBlock({ block }: { block: ContentBlock }) {
  const record = readMatchingPairs(block);
  const { pairs } = record;
  const { order, setOrder, reshuffle } = useShuffledOrder<RightItem>(block.pairs, () => rightItems(pairs));
  const [selected, setSelected] = useState<string | null>(null);
  // left → colour index of the pair; its size is the number found
  const [matches, setMatches] = useState<ReadonlyMap<string, number>>(new Map());
  const [misses, setMisses] = useState(0);
  const [wrongCol, setWrongCol] = useState<number | null>(null);
  const [flight, setFlight] = useState<FlyingCardProps[]>([]);
  const cells = useRef<(HTMLDivElement | null)[]>([]);
  const field = useRef<HTMLDivElement>(null);
  const scale = useContext(ContentScale);
  const { later, cancelAll } = useOneShotTimers();
  const tryAgain = useTryAgain();
  // A card's colour alone tells of a right pair: it also says what it joined, until the banner of the last one.
  const joined = useJoinedLine();
  const selfCards = useRef<(HTMLSpanElement | null)[]>([]);
  const doneRef = useRef<HTMLElement>(null);
  const nextOpen = useRef<() => HTMLElement | null>(() => null);
  nextOpen.current = () => selfCards.current[pairs.findIndex((p) => !matches.has(p.left))] ?? doneRef.current;

  // A pair found locks its cards: the focus goes on to the next "Yo soy" card
  // still open, else to the success banner. A miss locks every card, and the
  // focus stays on the card the child chose, locked while its miss shows:
  // given to the try-again line under the cards, the next Tab left the block.
  const matchesSeen = useRef(matches);
  useLayoutEffect(() => {
    if (matchesSeen.current === matches) return;
    matchesSeen.current = matches;
    focusFromLocked(nextOpen.current());
  }, [matches]);

  if (order === null || pairs.length === 0) return null;
  const busy = wrongCol !== null || flight.length > 0;
  const found = matches.size;

  const selectLeft = (left: string, audioSrc?: string) => {
    if (matches.has(left) || busy) return;
    if (selected === left) {
      setSelected(null);
      return;
    }
    setSelected(left);
    if (audioSrc) playAudio(audioSrc);
  };

  const pick = (c: number) => {
    if (busy || selected === null) return;
    const t = pairs.findIndex((p) => p.left === selected);
    if (t < 0) return;
    const left = selected;
    if (order[c].label !== pairs[t].right) {
      playAudio(FEEDBACK_TRY_AGAIN);
      tryAgain.wrong();
      joined.clear();
      setWrongCol(c);
      setMisses((m) => m + 1);
      later(WRONG_PICK_MS, () => {
        setWrongCol(null);
        setSelected(null);
      });
      return;
    }
    tryAgain.clear();
    const k = found;
    const completes = k + 1 === pairs.length;
    const finish = () => {
      if (c !== t) setOrder((o) => (o ? swapped(o, c, t) : o));
      setMatches((m) => new Map(m).set(left, k));
      joined.join(left, pairs[t].right);
      setSelected(null);
      setFlight([]);
      playAudio(answerClip(block, true, completes));
    };
    const from = cells.current[c];
    const to = cells.current[t];
    if (c === t || !from || !to || !field.current) {
      finish();
      return;
    }
    // The cards fly inside the block, in its own pixels: in a zoomed page the
    // window's pixels are the scale's multiple of those and start elsewhere.
    const origin = field.current.getBoundingClientRect();
    const place = (cell: HTMLElement) => {
      const r = cell.getBoundingClientRect();
      return { left: (r.left - origin.left) / scale, top: (r.top - origin.top) / scale, width: r.width / scale, height: r.height / scale };
    };
    const a = place(from);
    const b = place(to);
    // Each card keeps the size of the cell it leaves: in a narrow page a long word widens its column.
    setFlight([
      { ...order[c], fromX: a.left, fromY: a.top, toX: b.left, toY: b.top, width: a.width, height: a.height, colorIdx: k, hiddenCol: c },
      { ...order[t], fromX: b.left, fromY: b.top, toX: a.left, toY: a.top, width: b.width, height: b.height, colorIdx: null, hiddenCol: t },
    ]);
    later(MATCH_FLY_MS, finish);
  };

  const reset = () => {
    cancelAll();
    setMatches(new Map());
    setSelected(null);
    setMisses(0);
    setWrongCol(null);
    setFlight([]);
    tryAgain.clear();
    joined.clear();
    reshuffle();
  };

  const hidden = new Set(flight.map((f) => f.hiddenCol));
  return (
    <MatchingFrame block={block} record={record} found={found} misses={misses} defaultSuccess={DEFAULT_MATCHING_SUCCESS} onReset={reset} verdict={tryAgain.line ?? (found < pairs.length ? joined.line : null)} doneRef={doneRef}>
      {/* The margins drawn back by as much padding keep the listen buttons
          over the corners, and their focus rings, clear of the scrolling
          area's edge, where they would be clipped, without moving the cards. */}
      <SideScroll name="Parejas para unir" framed className="-m-4" holds="p-4">
        <div ref={field} className="relative">
          {/* Columns never narrower than a card's longest word, nor than room for
              its listen button on a corner clear of the card's middle: a narrow
              or zoomed page scrolls sideways instead. */}
          <div className="grid gap-x-2 sm:gap-x-3" style={{ gridTemplateColumns: `repeat(${pairs.length}, minmax(min-content, 1fr))` }}>
            {pairs.map((pair, i) => (
              <div key={`l-${pair.left}`} className="relative min-w-[calc(3.5rem*var(--reading-scale,1))]">
                <MatchingSelfCard
                  label={pair.left}
                  joinedName={joinedName(selfCard(pair), pictureCard({ label: pair.right, imageSrc: pair.rightImageSrc }))}
                  buttonRef={(el) => {
                    selfCards.current[i] = el;
                  }}
                  isSelected={selected === pair.left}
                  isMatched={matches.has(pair.left)}
                  color={matches.get(pair.left) ?? null}
                  isDisabled={matches.has(pair.left) || busy}
                  onSelect={() => selectLeft(pair.left, pair.leftAudioSrc)}
                />
                {pair.leftAudioSrc && <ListenCornerButton label={`Escuchar Yo soy ${pair.left}`} audioSrc={pair.leftAudioSrc} />}
              </div>
            ))}
            {pairs.map((pair) => (
              <div key={`c-${pair.left}`} className="flex h-4 justify-center">
                {selected === pair.left && <MatchingConnector />}
              </div>
            ))}
            {order.map((item, c) => {
              // The card in column c is found when it stands under its own left card.
              const owner = pairs[c];
              const isMatched = owner.right === item.label && matches.has(owner.left);
              return (
                <div
                  key={`r-${item.label}`}
                  ref={(el) => {
                    cells.current[c] = el;
                  }}
                  style={hidden.has(c) ? { opacity: 0 } : undefined}
                >
                  <MatchingPictureCard
                    label={item.label}
                    joinedName={joinedName(pictureCard(item), selfCard(owner))}
                    imageSrc={item.imageSrc}
                    isMatched={isMatched}
                    isIncorrect={wrongCol === c}
                    color={isMatched ? (matches.get(owner.left) ?? null) : null}
                    isDisabled={isMatched || selected === null || busy}
                    onSelect={() => pick(c)}
                  />
                </div>
              );
            })}
          </div>
          {flight.map((f) => (
            <MatchingFlyingCard key={f.hiddenCol} {...f} />
          ))}
        </div>
      </SideScroll>
    </MatchingFrame>
  );
}
