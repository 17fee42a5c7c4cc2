import { useState } from 'react';
import { Calculator } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { toldWrong, wholeAnswer } from '../shared/math-frame/logic';
import { MathHeading, MathSuccessLine, useFieldTryAgain, useSuccessClip } from '../shared/math-frame/math-frame';
import { AnswerField } from '../shared/number-answers/answer-field';
import { decimalText, EMPTY_FIELD } from '../shared/number-answers/logic';
import { SideScroll, sideScrollName } from '../shared/side-scroll';
import {
  chainSolved, changeChainField, expectedResults, fieldKey, readCalculatorChain, type ChainField,
} from './logic';

/** "calculator-chain": type each result of a chain of steps up or down. */
export function CalculatorChainBlock({ block }: { block: ContentBlock }) {
  const record = readCalculatorChain(block);
  const [fields, setFields] = useState<Record<string, ChainField>>({});
  const solved = chainSolved(record.rows, fields);
  useSuccessClip(solved, record.successMessageAudioSrc);
  // The rows' fields are too narrow for a line each.
  const tryAgain = useFieldTryAgain({ oneLine: true });

  const change = (key: string, text: string, expected: number | null) => {
    const step = changeChainField(text, expected);
    setFields((old) => ({ ...old, [key]: step.field }));
    playAudio(step.clip);
    // A step with no result is never right: any answer to it is whole.
    tryAgain.changed(key, toldWrong(step.field.verdict, text), wholeAnswer(text, expected === null ? '' : decimalText(expected)));
  };

  return (
    <div className="flex flex-col gap-4">
      {(record.caption !== undefined || record.showCalculatorIcon) && (
        <div className="flex items-center gap-3">
          <div className="min-w-0 flex-1">
            <MathHeading text={record.caption} large />
          </div>
          {record.showCalculatorIcon && (
            <Calculator size={36} className="shrink-0 text-blk-orange-700" aria-hidden="true" data-testid="calculator-icon" />
          )}
        </div>
      )}
      <SideScroll name={sideScrollName('Cadena de operaciones', record.caption)} holds="flex flex-col gap-2">
        {record.rows.map((row, r) => {
          const expected = expectedResults(row);
          // A row too long for the block goes on in an indented line, each
          // step beside its field, so no part of it hides to the right.
          return (
            <div key={r} className="flex flex-wrap items-center gap-2 pl-8">
              <span className="-ml-8 min-w-16 shrink-0 rounded-lg border border-blk-border bg-blk-surface-raised px-3 py-2 text-center text-base font-bold">
                {row.start === null ? '' : decimalText(row.start)}
              </span>
              {row.ops.map((op, s) => {
                const key = fieldKey(r, s);
                const field = fields[key] ?? EMPTY_FIELD;
                return (
                  <span key={s} className="flex shrink-0 items-center gap-2">
                    <span className="whitespace-nowrap text-sm font-semibold text-blk-text-soft">{`${op} →`}</span>
                    <AnswerField
                      label={`Fila ${r + 1} paso ${s + 1}`}
                      field={field}
                      onChange={(text) => change(key, text, expected[s])}
                      words={tryAgain.fieldProps(key, toldWrong(field.verdict, field.text))}
                      className="h-10 w-20 shrink-0 rounded-lg"
                    />
                  </span>
                );
              })}
            </div>
          );
        })}
      </SideScroll>
      {tryAgain.line()}
      {solved && <MathSuccessLine message={record.successMessage} />}
    </div>
  );
}
