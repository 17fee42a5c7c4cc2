import { Fragment, useId, useMemo, useRef, useState, type ReactNode } from 'react';
import { Check } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { useLatestState } from '../../shared/state/use-latest-state';
import { StatusText, useAnnounce, useSayVerdict } from '../../shared/widgets/status-region';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { FieldMark, TRY_AGAIN_TEXT, WELL_DONE_TEXT, wrongFieldWords } from '../shared/looks';
import { PromptLine } from '../shared/prompt-line';
import { InTextLine } from '../shared/text-line';
import { TextButton } from '../../shared/widgets/text-button';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import {
  ALL_RIGHT_TEXT,
  allRight,
  canCheck,
  checkAll,
  clearAllWrong,
  clearIfStillWrong,
  enterWord,
  freshBlanks,
  keptMisses,
  MISSING_WORDS_TEXT,
  nextOpenBlank,
  placeChip,
  readStoryFill,
  selectSlot,
  typeWord,
  usedWords,
  WRONG_CHECK_MS,
  WRONG_CHIP_MS,
  WRONG_ENTER_MS,
  wrongBlanks,
  type BlankState,
} from './logic';
import { WHEN_DISABLED, USED_UP } from '../shared/disabled-look';
import { lockedButton, lockedField } from '../shared/locked';
import { focusSaying } from '../../shared/announce/focus-saying';
import { AFTER_RIGHT_WORD } from '../shared/moving-on';
import { BLANK_WORDS, NamedField } from '../shared/named-field';
import { useDroppedFocusCatcher } from '../../shared/focus/catch-dropped-focus';
import { missingName, missingWordName, withGaps } from '../shared/field-names';

const SHAKE = 'animate-[shake_0.4s_ease-in-out]';

/** One bank word; grey and disabled once it stands right somewhere. */
export function BankWordChip({ word, used, onPick }: { word: string; used: boolean; onPick: () => void }) {
  return (
    // A text button in a line of its own: say-all says its word (a <button> it said as "link").
    <InTextLine>
      <TextButton
        aria-label={used ? `${word} — ya usada` : `Seleccionar ${word}`}
        {...lockedButton(used, onPick)}
        className={
          'inline-block align-top rounded-full border-2 px-4 py-1.5 text-sm font-semibold transition-colors duration-150 sm:text-base ' +
          (used
            ? USED_UP
            : 'border-blk-right bg-blk-indigo-50 text-blk-primary-700 hover:border-blk-right-strong hover:bg-blk-indigo-100 hover:shadow-md active:scale-95')
        }
      >
        {word}
      </TextButton>
    </InTextLine>
  );
}

/**
 * A blank of word-bank mode: empty, a right word, or a wrong one on its way
 * out. An empty one is named by `where` ("Espacio vacío en: El … duerme.").
 */
export function BlankSlot(props: { state: BlankState; where: string; onSelect: () => void; wordsId?: string }) {
  // In a sentence a <button> is one object, whose words say-all never says: the line holds them
  // unseen, the blank and its name or the word placed in it.
  const { state, where } = props;
  return (
    <>
      <span className="sr-only" data-blank-words="">
        {`\u00a0${state.value === '' ? `(${BLANK_WORDS}: ${where})` : state.value}\u00a0`}
      </span>
      <SlotButton {...props} />
    </>
  );
}

function SlotButton({ state, where, onSelect, wordsId }: { state: BlankState; where: string; onSelect: () => void; wordsId?: string }) {
  if (state.value === '') {
    return (
      <button
        type="button"
        aria-label={`${where} — selecciona una palabra`}
        // Its dots stand for the blank, whose words the line holds.
        data-blank=""
        aria-describedby={wordsId}
        onClick={onSelect}
        className="inline-block w-32 border-b-2 border-dashed border-blk-border text-center align-baseline text-blk-text-soft hover:border-blk-primary-400 hover:bg-blk-indigo-50/30 sm:w-40"
      >
        ···
      </button>
    );
  }
  const right = state.status === 'correct';
  return (
    <button
      type="button"
      disabled={right}
      data-status={state.status}
      aria-label={right ? `${state.value} — correcto` : `${state.value} — clic para quitar`}
      aria-describedby={wordsId}
      onClick={onSelect}
      className={
        'inline-block min-w-28 rounded-sm border-b-2 px-1 text-center align-baseline text-lg font-semibold sm:min-w-36 sm:text-xl ' +
        (right ? 'cursor-default border-primary bg-blk-indigo-50/50 text-blk-right-strong' : `border-blk-wrong text-blk-wrong-strong ${SHAKE}`)
      }
    >
      {state.value}
    </button>
  );
}

const INPUT_LOOKS = {
  idle: 'border-blk-border-strong text-blk-steel-700 focus:border-blk-steel',
  correct: 'cursor-default border-primary text-blk-right-strong',
  incorrect: `border-blk-wrong text-blk-wrong-strong ${SHAKE}`,
};

/** "story-fill-blanks": story lines whose missing words come from a bank or are typed. */
export function StoryFillBlanksBlock({ block }: { block: ContentBlock }) {
  const story = useMemo(() => readStoryFill(block), [block]);
  const bankMode = story.wordBank.length > 0;
  const [blanks, show, shown] = useLatestState<readonly BlankState[]>(() => freshBlanks(story.expected.length));
  const selected = useRef<number | null>(null);
  const inputs = useRef<(HTMLInputElement | null)[]>([]);
  const timers = useOneShotTimers();
  // A wrong word's words stay beside its blank until the child changes that blank,
  // after the block has wiped the word itself.
  const [missed, showMissed, missedNow] = useLatestState<ReadonlySet<number>>(() => new Set());
  // A check that found nothing wrong while blanks are empty says why it was not all right.
  // Shown apart from the count: a check again says the words again.
  const [missing, setMissing] = useState({ shown: false, round: 0 });
  const say = useSayVerdict();
  const region = useAnnounce();
  const wordsBase = useId();
  // The last right word can take "Verificar" away: the words that every word is right keep its focus.
  const doneLine = useDroppedFocusCatcher();

  /** The child changed `changed`; `next` is what stands now. Takes away words no blank shows. */
  const judge = (next: readonly BlankState[], changed: readonly number[]) => {
    const before = missedNow.current;
    const after = keptMisses(before, changed, wrongBlanks(next));
    showMissed(after);
    setMissing((now) => (now.shown ? { ...now, shown: false } : now));
    // The region never holds a try-again that no blank shows any more.
    if (before.size > 0 && after.size === 0 && !allRight(next)) region?.('');
  };
  /** A right word: said here when no focus moving on says it, nor the line that every word is right. */
  const sayRight = (next: readonly BlankState[]) => {
    if (!allRight(next)) say(WELL_DONE_TEXT);
  };

  const pickChip = (word: string) => {
    const move = placeChip(shown.current, story.expected, selected.current, word);
    if (!move) return;
    show(move.blanks);
    judge(move.blanks, [move.target]);
    selected.current = move.selected;
    if (move.right) {
      playAudio(FEEDBACK_WELL_DONE);
      sayRight(move.blanks);
    } else {
      playAudio(FEEDBACK_TRY_AGAIN);
      say(TRY_AGAIN_TEXT);
      timers.later(WRONG_CHIP_MS, () => show(clearIfStillWrong(shown.current, move.target)));
    }
  };

  const pickSlot = (index: number) => {
    const step = selectSlot(shown.current, index);
    if (step.blanks !== shown.current) judge(step.blanks, [index]);
    show(step.blanks);
    if (step.selected !== null) selected.current = step.selected;
  };

  const type = (index: number, typed: string) => {
    const { blanks: next, right } = typeWord(shown.current, story.expected, index, typed);
    show(next);
    judge(next, [index]);
    if (!right) return;
    playAudio(FEEDBACK_WELL_DONE);
    const open = nextOpenBlank(next, index);
    // Moving on says the word was right ("Palabra correcta: …").
    if (open !== null) timers.later(0, () => focusSaying(inputs.current[open], AFTER_RIGHT_WORD));
    else sayRight(next);
  };

  const enter = (index: number) => {
    const next = enterWord(shown.current, story.expected, index);
    if (!next) return;
    show(next);
    judge(next, []);
    say(TRY_AGAIN_TEXT);
    timers.later(WRONG_ENTER_MS, () => {
      const cleared = clearIfStillWrong(shown.current, index);
      // Already mended, and the child may be typing in another blank: the focus stays there.
      if (cleared === shown.current) return;
      show(cleared);
      inputs.current[index]?.focus();
    });
  };

  const check = () => {
    const result = checkAll(shown.current, story.expected);
    show(result.blanks);
    judge(result.blanks, []);
    playAudio(result.allRight ? FEEDBACK_WELL_DONE : FEEDBACK_TRY_AGAIN);
    if (result.anyWrong) say(TRY_AGAIN_TEXT);
    else if (!result.allRight) setMissing((now) => ({ shown: true, round: now.round + 1 }));
    if (result.anyWrong) timers.later(WRONG_CHECK_MS, () => show(clearAllWrong(shown.current)));
  };

  const used = usedWords(blanks);
  const wordsId = (index: number) => `${wordsBase}-words-${index}`;
  const markAt = (index: number): ReactNode =>
    missed.has(index) && (
      <span className="mx-1.5 inline-flex align-middle">
        <FieldMark kind="wrong" wordsId={wordsId(index)} />
      </span>
    );
  /** The blank `index`, the gap `at` of a line's `parts` (a gap between each two). */
  const blankAt = (index: number, parts: readonly string[], at: number): ReactNode => {
    const state = blanks[index];
    if (bankMode) return <BlankSlot state={state} where={missingName('Espacio vacío', withGaps(parts), at)} onSelect={() => pickSlot(index)} wordsId={missed.has(index) ? wordsId(index) : undefined} />;
    return (
      <NamedField
        inLine
        ref={(element) => {
          inputs.current[index] = element;
        }}
        type="text"
        autoComplete="off"
        name={missingWordName(withGaps(parts), at)}
        value={state.value}
        {...lockedField(state.status === 'correct')}
        {...wrongFieldWords(missed.has(index), wordsId(index))}
        data-status={state.status}
        onChange={(event) => type(index, event.target.value)}
        onKeyDown={(event) => {
          if (event.key === 'Enter') enter(index);
        }}
        className={
          // In letters (7 rem and 9 rem at the default size), so a word still fits with the largest letters.
          'w-[6.25em] border-b-2 bg-transparent text-center align-baseline text-lg font-semibold sm:w-[7.2em] sm:text-xl ' +
          INPUT_LOOKS[state.status]
        }
      />
    );
  };

  return (
    <div className="flex flex-col gap-5">
      <PromptLine block={block} />
      {bankMode && (
        <div className="flex flex-wrap justify-center gap-2 sm:gap-3">
          {story.wordBank.map((word, i) => (
            <BankWordChip key={i} word={word} used={used.has(word.toLowerCase())} onPick={() => pickChip(word)} />
          ))}
        </div>
      )}
      <div className="flex flex-col gap-3 rounded-xl border border-blk-blue-200 bg-blk-blue-50 p-6 sm:gap-4 sm:p-8">
        {story.lines.map((line, li) => (
          <p key={li} className="text-center text-lg font-semibold leading-relaxed text-blk-steel-700 sm:text-xl">
            {line.parts.map((part, pi) => {
              if (pi === 0 || !line.hasAnswers) return <Fragment key={pi}>{part}</Fragment>;
              // What touches a blank (its full stop, say) stays on the blank's line.
              const touching = /^\S*/u.exec(part)?.[0] ?? '';
              const index = line.firstBlank + pi - 1;
              return (
                <Fragment key={pi}>
                  <span className="whitespace-nowrap">
                    {blankAt(index, line.parts, pi - 1)}
                    {touching}
                  </span>
                  {markAt(index)}
                  {part.slice(touching.length)}
                </Fragment>
              );
            })}
          </p>
        ))}
      </div>
      {!bankMode && blanks.length > 0 && !allRight(blanks) && (
        // A text button in a line of its own. As a <button> it was the block's one embedded
        // object, and WebKit placed that object's link at the first blank of the story, where
        // say-all said "link"; and its word was never said.
        <span className="self-center leading-none">
          <InTextLine>
            <TextButton
              aria-label="Verificar respuestas"
              {...lockedButton(!canCheck(blanks), check)}
              className={`inline-block align-top rounded-xl bg-primary px-6 py-2 text-sm font-semibold text-white not-aria-disabled:hover:opacity-90 ${WHEN_DISABLED}`}
            >
              Verificar
            </TextButton>
          </InTextLine>
        </span>
      )}
      {blanks.length > 0 && allRight(blanks) && (
        // Seen as well as heard: the green words alone do not say the story is done.
        <StatusText
          as="div"
          text={ALL_RIGHT_TEXT}
          boxRef={doneLine}
          data-verdict="right"
          className="flex items-center justify-center gap-2 text-center font-bold text-blk-right-strong"
        >
          <Check size={20} strokeWidth={3} className="shrink-0" aria-hidden="true" />
          <span>{ALL_RIGHT_TEXT}</span>
        </StatusText>
      )}
      {missing.shown && (
        <StatusText text={MISSING_WORDS_TEXT} round={missing.round} data-verdict="wrong" className="text-center text-sm font-bold text-blk-wrong-strong" />
      )}
    </div>
  );
}
