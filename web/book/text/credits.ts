// The spoken credits that one book shows over one of its pages, word by word.
import type { WordTimestamp } from '../../data/document-types';
import { findWordAt } from './text-layout';

export interface CreditWord extends WordTimestamp {
  word: string;
  isBold?: boolean;
}

export const CREDITS_TRANSCRIPT: readonly CreditWord[] = Object.freeze([
  { word: 'La', start: 0, end: 0.3, isBold: true },
  { word: 'yuca', start: 0.3, end: 0.73, isBold: true },
  { word: 'Adaptación', start: 1.3, end: 2.13 },
  { word: 'de', start: 2.13, end: 2.49 },
  { word: 'un', start: 2.49, end: 3.06 },
  { word: 'cuento', start: 3.06, end: 3.69 },
  { word: 'popular', start: 3.69, end: 4.06 },
  { word: 'antiguo', start: 4.06, end: 4.62 },
  { word: '2024,', start: 5.19, end: 5.69 },
  { word: 'Fundación', start: 5.69, end: 6.45 },
  { word: 'Aulavera', start: 6.45, end: 7.15 },
  { word: 'de', start: 7.15, end: 7.45 },
  { word: 'Lectura', start: 7.45, end: 8.08 },
  { word: 'Texto', start: 8.64, end: 9.14 },
  { word: 'adaptado:', start: 9.14, end: 9.9 },
  { word: 'Marta', start: 9.9, end: 10.4 },
  { word: 'Ibarra', start: 10.4, end: 10.97 },
  { word: 'Ilustración:', start: 11.53, end: 12.49 },
  { word: 'Tomás', start: 12.49, end: 12.99 },
  { word: 'Quiroga', start: 12.99, end: 13.62 },
  { word: 'Diagramación', start: 14.19, end: 15.15 },
  { word: 'y', start: 15.15, end: 15.38 },
  { word: 'montaje:', start: 15.38, end: 16.08 },
  { word: 'Lucía', start: 16.08, end: 16.58 },
  { word: 'Benítez', start: 16.58, end: 17.21 },
  { word: 'Coordinación', start: 17.77, end: 18.74 },
  { word: 'general:', start: 18.74, end: 19.43 },
  { word: 'Elena', start: 19.43, end: 19.93 },
  { word: 'Sosa', start: 19.93, end: 20.36 },
  { word: 'de', start: 20.36, end: 20.67 },
  { word: 'Ordóñez', start: 20.67, end: 21.3 },
  { word: 'Coordinación', start: 21.86, end: 22.82 },
  { word: 'editorial:', start: 22.82, end: 23.65 },
  { word: 'Iván', start: 23.65, end: 24.08 },
  { word: 'Molina', start: 24.08, end: 24.65 },
  { word: 'Villa', start: 25.21, end: 25.71 },
  { word: 'Serena,', start: 25.71, end: 26.34 },
  { word: 'Valle', start: 26.34, end: 26.84 },
  { word: 'Alto.', start: 26.84, end: 27.34 },
]);

/** Word index → line breaks that follow it. */
export const CREDITS_LINE_BREAKS: Readonly<Record<number, number>> = Object.freeze({
  7: 1,
  12: 2,
  16: 1,
  19: 1,
  24: 1,
  30: 1,
  34: 2,
});

/** The credit spoken at t; any narration of the credits page drives it. */
export function findActiveCreditIndex(t: number): number | null {
  return findWordAt(CREDITS_TRANSCRIPT, t);
}
