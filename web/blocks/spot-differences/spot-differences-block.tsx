import { useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { StatusText } from '../../shared/widgets/status-region';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { answerClip } from '../shared/feedback';
import { HeaderWithReset } from '../shared/looks';
import { PromptLine } from '../shared/prompt-line';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import { CorrectionLinesCard, CorrectMessageCard, ErrorLinesCard, WrongMessageCard } from './message-cards';
import { countText, isDone, judgeTap, missesText, segmentKey, spotLines, spotMode, spotTarget, type MessageCardRecord } from './logic';

const SHAKE_MS = 500;
const PROMPT_STYLE = 'text-base leading-snug text-gray-800 sm:text-lg';

const cardOf = (raw: unknown): MessageCardRecord | null => (raw && typeof raw === 'object' ? (raw as MessageCardRecord) : null);

/** A correct message beside a copy with errors; the child taps the pieces that differ. */
export function SpotDifferencesBlock({ block }: { block: ContentBlock }) {
  const mode = spotMode(block);
  const target = spotTarget(block);
  const lines = spotLines(block);
  const [found, setFound] = useState<ReadonlySet<string>>(() => new Set());
  const [shaking, setShaking] = useState<ReadonlySet<string>>(() => new Set());
  const [misses, setMisses] = useState(0);
  const [hintPlayed, setHintPlayed] = useState(false);
  const timers = useOneShotTimers();
  const done = isDone(found, target);
  const hintAudio = typeof block.hintAudioSrc === 'string' && block.hintAudioSrc !== '' ? block.hintAudioSrc : undefined;
  const hint = typeof block.hint === 'string' ? block.hint : '';

  const tap = (line: number, segment: number) => {
    const outcome = judgeTap(mode, lines, found, target, line, segment);
    if (outcome === 'ignored') return;
    const key = segmentKey(line, segment);
    if (outcome === 'right') {
      setFound(new Set(found).add(key));
      playAudio(answerClip(block, true, found.size + 1 >= target));
      return;
    }
    setMisses((m) => m + 1);
    setShaking((s) => new Set(s).add(key));
    playAudio(answerClip(block, false, false));
    // The hint clip follows the first miss at once and cuts the try-again clip off.
    if (hintAudio && !hintPlayed) {
      setHintPlayed(true);
      playAudio(hintAudio);
    }
    timers.later(SHAKE_MS, () =>
      setShaking((s) => {
        const next = new Set(s);
        next.delete(key);
        return next;
      }),
    );
  };

  const reset = () => {
    timers.cancelAll();
    setFound(new Set());
    setShaking(new Set());
    setMisses(0);
    setHintPlayed(false);
  };

  const percent = target > 0 ? Math.min(100, (found.size / target) * 100) : 0;
  const correctCard = cardOf(block.correctCard);
  const wrongCard = cardOf(block.wrongCard);
  const correctAudio = typeof block.correctCardAudioSrc === 'string' && block.correctCardAudioSrc !== '' ? block.correctCardAudioSrc : undefined;
  const successMessage = typeof block.successMessage === 'string' && block.successMessage !== '' ? block.successMessage : '¡Completaste la actividad!';

  return (
    <div className="flex flex-col gap-4">
      <HeaderWithReset onReset={reset}>
        {typeof block.prompt === 'string' && block.prompt !== '' ? (
          <PromptLine block={block} className={PROMPT_STYLE} />
        ) : (
          <p className={PROMPT_STYLE} />
        )}
      </HeaderWithReset>
      <div>
        <div className="flex justify-between text-sm text-gray-500">
          <span>{countText(mode, found.size, target)}</span>
          {misses > 0 && <StatusText as="span" text={missesText(misses)} className="text-blk-amber-700" />}
        </div>
        <div className="mt-1 h-2 overflow-hidden rounded-full bg-blk-line">
          <div data-testid="spot-progress" className="h-full rounded-full bg-blk-emerald-600 transition-[width] duration-300" style={{ width: `${percent}%` }} />
        </div>
      </div>
      <div className="grid grid-cols-1 gap-4 sm:grid-cols-2">
        {mode === 'tap-correct' ? (
          <>
            <CorrectionLinesCard lines={lines} audioSrc={correctAudio} found={found} shaking={shaking} onTap={tap} />
            {wrongCard && <WrongMessageCard card={wrongCard} />}
          </>
        ) : (
          <>
            {correctCard && <CorrectMessageCard card={correctCard} />}
            <ErrorLinesCard lines={lines} found={found} shaking={shaking} onTap={tap} />
          </>
        )}
      </div>
      {!done && misses > 0 && hint !== '' && (
        <div role="alert" className="rounded-xl border border-blk-amber-200 bg-blk-amber-50 p-3 text-center text-sm font-semibold text-blk-amber-800">
          {hint}
        </div>
      )}
      {done && <SuccessBanner title="¡Muy bien!" message={successMessage} />}
    </div>
  );
}
