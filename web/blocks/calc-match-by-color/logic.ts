import type { ContentBlock } from '../../data/document-types';
import { optionalText, readFrameFields } from '../shared/math-frame/logic';
import { recordEntries, textOrFiniteNumber } from '../shared/fields';

export const DEFAULT_MATCH_SUCCESS = '¡Excelente! Clasificaste todos los cálculos.';

export interface Calculation {
  expression: string;
  /** The result in text form: 12 and "12" are the same result. */
  result: string;
}

export interface ResultGroup {
  result: string;
  color: string;
}

export interface CalcMatchRecord {
  caption?: string;
  calculations: Calculation[];
  groups: ResultGroup[];
  successMessage: string;
  successMessageAudioSrc?: string;
}

export function readCalcMatch(block: ContentBlock): CalcMatchRecord {
  const frame = readFrameFields(block);
  return {
    caption: optionalText(block.caption),
    calculations: recordEntries(block.calculations).map((c) => ({
      expression: typeof c.expression === 'string' ? c.expression : '',
      result: textOrFiniteNumber(c.result) ?? '',
    })),
    groups: recordEntries(block.groups).flatMap((g) => {
      const result = textOrFiniteNumber(g.result);
      return result !== undefined && typeof g.color === 'string' ? [{ result, color: g.color }] : [];
    }),
    successMessage: frame.successMessage ?? DEFAULT_MATCH_SUCCESS,
    successMessageAudioSrc: frame.successMessageAudioSrc,
  };
}

/** The colour of each result; when two groups share a result the later one counts. */
export function colorByResult(groups: readonly ResultGroup[]): Map<string, string> {
  return new Map(groups.map((g) => [g.result, g.color]));
}

/** What a tap on an uncoloured card does: nothing, colour it, or a miss. */
export function tapCard(
  colors: ReadonlyMap<string, string>,
  result: string,
  chosen: string | undefined,
): 'nothing' | 'colour' | 'miss' {
  if (chosen === undefined) return 'nothing';
  return colors.get(result) === chosen ? 'colour' : 'miss';
}
