import { useState } from 'react';
import { RotateCcw } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { MathHeading, MathSuccessLine, MathTryAgainLine, useSuccessClip } from '../shared/math-frame/math-frame';
import {
  BROKEN_CALCULATOR_KEYS, CALCULATOR_START, formatNumber, isBrokenKey, isOperatorKey, pressKey,
  readBrokenCalculator, type CalculatorState,
} from './logic';
import { lockedButton } from '../shared/locked';
import { InTextLine } from '../shared/text-line';
import { TextButton } from '../../shared/widgets/text-button';

/** "broken-calculator": reach the target with an expression that avoids the broken keys. */
export function BrokenCalculatorBlock({ block }: { block: ContentBlock }) {
  const record = readBrokenCalculator(block);
  const [state, setState] = useState<CalculatorState>(CALCULATOR_START);
  const solved = state.status === 'correct';
  useSuccessClip(solved, record.successMessageAudioSrc);

  const press = (key: string) => {
    const step = pressKey(state, key, record);
    setState(step.state);
    if (step.clip !== null) playAudio(step.clip);
  };

  return (
    <div className="flex flex-col gap-4">
      <MathHeading text={record.caption} large />
      <p className="text-sm text-gray-600">
        Objetivo: lograr que aparezca <strong>{formatNumber(record.target)}</strong> sin usar:{' '}
        <span className="font-bold text-error-dark">{record.disabledKeys.join(' · ')}</span>
      </p>
      <div className="mx-auto flex w-full max-w-[20rem] flex-col gap-3 rounded-2xl bg-blk-text-strong p-4 shadow-2xl">
        <div className="min-h-[3rem] break-all rounded-lg bg-blk-emerald-100 px-3 py-2 text-right font-mono text-2xl text-blk-text-strong">
          {state.expression === '' ? '0' : state.expression}
        </div>
        <div className="grid grid-cols-4 gap-2">
          {BROKEN_CALCULATOR_KEYS.map((key) => (
            <CalculatorKeyButton
              key={key}
              label={key}
              broken={isBrokenKey(key, record.disabledKeys)}
              locked={solved}
              onPress={() => press(key)}
            />
          ))}
        </div>
        {/* Text buttons in lines of their own: say-all says each key (a <button> it said as "link");
            as grid items in no line, the words after the grid could crash the page. */}
        <InTextLine>
          <TextButton
            onClick={() => setState(CALCULATOR_START)}
            className="inline-flex w-full items-center justify-center gap-2 align-top rounded-lg bg-blk-text-body py-2 text-sm font-semibold text-white hover:bg-blk-text-soft"
          >
            <RotateCcw size={14} aria-hidden="true" />
            Borrar
          </TextButton>
        </InTextLine>
      </div>
      {state.status === 'incorrect' && <MathTryAgainLine />}
      {state.status === 'incorrect' && record.hint !== undefined && (
        <p className="text-sm italic text-blk-amber-700">💡 {record.hint}</p>
      )}
      {solved && <MathSuccessLine message={record.successMessage} />}
    </div>
  );
}

interface CalculatorKeyButtonProps {
  label: string;
  broken: boolean;
  /** Solved: the key keeps the keyboard ("=" was just pressed) but does nothing until "Borrar". */
  locked: boolean;
  onPress: () => void;
}

function keyLook(label: string, broken: boolean): string {
  if (broken) return 'cursor-not-allowed bg-blk-wrong-soft text-blk-wrong-strong line-through';
  if (isOperatorKey(label)) return 'bg-blk-orange-700 text-white not-aria-disabled:hover:bg-blk-orange-800';
  return 'bg-blk-line text-blk-text-strong not-aria-disabled:hover:bg-blk-border';
}

function CalculatorKeyButton({ label, broken, locked, onPress }: CalculatorKeyButtonProps) {
  return (
    <InTextLine>
      <TextButton
        aria-label={broken ? `Tecla ${label} bloqueada` : `Tecla ${label}`}
        // A broken key never takes the keyboard, so it can be disabled outright.
        disabled={broken}
        {...lockedButton(locked, onPress)}
        className={`inline-flex min-h-[44px] w-full items-center justify-center align-top rounded-lg text-lg font-bold ${keyLook(label, broken)}`}
      >
        {label}
      </TextButton>
    </InTextLine>
  );
}
