import { useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../../shared/widgets/audio-paths';
import { CheckButton, useFieldTryAgain } from '../shared/math-frame/math-frame';
import { verdictLook } from '../shared/number-answers/answer-field';
import type { Verdict } from '../shared/number-answers/logic';
import { BlockCaption, SuccessLine } from '../shared/number-answers/success-line';
import { useSuccessClip } from '../shared/number-answers/use-answers';
import { FractionBarDrawing, FractionBottleDrawing, FractionPieDrawing } from './fraction-drawings';
import { canCheck, checkAnswer, readFractionVisual, type FractionVerdict, type FractionVisual } from './logic';
import { lockedField } from '../shared/locked';
import { NamedField } from '../shared/named-field';
import { answerName } from '../shared/field-names';

const LOOK: Record<FractionVerdict, Verdict> = { idle: 'none', correct: 'right', incorrect: 'wrong' };

/** "fraction-visual": a whole cut into equal parts, some shaded, and maybe a question about it. */
export function FractionVisualBlock({ block }: { block: ContentBlock }) {
  const fraction = readFractionVisual(block);
  // Parts that cannot be drawn leave only the caption, so the page stays usable.
  if (!fraction) return <BlockCaption text={typeof block.caption === 'string' ? block.caption : undefined} />;
  return <FractionView fraction={fraction} />;
}

function FractionView({ fraction }: { fraction: FractionVisual }) {
  const [answer, setAnswer] = useState('');
  const [verdict, setVerdict] = useState<FractionVerdict>('idle');
  const correct = verdict === 'correct';
  useSuccessClip(correct, fraction.successMessageAudioSrc);
  // Told at each check and kept, as the red look is, while the child types.
  const tryAgain = useFieldTryAgain();

  const check = () => {
    const result = checkAnswer(answer, fraction.expectedAnswer);
    setVerdict(result.verdict);
    if (result.clip) playAudio(result.clip === 'right' ? FEEDBACK_WELL_DONE : FEEDBACK_TRY_AGAIN);
    tryAgain.changed(0, result.verdict === 'incorrect', true);
  };

  const { parts, shaded } = fraction;
  return (
    <div className="flex flex-col gap-4">
      <BlockCaption text={fraction.caption} />
      <div className="flex justify-center" data-testid="fraction-drawing">
        {fraction.representation === 'rect' && <FractionBarDrawing parts={parts} shaded={shaded} />}
        {fraction.representation === 'circle' && <FractionPieDrawing parts={parts} shaded={shaded} />}
        {fraction.representation === 'bottle' && <FractionBottleDrawing parts={parts} shaded={shaded} />}
      </div>
      {fraction.question && (
        <div className="flex flex-col gap-2">
          <p className="text-sm font-semibold sm:text-base">{fraction.question}</p>
          {/* With large letters in a narrow column the button goes under the field. */}
          <div className="flex flex-wrap gap-2">
            <NamedField
              type="text"
              autoComplete="off"
              name={answerName(fraction.question, 0)}
              aria-invalid={verdict === 'incorrect'}
              aria-describedby={tryAgain.describedBy(0)}
              value={answer}
              {...lockedField(correct)}
              onChange={(event) => setAnswer(event.target.value)}
              className={`min-w-[min(100%,6em)] flex-1 rounded-xl px-3 py-2 focus:ring-2 focus:ring-blk-primary-300 ${verdictLook(LOOK[verdict])}`}
            />
            <CheckButton disabled={!canCheck(answer, verdict)} onClick={check} />
          </div>
          {tryAgain.line(0)}
        </div>
      )}
      {correct && <SuccessLine message={fraction.successMessage} />}
    </div>
  );
}
