import { useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { feedbackClip } from '../shared/math-frame/logic';
import { MathHeading, MathSuccessLine, MathTryAgainLine, useSuccessClip } from '../shared/math-frame/math-frame';
import { onRecordColour } from '../shared/record-colour';
import { colorByResult, readCalcMatch, tapCard } from './logic';
import { lockedButton } from '../shared/locked';
import { InTextLine } from '../shared/text-line';
import { TextButton } from '../../shared/widgets/text-button';
import { useSayOnceDrawn } from '../../shared/widgets/status-region';

/** A coloured calculation's name: the group of its result it joined. */
const groupName = (expression: string, result: string): string => `${expression}, grupo del resultado ${result}`;

/** "calc-match-by-color": pick a result's colour, then tap the calculations that give it. */
export function CalcMatchByColorBlock({ block }: { block: ContentBlock }) {
  const record = readCalcMatch(block);
  const colors = colorByResult(record.groups);
  const [chosen, setChosen] = useState<string | undefined>(undefined);
  const [coloured, setColoured] = useState<ReadonlyMap<number, string>>(new Map());
  const [missed, setMissed] = useState(false);
  const solved = record.calculations.every((_, i) => coloured.has(i));
  useSuccessClip(solved, record.successMessageAudioSrc);

  // A colour alone does not say the group a calculation joined.
  const say = useSayOnceDrawn();
  const tap = (index: number, result: string) => {
    const outcome = tapCard(colors, result, chosen);
    if (outcome === 'nothing' || chosen === undefined) return;
    if (outcome === 'colour') {
      setColoured((c) => new Map(c).set(index, chosen));
      // The last one leaves the words to the success line, which says the block is done.
      const last = record.calculations.every((_, i) => i === index || coloured.has(i));
      if (!last) say(`¡Muy bien! ${groupName(record.calculations[index].expression, result)}.`);
    }
    setMissed(outcome === 'miss');
    playAudio(feedbackClip(outcome === 'colour'));
  };

  return (
    <div className="flex flex-col gap-4">
      <MathHeading text={record.caption} />
      {/* A line of text with its buttons in it: as flex items, in no line, they made WebKit's text
          for screen readers run past its end under Orca's say-all, and the page crashed. */}
      <div className="[&>[role=button]]:ml-3 [&>[role=button]]:align-middle">
        <span className="text-sm text-gray-600">Elige un color:</span>
        {record.groups.map((group, i) => (
          // A text button: say-all says its result (a <button> it said as "link").
          <TextButton
            key={i}
            aria-label={`Color para resultado ${group.result}`}
            aria-pressed={group.color === chosen}
            onClick={() => {
              setChosen(group.color);
              setMissed(false);
            }}
            style={{ backgroundColor: group.color, borderColor: group.color, outlineColor: group.color, ...onRecordColour(group.color) }}
            className={`on-record-colour inline-flex min-h-11 min-w-11 items-center justify-center rounded-full border-2 px-3 text-sm font-semibold text-white transition-transform ${
              group.color === chosen ? 'scale-110 outline outline-4 outline-offset-1' : ''
            }`}
          >
            = {group.result}
          </TextButton>
        ))}
      </div>
      <div className="grid grid-cols-2 gap-3 sm:grid-cols-3">
        {record.calculations.map((calc, i) => {
          const colour = coloured.get(i);
          // Fixed colours, set on the element so the contrast theme leaves them alone.
          const look = colour === undefined
            ? { backgroundColor: 'var(--color-blk-surface)', borderColor: 'var(--color-blk-border)', color: 'var(--color-blk-text-body)' }
            : { backgroundColor: colour, borderColor: colour, ...onRecordColour(colour) };
          return (
            // A text button in a line of its own: say-all says its calculation (a <button> it said as
            // "link"); as a grid item in no line, the words after the grid could crash the page.
            <InTextLine key={i}>
              <TextButton
                aria-label={colour === undefined ? calc.expression : groupName(calc.expression, calc.result)}
                {...lockedButton(colour !== undefined, () => tap(i, calc.result))}
                style={look}
                className={`inline-flex min-h-[60px] w-full items-center justify-center align-top rounded-xl border-2 px-2 text-center text-base font-bold ${colour === undefined ? '' : 'on-record-colour text-white'}`}
              >
                {calc.expression}
              </TextButton>
            </InTextLine>
          );
        })}
      </div>
      {missed && <MathTryAgainLine />}
      {solved && <MathSuccessLine message={record.successMessage} />}
    </div>
  );
}
