import { useEffect, useId, useMemo, useRef, useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { AudioButton } from '../../shared/widgets/audio-button';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { fieldRoom } from '../shared/field-room';
import { PromptLine } from '../shared/prompt-line';
import { AwaitingReviewNote } from '../shared/review-note';
import { WrappingField } from '../shared/wrapping-field';
import { isComplete, judgeLine, readFreeWriting, type Verdict } from './logic';
import { lockedField } from '../shared/locked';
import { FieldMark, useSayFieldMark, wrongFieldWords } from '../shared/looks';

function ruleLook(verdict: Verdict): string {
  if (verdict === 'right') return 'border-blk-right';
  if (verdict === 'wrong') return 'border-blk-wrong';
  return 'border-gray-400 focus:border-blk-right';
}

export function FreeWritingBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readFreeWriting(block), [block]);
  const [texts, setTexts] = useState<string[]>(() => Array.from({ length: record.lines }, () => ''));
  const [verdicts, setVerdicts] = useState<Verdict[]>(() => Array.from({ length: record.lines }, () => null));
  const successPlayed = useRef(false);
  const sayAnswer = useSayFieldMark((line: number) => verdicts[line]);
  const id = useId();

  const complete = isComplete(record, texts, verdicts);
  useEffect(() => {
    if (!complete) {
      successPlayed.current = false;
      return;
    }
    if (record.hideCompletion || successPlayed.current) return;
    successPlayed.current = true;
    if (record.successMessageAudioSrc) playAudio(record.successMessageAudioSrc);
  }, [complete, record]);

  const change = (line: number, text: string) => {
    setTexts((all) => all.map((t, i) => (i === line ? text : t)));
    if (record.graded && verdicts[line] !== null) setVerdicts((all) => all.map((v, i) => (i === line ? null : v)));
  };

  const leave = (line: number) => {
    // A right line is locked and keeps its verdict: leaving it again says nothing.
    if (!record.graded || record.paragraph || verdicts[line] === 'right') return;
    const verdict = judgeLine(record, texts, verdicts, line);
    if (verdict === null) return;
    playAudio(verdict === 'right' ? FEEDBACK_WELL_DONE : FEEDBACK_TRY_AGAIN);
    const next = verdicts.map((v, i) => (i === line ? verdict : v));
    // The line that completes the block is praised by the banner's own words.
    if (record.hideCompletion || !isComplete(record, texts, next)) sayAnswer(line, verdict === 'right');
    setVerdicts(next);
  };

  const startAgain = () => {
    setTexts(texts.map(() => ''));
    setVerdicts(verdicts.map(() => null));
  };

  const width = record.fullWidth ? 'w-full' : 'mx-auto w-full max-w-[36rem]';
  return (
    <div className={`flex flex-col gap-4 ${width}`}>
      <PromptLine block={block} />
      {record.supportHint && (
        <div className="flex items-center gap-3 rounded-xl border border-blue-300 bg-blue-50/70 px-4 py-3 text-blue-900">
          <p className="flex-1">{record.supportHint}</p>
          {record.supportHintAudioSrc && <AudioButton audioSrc={record.supportHintAudioSrc} label="Escuchar recordatorio" />}
        </div>
      )}
      {record.paragraph ? (
        // The mark stands beside the field while the line leaves the field room for long words; in a narrow
        // column (large letters) it goes under the field's end rather than narrow it further.
        <div className="flex flex-wrap items-start justify-end gap-2">
          <WrappingField
            paragraph
            name="Escribe tu párrafo"
            rows={record.rows}
            placeholder={record.placeholder}
            value={texts[0]}
            onValueChange={(text) => change(0, text)}
            boxClassName="min-w-[min(100%,14em)] flex-1"
            className="resize-y rounded-xl border-2 border-gray-300 bg-white p-3 focus:border-blk-right"
          />
          {texts[0].trim() !== '' && <FieldMark kind="right" />}
        </div>
      ) : (
        <div className={record.fullWidth ? 'flex flex-col gap-3' : 'flex flex-wrap justify-center gap-3'}>
          {texts.map((text, i) => {
            const label = record.labels[i];
            const verdict = verdicts[i];
            const wordsId = `${id}-${i}`;
            const mark = record.graded ? (verdict === 'right' ? 'right' : verdict === 'wrong' ? 'wrong' : null) : text.trim() !== '' ? 'right' : null;
            return (
              // A line grows past its width when a label takes it, up to the page's: the answer
              // stays in view, under its label where the two do not fit on one line.
              <div key={i} className={`flex max-w-full flex-wrap items-center gap-2 ${record.fullWidth ? 'w-full' : 'min-w-[13rem] sm:min-w-[15rem]'}`}>
                {label && <span>{label}</span>}
                <WrappingField
                  name={label ? `${label} resultado` : `Línea ${i + 1}`}
                  placeholder={record.placeholder}
                  value={text}
                  {...lockedField(verdict === 'right')}
                  {...wrongFieldWords(verdict === 'wrong', wordsId)}
                  onValueChange={(typed) => change(i, typed)}
                  onBlur={() => leave(i)}
                  boxStyle={fieldRoom(text, { least: 4, pad: '0.5em', min: '6rem' })}
                  boxClassName="answer-field min-w-[6rem] flex-1"
                  className={`border-0 border-b-2 bg-transparent px-1 py-1 ${ruleLook(verdict)}`}
                />
                {mark && <FieldMark kind={mark} wordsId={wordsId} />}
              </div>
            );
          })}
        </div>
      )}
      {complete && !record.hideCompletion &&
        (record.graded ? (
          <SuccessBanner title="¡Muy bien!" message={record.successMessage} />
        ) : (
          <AwaitingReviewNote onAgain={startAgain} />
        ))}
    </div>
  );
}
