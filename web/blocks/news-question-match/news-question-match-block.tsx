import { useLayoutEffect, useMemo, useRef, useState } from 'react';
import { Check } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { ProgressCounter } from '../../shared/widgets/progress-counter';
import { shuffle } from '../../shared/widgets/shuffle';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { useArrowIds } from '../matching-pairs/arrow-ids';
import { ArrowLayer, MatchArrow } from '../matching-pairs/arrow-layer';
import { useJoinedLine } from '../matching-pairs/joined-line';
import { NewspaperPage } from '../newspaper-article/newspaper-page';
import { answerClip } from '../shared/feedback';
import { focusFromLocked } from '../shared/focus-later';
import { lockedButton } from '../shared/locked';
import { FADE_IN_UP, useTryAgain } from '../shared/looks';
import { PromptLine } from '../shared/prompt-line';
import { SideScroll } from '../shared/side-scroll';
import { useHintClip } from '../shared/use-hint-clip';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import {
  arrowColor,
  expectedTexts,
  hintShown,
  judgeTap,
  NEWS_QUESTION_STYLES,
  readNewsQuestionMatch,
  type NewsAnswer,
  type NewsArrow,
} from './logic';

const WRONG_SHOWN_MS = 800;

// A card's check goes under its words when the two do not fit a line. A card
// is never wider than what its scrolling area shows, less its ring on either
// side: wider (the largest letters in a narrow, zoomed window), no way of
// scrolling showed it whole. Its words wrap then; in an area that narrow its
// sides narrow too, and only a word wider than the card on its own breaks.
// Only its colours, edge, shadow and press scale animate: its sizes, sliding
// from what the area's width gave while the page still came in, stopped short
// now and then on a slow machine, with a card narrower than a word.
const CARD =
  'flex flex-wrap min-h-16 w-full min-w-[min(7.5rem,100cqw-10px)] max-w-[calc(100cqw-10px)] items-center justify-center gap-1.5 rounded-2xl border-2 px-4 ' +
  'text-center text-base font-semibold transition active:scale-95 aria-disabled:cursor-default sm:min-h-20 sm:min-w-[min(8.75rem,100cqw-10px)] sm:px-5 ' +
  '@max-[20rem]:px-2';
const WORDS = 'min-w-0 break-words';

function NewsQuestionCard({
  id,
  index,
  question,
  selected,
  matched,
  disabled,
  onTap,
}: {
  id: string;
  index: number;
  question: string;
  selected: boolean;
  matched: boolean;
  disabled: boolean;
  onTap: () => void;
}) {
  const look = NEWS_QUESTION_STYLES[index % NEWS_QUESTION_STYLES.length];
  // A matched question keeps its colours and shows its check: its words stay readable.
  const state = selected ? 'ring-[3px] ring-blk-right/20 shadow-lg' : 'not-aria-disabled:hover:shadow-md';
  return (
    <button
      type="button"
      id={id}
      aria-label={question}
      aria-pressed={selected}
      {...lockedButton(disabled, onTap)}
      className={`${CARD} ${look} ${state}`}
    >
      <span className={WORDS}>{question}</span>
      {matched && <Check size={14} strokeWidth={3} aria-hidden="true" />}
    </button>
  );
}

function NewsAnswerCard({
  id,
  answer,
  matched,
  wrong,
  disabled,
  onTap,
}: {
  id: string;
  answer: NewsAnswer;
  matched: boolean;
  wrong: boolean;
  disabled: boolean;
  onTap: () => void;
}) {
  const look = matched
    ? 'border-blk-right bg-blk-right-soft'
    : wrong
      ? 'border-blk-wrong bg-blk-wrong-soft animate-[shake_0.4s_ease-in-out]'
      : 'border-blk-border bg-white not-aria-disabled:hover:border-blk-right not-aria-disabled:hover:shadow-md';
  return (
    <button
      type="button"
      id={id}
      aria-label={`Seleccionar ${answer.text}`}
      {...lockedButton(disabled, onTap)}
      className={`${CARD} text-blk-text ${look}`}
    >
      <span className={WORDS}>{answer.text}</span>
      {matched && <Check size={14} strokeWidth={3} className="text-blk-emerald-600" aria-hidden="true" />}
    </button>
  );
}

/** "news-question-match": questions about a news item joined to their answers by arrows. */
export function NewsQuestionMatchBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readNewsQuestionMatch(block), [block]);
  const { questions, zones } = record;
  const expected = useMemo(() => expectedTexts(questions, zones), [questions, zones]);
  const timers = useOneShotTimers();
  const tryAgain = useTryAgain();
  // A green arrow and a check alone tell of a right pair: it also says what it joined, until the banner of the last one.
  const joined = useJoinedLine();
  const [displayed, setDisplayed] = useState<NewsAnswer[]>(() => shuffle(zones));
  const [selected, setSelected] = useState<number | null>(null);
  const [matches, setMatches] = useState<Map<number, string>>(() => new Map());
  const [wrong, setWrong] = useState<string | null>(null);
  const [arrows, setArrows] = useState<NewsArrow[]>([]);
  const [misses, setMisses] = useState(0);

  const found = matches.size;
  const complete = found === questions.length;
  const matchedTexts = new Set(matches.values());
  const showHint = hintShown(record.hint, misses, complete);
  useHintClip(showHint, record.hintAudioSrc);
  const doneRef = useRef<HTMLElement>(null);
  const ids = useArrowIds();
  // An answer locks the moment it is tried: its focus goes to the try-again
  // line on a miss, else to the next open question, else to the success banner.
  useLayoutEffect(() => {
    const open = questions.findIndex((_, k) => !matches.has(k));
    focusFromLocked(wrong !== null ? tryAgain.lineRef.current : (document.getElementById(ids.from(open)) ?? doneRef.current));
  }, [wrong, matches, questions, tryAgain.lineRef, ids]);

  if (zones.length === 0) return null;

  const tapQuestion = (k: number) => {
    if (matches.has(k) || wrong !== null || complete) return;
    setSelected((now) => (now === k ? null : k));
  };

  const tapAnswer = (answer: NewsAnswer) => {
    if (selected === null || wrong !== null || matchedTexts.has(answer.text)) return;
    const outcome = judgeTap(expected, displayed, matches, selected, answer.text);
    setArrows((now) => [...now, outcome.arrow]);
    if (outcome.right) {
      tryAgain.clear();
      joined.join(questions[selected].question, answer.text);
      setMatches((now) => new Map(now).set(selected, answer.text));
      setSelected(null);
      playAudio(answerClip(block, true, outcome.completes));
      return;
    }
    setWrong(answer.text);
    tryAgain.wrong();
    joined.clear();
    setMisses((n) => n + 1);
    playAudio(answerClip(block, false, false));
    timers.later(WRONG_SHOWN_MS, () => {
      setWrong(null);
      setSelected(null);
      setArrows((now) => now.filter((arrow) => arrow.correct));
    });
  };

  const reset = () => {
    timers.cancelAll();
    setDisplayed(shuffle(zones));
    setSelected(null);
    setMatches(new Map());
    setWrong(null);
    setArrows([]);
    setMisses(0);
    tryAgain.clear();
    joined.clear();
  };

  return (
    <div className="flex flex-col gap-5">
      <ProgressCounter current={found} total={questions.length} label="parejas encontradas" onReset={reset} />
      <div className="min-h-[1lh] text-base leading-snug text-blk-text-body sm:text-lg">
        <PromptLine block={block} className="text-base leading-snug text-blk-text-body sm:text-lg" />
      </div>
      <NewspaperPage content={record.newspaper} compact="questions" />
      {/* The two columns joined by arrows cannot wrap: wider than the block (the largest letters in a
          narrow window), they scroll sideways together with their arrows. */}
      <SideScroll name="Preguntas y respuestas" className="@container">
        <div className="w-min min-w-full">
          {/* The layer clips its arrows; its padding keeps the cards' focus rings whole. */}
          <ArrowLayer className="-m-[5px] p-[5px]">
            {/* Below the small breakpoint (a zoomed page too) the gap between the columns gives way first;
                a share of the block's width, not of the row's, which sizes itself from it. It keeps room
                for an arrow to leave its card sideways and turn: in a narrower gap the arrows to a card
                rows away ran down along the cards' edges. */}
            <div className="flex items-start justify-center gap-[clamp(4rem,8cqw,6rem)] sm:gap-40">
              <div className="flex flex-col items-center gap-4 sm:gap-5">
                {questions.map((q, k) => (
                  <NewsQuestionCard
                    key={k}
                    id={ids.from(k)}
                    index={k}
                    question={q.question}
                    selected={selected === k}
                    matched={matches.has(k)}
                    disabled={matches.has(k) || wrong !== null || complete}
                    onTap={() => tapQuestion(k)}
                  />
                ))}
              </div>
              <div className="flex flex-col items-center gap-4 sm:gap-5">
                {displayed.map((answer, j) => (
                  <NewsAnswerCard
                    key={j}
                    id={ids.to(j)}
                    answer={answer}
                    matched={matchedTexts.has(answer.text)}
                    wrong={wrong === answer.text}
                    disabled={selected === null || wrong !== null || matchedTexts.has(answer.text)}
                    onTap={() => tapAnswer(answer)}
                  />
                ))}
              </div>
            </div>
            {arrows.map((arrow, k) =>
              arrow.toIdx < 0 ? null : (
                <MatchArrow
                  key={`${arrow.fromIdx}-${arrow.toIdx}-${arrow.correct}-${k}`}
                  startId={ids.from(arrow.fromIdx)}
                  endId={ids.to(arrow.toIdx)}
                  startAnchor="right"
                  endAnchor="left"
                  color={arrowColor(arrow)}
                  drawSeconds={0.25}
                />
              ),
            )}
          </ArrowLayer>
        </div>
      </SideScroll>
      {tryAgain.line ?? (complete ? null : joined.line)}
      {showHint && <p className={`text-center text-sm italic text-blk-text-muted ${FADE_IN_UP}`}>{record.hint}</p>}
      {complete && <SuccessBanner title="¡Muy bien!" message={record.successMessage} boxRef={doneRef} />}
    </div>
  );
}
