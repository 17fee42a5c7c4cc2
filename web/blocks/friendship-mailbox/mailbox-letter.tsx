// One friendship letter: the character's bubble and picture beside the letter with its gaps.
import { useState } from 'react';
import { AudioButton } from '../../shared/widgets/audio-button';
import { useWordTiming } from '../../shared/widgets/use-word-timing';
import { lockedField } from '../shared/locked';
import { blankMaxLength, hasFields, WHOLE_LINE, type MailboxLetter, type MailboxLine } from './logic';
import { NamedField } from '../shared/named-field';
import { missingWordName, withGaps } from '../shared/field-names';

export type RegisterField = (letter: number, line: number, blank: number, field: HTMLInputElement | null) => void;

const FIELD_BASE = 'border-0 border-b-2 bg-transparent';

function fieldLook(locked: boolean, wrong: boolean): string {
  if (locked) return 'text-blk-right-strong border-blk-right';
  if (wrong) return 'text-blk-wrong-strong border-blk-wrong animate-[shake_0.4s_ease-in-out]';
  return 'text-blk-text border-blk-border-strong focus:border-blk-right';
}

interface LineProps {
  line: MailboxLine;
  letterIndex: number;
  lineIndex: number;
  values: string[];
  onChange: (blank: number, text: string) => void;
  locked: boolean;
  wrong: ReadonlySet<number> | undefined;
  register: RegisterField;
}

export function MailboxLetterLine({ line, letterIndex, lineIndex, values, onChange, locked, wrong, register }: LineProps) {
  const ref = (blank: number) => (el: HTMLInputElement | null) => register(letterIndex, lineIndex, blank, el);
  if (line.template === WHOLE_LINE) {
    const isWrong = wrong?.has(0) ?? false;
    return (
      <p className="font-medium leading-relaxed text-blk-text">
        <NamedField
          ref={ref(0)}
          type="text"
          name="Completa la línea"
          value={values[0] ?? ''}
          {...lockedField(locked || isWrong)}
          onChange={(e) => onChange(0, e.target.value)}
          className={`w-full font-medium ${FIELD_BASE} ${fieldLook(locked, isWrong)}`}
        />
      </p>
    );
  }
  if (!hasFields(line)) return <p className="font-medium leading-relaxed text-blk-text">{line.template}</p>;
  const pieces = line.template.split('_');
  return (
    <p className="font-medium leading-relaxed text-blk-text">
      {pieces.map((piece, k) => {
        if (k === pieces.length - 1) return <span key={k}>{piece}</span>;
        const isWrong = wrong?.has(k) ?? false;
        const max = blankMaxLength(line, k);
        const patterned = max === 20 && typeof line.acceptPatterns?.[k] === 'string' && line.acceptPatterns[k] !== '';
        const width = patterned ? '8em' : `${Math.max(1.5, 0.9 * (line.answers[k] ?? '').length)}em`;
        return (
          <span key={k}>
            {piece}
            <NamedField
              ref={ref(k)}
              type="text"
              name={missingWordName(withGaps(pieces), k)}
              value={values[k] ?? ''}
              maxLength={max}
              {...lockedField(locked || isWrong)}
              onChange={(e) => onChange(k, e.target.value)}
              style={{ width }}
              className={`mx-0.5 inline text-center font-bold ${FIELD_BASE} ${fieldLook(locked, isWrong)}`}
            />
          </span>
        );
      })}
    </p>
  );
}

interface CardProps {
  letter: MailboxLetter;
  index: number;
  values: string[][];
  onChange: (line: number, blank: number, text: string) => void;
  locked: boolean;
  wrongMarks: Map<number, Set<number>> | undefined;
  register: RegisterField;
}

export function MailboxLetterCard({ letter, index, values, onChange, locked, wrongMarks, register }: CardProps) {
  const [audio, setAudio] = useState<HTMLAudioElement | null>(null);
  const spoken = useWordTiming(audio, Array.isArray(letter.speechAudioTimestamps) ? letter.speechAudioTimestamps : []);
  const words = (typeof letter.speechBubble === 'string' ? letter.speechBubble : '').split(/\s+/).filter((w) => w !== '');
  const name = typeof letter.characterName === 'string' ? letter.characterName : '';
  return (
    <div
      data-letter={index}
      className={`grid grid-cols-1 overflow-hidden rounded-2xl border-2 bg-blk-pink-100/80 sm:grid-cols-2 ${locked ? 'border-blk-right' : 'border-blk-pink-200'}`}
    >
      <div className="flex flex-col items-center justify-center gap-4 p-4">
        <div className="relative max-w-[min(100%,calc(200px_*_var(--reading-scale,1)))] rounded-2xl border border-blk-line bg-white px-4 py-3 shadow-sm">
          <p className="text-center font-medium text-blk-text">
            {words.map((w, k) => (
              <span key={k}>
                {k > 0 && ' '}
                <span data-word={k} className={`rounded-sm transition-colors duration-100 ${k === spoken ? 'bg-blk-spoken text-blk-on-spoken' : ''}`}>
                  {w}
                </span>
              </span>
            ))}
          </p>
          {typeof letter.speechAudioSrc === 'string' && letter.speechAudioSrc !== '' && (
            <div className="absolute -right-2 -top-2">
              <AudioButton audioSrc={letter.speechAudioSrc} label={`Escuchar a ${name}`} onAudio={setAudio} />
            </div>
          )}
          <span className="absolute -bottom-2 left-1/2 h-4 w-4 -translate-x-1/2 rotate-45 border-b border-r border-blk-line bg-white" aria-hidden="true" />
        </div>
        {letter.characterImage && (
          <img src={letter.characterImage} alt={name} className="h-40 w-32 object-contain sm:h-48 sm:w-40" />
        )}
      </div>
      <div
        className={`flex flex-col gap-2 border-t p-4 sm:border-l sm:border-t-0 ${
          locked ? 'border-blk-right/20 bg-blk-right-soft/50' : 'border-blk-pink-200 bg-blk-pink-50/60'
        }`}
      >
        <p className="text-right font-bold italic">{letter.date}</p>
        <p className="font-semibold">{letter.recipient}</p>
        {letter.lines.map((line, i) => (
          <MailboxLetterLine
            key={i}
            line={line}
            letterIndex={index}
            lineIndex={i}
            values={values[i] ?? []}
            onChange={(blank, text) => onChange(i, blank, text)}
            locked={locked}
            wrong={wrongMarks?.get(i)}
            register={register}
          />
        ))}
        <p className="mt-2 border-t border-blk-pink-200 pt-2 font-semibold">{letter.closing}</p>
      </div>
    </div>
  );
}
