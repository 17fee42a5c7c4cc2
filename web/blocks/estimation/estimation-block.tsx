import { useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { fieldRoom } from '../shared/field-room';
import { feedbackClip } from '../shared/math-frame/logic';
import { CheckButton, MathHeading, MathSuccessLine, MathTryAgainLine, useSuccessClip } from '../shared/math-frame/math-frame';
import { canCheck, EMPTY_ANSWERS, judgeEstimation, readEstimation, type EstimationAnswers } from './logic';
import { NamedField } from '../shared/named-field';
import { LINE_OPENER } from '../shared/text-line';
import { HeardPicture } from '../shared/heard-picture';

// The fields stand a little apart from the words, as the row's gap kept them.
const ROW = 'text-center [&>input]:mx-1 [&>input]:align-middle';

/** "estimation": estimate, count, then place the count between two marks of a scale. */
export function EstimationBlock({ block }: { block: ContentBlock }) {
  const record = readEstimation(block);
  const [answers, setAnswers] = useState<EstimationAnswers>(EMPTY_ANSWERS);
  const [solved, setSolved] = useState(false);
  const [missed, setMissed] = useState(false);
  useSuccessClip(solved, record.successMessageAudioSrc);

  const field = (name: keyof EstimationAnswers, label: string) => (
    <EstimationField
      label={label}
      value={answers[name]}
      disabled={solved}
      onChange={(value) => {
        setAnswers((a) => ({ ...a, [name]: value }));
        setMissed(false);
      }}
    />
  );

  const check = () => {
    const right = judgeEstimation(record, answers);
    if (right) setSolved(true);
    setMissed(!right);
    playAudio(feedbackClip(right));
  };

  return (
    <div className="flex flex-col gap-4">
      <MathHeading text={record.caption} large />
      {record.imageSrc !== undefined && (
        // A column narrower than the picture shows it whole, smaller.
        <div className="mx-auto flex aspect-square w-[300px] max-w-full items-center justify-center">
          <HeardPicture src={record.imageSrc} alt={record.imageAlt ?? ''} holderClassName="h-full w-full" className="h-full w-full object-contain" />
        </div>
      )}
      <div className="mx-auto flex w-full max-w-[32rem] flex-col items-center gap-3 [&>*]:max-w-full">
        {/* Each row is a line of text with its fields in it, as words are: as flex items, in no
            line, the fields made WebKit's text for screen readers run past its end under Orca's
            say-all, and the page crashed. */}
        <div className={ROW}>
          Mi estimación: creo o pienso que tengo {field('estimate', 'Mi estimación')}
        </div>
        <div className={ROW}>
          Conté y tengo: {field('count', 'Conteo real')}
        </div>
        {/* Text (a zero-width space) opens the row: begun by a field, say-all passed over it. */}
        <div className={ROW}>
          {LINE_OPENER}
          {field('lower', 'Valor menor del rango')} está entre {field('upper', 'Valor mayor del rango')}, más cerca de{' '}
          {field('nearer', 'Más cerca de')}
        </div>
        {!solved && <CheckButton disabled={!canCheck(answers)} onClick={check} />}
      </div>
      {missed && <MathTryAgainLine />}
      {solved && <MathSuccessLine message={record.successMessage} />}
    </div>
  );
}

interface EstimationFieldProps {
  label: string;
  value: string;
  disabled: boolean;
  onChange: (value: string) => void;
}

/** One number field; it takes any text, the check decides what it means. */
function EstimationField({ label, value, disabled, onChange }: EstimationFieldProps) {
  return (
    <NamedField
      type="text"
      inputMode="numeric"
      name={label}
      autoComplete="off"
      value={value}
      disabled={disabled}
      onChange={(e) => onChange(e.target.value)}
      style={fieldRoom(value, { least: 3, pad: '1.2em' })}
      className="answer-field w-20 rounded-lg border-2 border-gray-300 bg-white px-2 py-1 text-center font-bold"
    />
  );
}
