import { useEffect, useMemo, useRef, useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { usePageAudio } from '../../shared/audio/page-audio';
import { useLatestState } from '../../shared/state/use-latest-state';
import { AudioButton } from '../../shared/widgets/audio-button';
import { ProgressCounter } from '../../shared/widgets/progress-counter';
import { ReadAlongWords } from '../../shared/widgets/read-along-words';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { useWordTiming } from '../../shared/widgets/use-word-timing';
import { answerClip } from '../shared/feedback';
import { useTryAgain } from '../shared/looks';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import {
  allCorrect,
  clearIfStillWrong,
  correctCount,
  freshGaps,
  gapAt,
  nextOpenGap,
  parseMissingLetterTemplate,
  promptReadAlongClip,
  readFillMissingLetters,
  typeIntoGap,
  WRONG_LETTER_MS,
  type FillMissingLetters,
  type GapState,
} from './logic';
import { MissingLetterInput } from './missing-letter-input';
import { missingLetterInSentenceName } from '../shared/field-names';
import { focusSaying } from '../../shared/announce/focus-saying';
import { AFTER_RIGHT_LETTER } from '../shared/moving-on';

/** "fill-missing-letters": a sentence with one field per missing letter, judged as it is typed. */
export function FillMissingLettersBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readFillMissingLetters(block), [block]);
  const segments = useMemo(() => parseMissingLetterTemplate(record.template), [record.template]);
  // The handlers judge against what is on screen, not a stale closure.
  const [gaps, show, shown] = useLatestState<readonly GapState[]>(() => freshGaps(record.answers.length));
  const inputs = useRef<(HTMLInputElement | null)[]>([]);
  const [resets, setResets] = useState(0);
  const timers = useOneShotTimers();
  const tryAgain = useTryAgain();

  useEffect(() => {
    if (resets > 0) inputs.current[0]?.focus();
  }, [resets]);

  const type = (index: number, text: string) => {
    const { gaps: next, judgement } = typeIntoGap(shown.current, record.answers, index, text);
    if (judgement === 'ignored') return;
    show(next);
    if (judgement === 'right') {
      tryAgain.clear();
      playAudio(answerClip(block, true, allCorrect(next)));
      const open = nextOpenGap(next, index);
      if (open !== null) focusSaying(inputs.current[open], AFTER_RIGHT_LETTER);
    } else if (judgement === 'wrong') {
      tryAgain.wrong();
      playAudio(answerClip(block, false, false));
      // Not cancelled by later typing: it wipes whatever wrong letter the gap
      // holds when it fires. Only leaving the page drops it.
      timers.later(WRONG_LETTER_MS, () => show((current) => clearIfStillWrong(current, index)));
    }
  };

  const reset = () => {
    const fresh = freshGaps(record.answers.length);
    show(fresh);
    tryAgain.clear();
    setResets((n) => n + 1);
  };

  const total = record.answers.length;
  const shape = segments.map((segment) => (segment.type === 'text' ? segment.value : '_'));
  const complete = allCorrect(gaps);
  return (
    <div className="flex flex-col gap-4">
      <ProgressCounter current={correctCount(gaps)} total={total} label="letras completadas" onReset={reset} />
      {record.prompt !== '' && <PromptReadAlong record={record} />}
      <div className="relative rounded-2xl border-2 border-success-light bg-white p-4 sm:p-6">
        {record.templateAudioSrc && (
          <div className="absolute right-2 top-2">
            <AudioButton audioSrc={record.templateAudioSrc} label="Escuchar la oración completa" />
          </div>
        )}
        <p className={'text-[1.125rem] leading-loose [word-spacing:0.35em] sm:text-[1.25rem] ' + (record.templateAudioSrc ? 'pr-8' : '')}>
          {segments.map((segment, i) =>
            segment.type === 'text' ? (
              <span key={i}>{segment.value}</span>
            ) : (
              <MissingLetterInput
                key={i}
                state={gapAt(gaps, segment.index)}
                name={missingLetterInSentenceName(shape, i)}
                onChange={(text) => type(segment.index, text)}
                inputRef={(element) => {
                  inputs.current[segment.index] = element;
                }}
              />
            ),
          )}
        </p>
      </div>
      {tryAgain.line}
      {complete && <SuccessBanner title="¡Excelente!" message={record.successMessage} />}
    </div>
  );
}

/** The instruction, its spoken word lit, with its own listen button when it has a clip. */
function PromptReadAlong({ record }: { record: FillMissingLetters }) {
  const page = usePageAudio();
  const [ownClip, setOwnClip] = useState<HTMLAudioElement | null>(null);
  const words = useMemo(
    () => record.prompt.split(/\s+/).filter((w) => w !== '').map((text) => ({ text, red: false })),
    [record.prompt],
  );
  const active = useWordTiming(promptReadAlongClip(ownClip, record.promptAudioSrc, page), record.promptAudioTimestamps);
  return (
    <div className="flex items-start gap-2">
      <p className="font-semibold text-gray-700">
        <ReadAlongWords words={words} active={active} />
      </p>
      {record.promptAudioSrc && <AudioButton audioSrc={record.promptAudioSrc} label="Escuchar instrucción" onAudio={setOwnClip} />}
    </div>
  );
}
