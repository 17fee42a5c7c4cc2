import type { ContentBlock } from '../../data/document-types';
import { optionalText, readFrameFields } from '../shared/math-frame/logic';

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

const resultText = (value: unknown): string | undefined =>
  typeof value === 'string' || (typeof value === 'number' && Number.isFinite(value)) ? String(value) : undefined;

const entries = (value: unknown): Record<string, unknown>[] =>
  Array.isArray(value) ? value.filter((e): e is Record<string, unknown> => typeof e === 'object' && e !== null) : [];

export function readCalcMatch(block: ContentBlock): CalcMatchRecord {
  const frame = readFrameFields(block);
  return {
    caption: optionalText(block.caption),
    calculations: entries(block.calculations).map((c) => ({
      expression: typeof c.expression === 'string' ? c.expression : '',
      result: resultText(c.result) ?? '',
    })),
    groups: entries(block.groups).flatMap((g) => {
      const result = resultText(g.result);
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
