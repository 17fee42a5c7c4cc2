// The strategy analysis: which characters' strategies the child picks, and
// whether the picks are exactly the right ones.
import type { ContentBlock } from '../../data/document-types';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE, optionalText, readFrameFields } from '../shared/math-frame/logic';

export const DEFAULT_STRATEGY_SUCCESS = '¡Bien! Identificaste la estrategia correcta.';

export interface StrategyOption {
  characterName: string;
  strategyText: string;
  isCorrect: boolean;
}

export interface StrategyRecord {
  problemStatement?: string;
  options: StrategyOption[];
  multiSelect: boolean;
  explanationLabel?: string;
  successMessage: string;
  successMessageAudioSrc?: string;
}

export function readStrategy(block: ContentBlock): StrategyRecord {
  const frame = readFrameFields(block);
  const options: StrategyOption[] = [];
  for (const o of Array.isArray(block.options) ? block.options : []) {
    if (typeof o !== 'object' || o === null) continue;
    const { characterName, strategyText, isCorrect } = o as Record<string, unknown>;
    if (typeof characterName !== 'string' || typeof strategyText !== 'string') continue;
    options.push({ characterName, strategyText, isCorrect: isCorrect === true });
  }
  return {
    problemStatement: optionalText(block.problemStatement),
    options,
    multiSelect: block.multiSelect === true,
    explanationLabel: optionalText(block.explanationLabel),
    successMessage: frame.successMessage ?? DEFAULT_STRATEGY_SUCCESS,
    successMessageAudioSrc: frame.successMessageAudioSrc,
  };
}

/** Positions of the right options. */
export const rightSet = (options: readonly StrategyOption[]): number[] =>
  options.flatMap((o, i) => (o.isCorrect ? [i] : []));

/** The selection after a click: single choice replaces it, multiple choice toggles the option. */
export function clickOption(selection: readonly number[], index: number, multiSelect: boolean): number[] {
  if (!multiSelect) return [index];
  const next = selection.includes(index) ? selection.filter((i) => i !== index) : [...selection, index];
  return next.sort((a, b) => a - b);
}

/** Whether the selection solves the block, and the clip it plays; an empty selection plays none. */
export function judgeSelection(selection: readonly number[], right: readonly number[]): { solved: boolean; clip: string | null } {
  const exact = selection.length === right.length && right.every((i) => selection.includes(i));
  if (exact && right.length > 0) return { solved: true, clip: FEEDBACK_WELL_DONE };
  return { solved: false, clip: selection.length > 0 ? FEEDBACK_TRY_AGAIN : null };
}
