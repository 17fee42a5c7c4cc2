import { useEffect, useMemo, useRef, useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { isNarrationPlaying, playAudio } from '../../shared/audio/audio-manager';
import { useLatestState } from '../../shared/state/use-latest-state';
import { AudioButton } from '../../shared/widgets/audio-button';
import { ProgressCounter } from '../../shared/widgets/progress-counter';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { useWordTiming } from '../../shared/widgets/use-word-timing';
import { answerClip, FEEDBACK_TRY_AGAIN } from '../shared/feedback';
import { FADE_IN_UP } from '../shared/looks';
import { PromptLine } from '../shared/prompt-line';
import { useHintClip } from '../shared/use-hint-clip';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import {
  hintShown,
  isComplete,
  isWanted,
  LINE_PAUSE_MS,
  normalizeListWord,
  readListWriting,
  testLine,
  trimWordPunctuation,
  WORD_FEEDBACK_DELAY_MS,
  wordClip,
  writeLine,
  writtenCount,
  writtenKeys,
  WRONG_LINE_MS,
  WRONG_WORD_MS,
  type StoryToken,
} from './logic';
import { Notebook } from './notebook';

type Word = Extract<StoryToken, { kind: 'word' }>;

/** "list-writing": words of a story tapped or typed into a notebook list. */
export function ListWritingBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readListWriting(block), [block]);
  // Handlers and timers read what is on screen, not a stale closure.
  const [lines, showLines, linesNow] = useLatestState<readonly (string | null)[]>(() => Array(record.lineCount).fill(null));
  const [typed, showTyped, typedNow] = useLatestState<readonly string[]>(() => Array(record.lineCount).fill(''));
  const [wrongWord, setWrongWord, wrongWordNow] = useLatestState<number | null>(null);
  const [wrongLine, setWrongLine] = useState<number | null>(null);
  const [storyAudio, setStoryAudio] = useState<HTMLAudioElement | null>(null);
  const spoken = useWordTiming(storyAudio, record.storyAudioTimestamps);
  const timers = useOneShotTimers();
  const pauses = useRef(new Map<number, ReturnType<typeof setTimeout>>());
  useEffect(() => {
    const pending = pauses.current;
    return () => pending.forEach(clearTimeout);
  }, []);

  const completes = (next: readonly (string | null)[]) => isComplete(record.validKeys, next);

  const tapWord = (word: Word) => {
    if (wrongWordNow.current !== null) return;
    const key = normalizeListWord(word.text);
    const clip = wordClip(record, key);
    if (clip && !isNarrationPlaying()) playAudio(clip);
    let feedback: string;
    const current = linesNow.current;
    if (isWanted(record.validKeys, current, word.text)) {
      const free = current.indexOf(null);
      const next = free >= 0 ? writeLine(current, free, trimWordPunctuation(word.text)) : current;
      if (next !== current) showLines(next);
      feedback = answerClip(block, true, next !== current && completes(next));
    } else {
      setWrongWord(word.index);
      timers.later(WRONG_WORD_MS, () => setWrongWord(null));
      feedback = FEEDBACK_TRY_AGAIN;
    }
    if (clip) timers.later(WORD_FEEDBACK_DELAY_MS, () => playAudio(feedback));
    else playAudio(feedback);
  };

  const test = (line: number) => {
    const text = typedNow.current[line] ?? '';
    const result = testLine(record.validKeys, linesNow.current, line, text);
    if (result === 'nothing') return;
    if (result === 'right') {
      const next = writeLine(linesNow.current, line, text);
      showLines(next);
      showTyped(writeLine(typedNow.current, line, '') as string[]);
      playAudio(answerClip(block, true, completes(next)));
      return;
    }
    setWrongLine(line);
    playAudio(FEEDBACK_TRY_AGAIN);
    timers.later(WRONG_LINE_MS, () => {
      setWrongLine((marked) => (marked === line ? null : marked));
      // A child who already started the next try keeps what they typed.
      if (typedNow.current[line] === text) showTyped(writeLine(typedNow.current, line, '') as string[]);
    });
  };

  const cancelPause = (line: number) => {
    const pending = pauses.current.get(line);
    if (pending !== undefined) clearTimeout(pending);
    pauses.current.delete(line);
  };

  const type = (line: number, text: string) => {
    showTyped(writeLine(typedNow.current, line, text) as string[]);
    cancelPause(line);
    pauses.current.set(
      line,
      setTimeout(() => {
        pauses.current.delete(line);
        test(line);
      }, LINE_PAUSE_MS),
    );
  };

  const enter = (line: number) => {
    cancelPause(line);
    test(line);
  };

  const reset = () => {
    showLines(Array(record.lineCount).fill(null));
    showTyped(Array(record.lineCount).fill(''));
    setWrongWord(null);
  };

  const done = isComplete(record.validKeys, lines);
  const hint = hintShown(record, lines);
  useHintClip(hint, record.hintAudioSrc);
  const written = writtenKeys(lines);

  return (
    <div className="@container flex flex-col gap-5">
      <ProgressCounter current={writtenCount(lines)} total={record.validKeys.length} label="palabras escritas" onReset={reset} />
      {typeof block.prompt === 'string' && block.prompt !== '' ? <PromptLine block={block} /> : <p className="font-semibold text-gray-700" />}
      <div className="flex flex-col gap-4 sm:flex-row sm:items-end">
        {record.characterImage && (
          <div className="flex aspect-[3/4] w-36 shrink-0 items-end self-center sm:w-44 sm:self-end">
            <img src={record.characterImage} alt={record.characterAlt} className="h-full w-full object-contain object-bottom" />
          </div>
        )}
        {/* With large letters in a narrow column the listen button stands above the story, which then
            takes the room kept beside it for the button. */}
        <div data-story className="relative min-w-0 flex-1 self-stretch rounded-3xl border border-blk-orange-200 bg-blk-orange-50 p-4 pr-12 @max-[12em]:pr-4">
          {record.storyAudioSrc && (
            <div className="absolute right-3 top-3 @max-[12em]:static @max-[12em]:mb-2 @max-[12em]:flex @max-[12em]:justify-end">
              <AudioButton audioSrc={record.storyAudioSrc} label="Escuchar el cuento" onAudio={setStoryAudio} />
            </div>
          )}
          <div className="flex flex-wrap gap-x-1.5 gap-y-1 text-lg leading-relaxed">
            {record.story.map((token, i) => {
              if (token.kind === 'break') return <span key={i} data-break className="h-0 w-full basis-full" />;
              const isWritten = written.has(normalizeListWord(token.text));
              const isWrong = wrongWord === token.index;
              const look = isWrong
                ? 'bg-blk-wrong-soft text-blk-wrong-strong animate-[shake_0.4s_ease-in-out]'
                : isWritten
                  ? 'cursor-default text-success-dark line-through'
                  : spoken === token.index
                    ? 'bg-blk-spoken text-blk-on-spoken'
                    : 'text-gray-700 hover:bg-gray-100';
              return (
                <button
                  key={i}
                  type="button"
                  aria-label={token.text}
                  data-state={isWrong ? 'wrong' : isWritten ? 'written' : 'idle'}
                  onClick={() => tapWord(token)}
                  className={`max-w-full rounded px-0.5 transition-transform active:scale-95 ${token.bold ? 'font-bold' : ''} ${look}`}
                >
                  {token.text}
                </button>
              );
            })}
          </div>
        </div>
        <Notebook title={record.listTitle} lines={lines} typed={typed} wrongLine={wrongLine} onType={type} onEnter={enter} onLeave={test} />
      </div>
      {hint && <p className={`text-center text-sm italic text-gray-500 ${FADE_IN_UP}`}>{record.hint}</p>}
      {done && <SuccessBanner title="¡Muy bien!" message={record.successMessage} />}
    </div>
  );
}
