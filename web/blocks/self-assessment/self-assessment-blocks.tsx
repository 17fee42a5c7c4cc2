import { useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { useMeasuredLayout } from '../shared/use-measured-layout';
import {
  SELF_ASSESSMENT_LEVELS,
  SELF_ASSESSMENT_NOTE,
  TRAFFIC_LIGHT_LEVELS,
  choose,
  emojiChoices,
  optionalLine,
  readKeyedStatements,
  readStatementLabels,
  type TrafficLightKey,
} from './logic';

/** "self-assessment-bar-chart": three coloured levels per statement. */
export function SelfAssessmentBarChartBlock({ block }: { block: ContentBlock }) {
  const caption = optionalLine(block.caption);
  const statements = readKeyedStatements(block);
  const [levels, setLevels] = useState<Record<string, number>>({});
  return (
    <div className="flex flex-col gap-4">
      {caption !== undefined && <p className="font-semibold text-blk-text-body sm:text-lg">{caption}</p>}
      {statements.map(({ key, statement }, row) => (
        <div key={row} data-testid="statement" className="flex flex-col gap-2 sm:flex-row sm:items-center">
          <div className="flex items-center gap-2 sm:w-[35%] sm:min-w-[200px] sm:max-w-[280px] sm:shrink-0">
            <span className="letter-cell flex h-7 w-7 shrink-0 items-center justify-center rounded-full bg-blk-line font-bold leading-none">{key}</span>
            <span className="text-sm text-blk-text">{statement}</span>
          </div>
          {/* Each level needs room for its longest word: with large letters in a narrow column they wrap. */}
          <div className="flex flex-1 flex-wrap gap-2">
            {SELF_ASSESSMENT_LEVELS.map((level, i) => {
              const selected = levels[key] === i;
              return (
                <button
                  key={i}
                  type="button"
                  aria-label={level.words}
                  aria-pressed={selected}
                  onClick={() => setLevels((old) => choose(old, key, i))}
                  className={`flex min-h-[44px] max-w-full flex-1 flex-col items-center justify-center rounded-xl border-2 px-2 py-1 text-sm ${
                    selected
                      ? `${level.selectedClass} border-blk-text-strong text-white shadow-md`
                      : 'border-blk-border bg-white text-blk-text-body hover:border-blk-text-muted'
                  }`}
                >
                  <span aria-hidden="true">{level.emoji}</span>
                  {/* A word wider than the whole button (the largest letters) breaks inside it rather than past its edges. */}
                  <span className="max-w-full">{level.words}</span>
                </button>
              );
            })}
          </div>
        </div>
      ))}
      <p className="text-sm italic text-gray-500">{SELF_ASSESSMENT_NOTE}</p>
    </div>
  );
}

/**
 * Whether the emoji statements stand above their choices rather than beside
 * them: when a row's three choices and a label of a few words' room do not fit
 * the block (large letters, a zoomed page), the table would scroll the
 * labels out of sight. Stacked, a choice has at least the room it had in a
 * cell, so the need only grows once stacked: the decision does not swing.
 */
function useStackedChoices() {
  // The choices are sought anew at each decision: the other layout draws new ones.
  const choicesIn = (root: HTMLElement) => [...root.querySelectorAll<HTMLElement>('[data-choice-of="0"]')];
  return useMeasuredLayout(false, (root: HTMLDivElement) => ({
    boxes: [root, ...choicesIn(root)],
    decide: () => {
      const choices = choicesIn(root);
      if (root.clientWidth === 0 || choices.length === 0) return undefined;
      const em = parseFloat(getComputedStyle(root).fontSize) || 16;
      // Each choice with its cell's room around it, and some eight letters for the label.
      const need = choices.reduce((sum, c) => sum + c.offsetWidth + em / 2, 0) + 8 * em;
      return need > root.clientWidth;
    },
  }));
}

/** "self-assessment-emoji": a row of emoji per statement. */
export function SelfAssessmentEmojiBlock({ block }: { block: ContentBlock }) {
  const prompt = optionalLine(block.prompt);
  const labels = readStatementLabels(block);
  const set = emojiChoices(block);
  const [picked, setPicked] = useState<Record<number, number>>({});
  const [room, stacked] = useStackedChoices();
  const choiceButtons = (label: string, row: number) =>
    set.map((choice, i) => {
      const selected = picked[row] === i;
      const button = (
        <button
          key={i}
          type="button"
          data-choice-of={row}
          aria-label={`${label}: ${choice}`}
          aria-pressed={selected}
          onClick={() => setPicked((old) => choose(old, row, i))}
          className={`min-h-[44px] min-w-[44px] rounded-[22px] px-3 text-2xl transition-transform ${
            selected ? 'scale-110 bg-blk-indigo-100 outline outline-2 outline-blk-primary-400' : 'hover:bg-blk-surface-raised'
          }`}
        >
          {choice}
        </button>
      );
      return stacked ? button : <td key={i} className="px-1 py-2 text-center">{button}</td>;
    });
  return (
    <div className="flex flex-col gap-3">
      {prompt !== undefined && <p className="font-semibold text-blk-text">{prompt}</p>}
      {/* A chosen face grows a tenth: with large letters it needs room at the table's edges. */}
      <div ref={room} className="overflow-x-auto p-[calc(1.5rem_*_(var(--reading-scale,1)_-_1))]">
        {stacked ? (
          labels.map((label, row) => (
            <div key={row} data-testid="statement" className="flex flex-col gap-2 border-b border-blk-line py-2">
              <span className="text-sm text-blk-text">{label}</span>
              <div className="flex flex-wrap justify-around gap-2">{choiceButtons(label, row)}</div>
            </div>
          ))
        ) : (
          <table className="w-full">
            <tbody>
              {labels.map((label, row) => (
                <tr key={row} data-testid="statement" className="border-b border-blk-line">
                  <td className="py-2 pr-2 text-sm text-blk-text">{label}</td>
                  {choiceButtons(label, row)}
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </div>
    </div>
  );
}

/** "self-assessment-traffic-light": red, yellow and green discs per statement. */
export function SelfAssessmentTrafficLightBlock({ block }: { block: ContentBlock }) {
  const prompt = optionalLine(block.prompt);
  const labels = readStatementLabels(block);
  const [lights, setLights] = useState<Record<number, TrafficLightKey>>({});
  return (
    <div className="flex flex-col gap-3">
      {prompt !== undefined && <p className="font-semibold text-blk-text">{prompt}</p>}
      {labels.map((label, row) => (
        // The discs go under the label when its longest word would not fit beside them.
        <div key={row} data-testid="statement" className="flex flex-wrap items-center gap-3 border-b border-blk-line py-2">
          <span className="max-w-full flex-1 text-sm text-blk-text">{label}</span>
          <div className="flex gap-2">
            {TRAFFIC_LIGHT_LEVELS.map((level) => {
              const selected = lights[row] === level.key;
              return (
                <button
                  key={level.key}
                  type="button"
                  title={level.words}
                  aria-label={`${label}: ${level.words}`}
                  aria-pressed={selected}
                  onClick={() => setLights((old) => choose(old, row, level.key))}
                  className={`h-11 w-11 rounded-full border-2 border-blk-text-body transition ${level.discClass} ${
                    selected ? `scale-110 outline outline-4 ${level.outlineClass}` : 'opacity-70 hover:opacity-100'
                  }`}
                />
              );
            })}
          </div>
        </div>
      ))}
    </div>
  );
}
