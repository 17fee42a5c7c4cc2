import { useId, useState } from 'react';
import { Check } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { MathSuccessLine, MathTryAgainLine, useSuccessClip } from '../shared/math-frame/math-frame';
import { clickOption, judgeSelection, readStrategy, rightSet, type StrategyOption } from './logic';
import { lockedButton } from '../shared/locked';

/** "strategy-analysis": a problem and the characters' strategies; the child picks the right one(s). */
export function StrategyAnalysisBlock({ block }: { block: ContentBlock }) {
  const record = readStrategy(block);
  const [selection, setSelection] = useState<number[]>([]);
  const [solved, setSolved] = useState(false);
  const [explanation, setExplanation] = useState('');
  const explanationId = useId();
  useSuccessClip(solved, record.successMessageAudioSrc);

  const pick = (index: number) => {
    if (solved) return;
    const next = clickOption(selection, index, record.multiSelect);
    const verdict = judgeSelection(next, rightSet(record.options));
    setSelection(next);
    setSolved(verdict.solved);
    if (verdict.clip !== null) playAudio(verdict.clip);
  };

  return (
    <div className="flex flex-col gap-4">
      {record.problemStatement !== undefined && (
        <div className="rounded-xl border border-blk-amber-200 bg-blk-amber-50 px-4 py-3">
          <p className="text-base font-semibold text-gray-800">{record.problemStatement}</p>
        </div>
      )}
      <div className="grid grid-cols-1 gap-3 sm:grid-cols-2">
        {record.options.map((option, i) => (
          <OptionCard
            key={i}
            option={option}
            selected={selection.includes(i)}
            solved={solved}
            onClick={() => pick(i)}
          />
        ))}
      </div>
      {record.explanationLabel !== undefined && (
        <div className="flex flex-col gap-1">
          <label htmlFor={explanationId} className="text-sm font-medium">
            {record.explanationLabel}
          </label>
          {/* In a line of its own box: as the column's item the field crashed WebKit's text for screen readers under say-all. */}
          <div>
            <textarea
              id={explanationId}
              rows={2}
              value={explanation}
              onChange={(e) => setExplanation(e.target.value)}
              className="w-full rounded-lg border border-gray-300 bg-white px-3 py-2 align-top text-sm"
            />
          </div>
        </div>
      )}
      {!solved && selection.length > 0 && <MathTryAgainLine />}
      {solved && <MathSuccessLine message={record.successMessage} />}
    </div>
  );
}

interface OptionCardProps {
  option: StrategyOption;
  selected: boolean;
  solved: boolean;
  onClick: () => void;
}

function OptionCard({ option, selected, solved, onClick }: OptionCardProps) {
  const rightAndSolved = solved && option.isCorrect;
  const look = rightAndSolved
    ? 'border-success bg-primary-50'
    : selected
      ? 'border-blk-primary-500 bg-primary-50'
      : 'border-gray-300 bg-white hover:border-blk-primary-400';
  return (
    <button
      type="button"
      aria-label={`Estrategia de ${option.characterName}: ${option.strategyText}`}
      aria-pressed={selected}
      {...lockedButton(solved, onClick)}
      className={`flex flex-col gap-1 rounded-xl border-2 px-4 py-3 text-left ${look}`}
    >
      <span className="flex items-center justify-between gap-2 font-bold">
        <span>{option.characterName}</span>
        {rightAndSolved && <Check data-testid="right-mark" size={18} strokeWidth={3} className="shrink-0 text-success-dark" aria-hidden="true" />}
      </span>{' '}
      <span className="text-sm leading-relaxed">{option.strategyText}</span>
    </button>
  );
}
