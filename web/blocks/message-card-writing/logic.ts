// Rules of the message-card writing block: which fields a card has and when it may be handed in.
import type { ContentBlock } from '../../data/document-types';
import { maybeText, recordEntries } from '../shared/fields';

export const WHOLE_LINE = '___';

export interface DateField {
  label?: string;
  placeholder?: string;
}

export type BodyLine = { kind: 'whole' } | { kind: 'gaps'; pieces: string[] } | { kind: 'printed'; text: string };

export function readBodyLine(text: string): BodyLine {
  if (text === WHOLE_LINE) return { kind: 'whole' };
  if (text.includes('_')) return { kind: 'gaps', pieces: text.split('_') };
  return { kind: 'printed', text };
}

/** How many fields a body line holds. */
export function fieldCount(line: BodyLine): number {
  if (line.kind === 'whole') return 1;
  if (line.kind === 'gaps') return line.pieces.length - 1;
  return 0;
}

export function readCard(block: ContentBlock) {
  const staticDate = typeof block.staticDate === 'string' ? block.staticDate : undefined;
  const dateFields: DateField[] = recordEntries(block.dateFields).map((d) => ({
    label: maybeText(d.label),
    placeholder: maybeText(d.placeholder),
  }));
  const bodyLines = Array.isArray(block.bodyLines) ? block.bodyLines.map((l) => readBodyLine(typeof l === 'string' ? l : '')) : [];
  const signaturePlaceholder = typeof block.signaturePlaceholder === 'string' ? block.signaturePlaceholder : undefined;
  return { staticDate, dateFields, bodyLines, signaturePlaceholder };
}

export interface CardValues {
  date: string[];
  recipient: string;
  body: string[][];
  signature: string;
}

export function emptyCardValues(card: ReturnType<typeof readCard>): CardValues {
  return {
    date: card.dateFields.map(() => ''),
    recipient: '',
    body: card.bodyLines.map((l) => Array.from({ length: fieldCount(l) }, () => '')),
    signature: '',
  };
}

const filled = (text: string | undefined) => (text ?? '').trim() !== '';

/** Every required field holds more than white space. */
export function isReadyToHandIn(card: ReturnType<typeof readCard>, values: CardValues): boolean {
  const dateOk = card.staticDate !== undefined || card.dateFields.every((_d, k) => filled(values.date[k]));
  const bodyOk = card.bodyLines.every((l, i) => Array.from({ length: fieldCount(l) }, (_x, k) => filled(values.body[i]?.[k])).every(Boolean));
  const signatureOk = card.signaturePlaceholder === undefined || filled(values.signature);
  return dateOk && filled(values.recipient) && bodyOk && signatureOk;
}
