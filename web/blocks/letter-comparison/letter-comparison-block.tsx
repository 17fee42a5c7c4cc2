import { useMemo, useState, type KeyboardEvent } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { AudioButton } from '../../shared/widgets/audio-button';
import { ProgressCounter } from '../../shared/widgets/progress-counter';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { answerClip } from '../shared/feedback';
import { PromptLine } from '../shared/prompt-line';
import { useHintClip } from '../shared/use-hint-clip';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import {
  isLetter,
  isTarget,
  letterHintShown,
  letterKey,
  readLetterComparison,
  targetKeys,
  wordRuns,
  type LetterSegment,
} from './logic';

const WRONG_SHOWN_MS = 400;

const WORD = 'inline-block max-w-full';

function TextCard({ children, audioSrc }: { children: React.ReactNode; audioSrc?: string }) {
  return (
    // The listen button goes under the text when the text's longest word leaves it no room beside it.
    <div className="flex flex-wrap items-start gap-2 rounded-xl border-2 border-blk-line bg-white px-4 py-3">
      <p className="max-w-full flex-1 text-xl font-semibold leading-relaxed text-blk-text sm:text-2xl">{children}</p>
      {audioSrc && <AudioButton audioSrc={audioSrc} label="Escuchar frase" />}
    </div>
  );
}

function PlainSegments({ segments }: { segments: LetterSegment[] }) {
  return (
    <>
      {segments.map((segment, s) =>
        segment.red ? (
          <span key={s} className="text-error-dark">
            {segment.text}
          </span>
        ) : (
          <span key={s}>{segment.text}</span>
        ),
      )}
    </>
  );
}

/** "letter-comparison": find the target letters in the red parts of a text, comparing with a reference. */
export function LetterComparisonBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readLetterComparison(block), [block]);
  const targets = useMemo(() => targetKeys(record.interactive, record.targets), [record]);
  const timers = useOneShotTimers();
  const [found, setFound] = useState<Set<string>>(() => new Set());
  const [wrong, setWrong] = useState<string | null>(null);
  const [wrongTaps, setWrongTaps] = useState(0);

  const total = targets.length;
  const complete = found.size === total;
  const showHint = letterHintShown(record.hint, wrongTaps, complete);
  useHintClip(showHint, record.hintAudioSrc);

  const activate = (key: string, char: string) => {
    if (found.has(key)) return;
    if (isTarget(char, record.targets)) {
      const next = new Set(found).add(key);
      setFound(next);
      playAudio(answerClip(block, true, next.size === total));
      return;
    }
    setWrong(key);
    setWrongTaps((n) => n + 1);
    playAudio(answerClip(block, false, false));
    timers.later(WRONG_SHOWN_MS, () => setWrong((now) => (now === key ? null : now)));
  };

  const onKey = (event: KeyboardEvent, key: string, char: string) => {
    if (event.key !== 'Enter' && event.key !== ' ') return;
    event.preventDefault();
    activate(key, char);
  };

  const reset = () => {
    timers.cancelAll();
    setFound(new Set());
    setWrong(null);
    setWrongTaps(0);
  };

  const letter = (s: number, p: number, char: string) => {
    const key = letterKey(s, p);
    if (found.has(key)) {
      return (
        <span key={p} role="button" aria-label={`Letra ${char}`} aria-disabled="true" className="rounded-sm bg-blk-right-soft font-bold text-blk-right-strong">
          {char}
        </span>
      );
    }
    const look = wrong === key ? 'bg-blk-wrong-soft text-blk-wrong-strong animate-[shake_0.3s_ease-in-out]' : 'hover:bg-blk-blue-100';
    return (
      <span
        key={p}
        role="button"
        tabIndex={0}
        aria-label={`Letra ${char}`}
        onClick={() => activate(key, char)}
        onKeyDown={(event) => onKey(event, key, char)}
        className={`inline-block cursor-pointer rounded-sm ${look}`}
      >
        {char}
      </span>
    );
  };

  return (
    <div className="flex flex-col gap-4">
      <ProgressCounter current={found.size} total={total} label="letras encontradas" onReset={reset} />
      <PromptLine block={block} />
      <TextCard audioSrc={record.referenceAudioSrc}>
        <PlainSegments segments={record.reference} />
      </TextCard>
      <TextCard audioSrc={record.interactiveAudioSrc}>
        {wordRuns(record.interactive).map(({ space, pieces }) => (
          // A word's letters are boxes of their own: moved whole to the next line, a word breaks between
          // them, or between its marked and plain parts, only when it is wider than the whole card.
          <span key={`${pieces[0].segment}:${pieces[0].at}`} className={space ? undefined : WORD}>
            {pieces.map(({ segment: s, at, chars, marked }) =>
              marked ? (
                <span key={`${s}:${at}`} className="text-error-dark">
                  {chars.map((char, i) => (isLetter(char) ? letter(s, at + i, char) : <span key={at + i}>{char}</span>))}
                </span>
              ) : (
                <span key={`${s}:${at}`}>{chars.join('')}</span>
              ),
            )}
          </span>
        ))}
      </TextCard>
      {showHint && (
        <div className="flex items-center justify-center gap-2">
          <span className="text-sm italic text-blk-text-muted">{record.hint}</span>
          {record.hintAudioSrc && <AudioButton audioSrc={record.hintAudioSrc} label="Escuchar pista" />}
        </div>
      )}
      {complete && record.successMessage && <SuccessBanner title="¡Muy bien!" message={record.successMessage} />}
    </div>
  );
}
