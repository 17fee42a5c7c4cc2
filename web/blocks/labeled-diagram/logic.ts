// A picture with up to four labels; in the interactive mode labels are joined to texts on the picture.
import type { ContentBlock } from '../../data/document-types';
import { nonEmptyText, numberOr, recordItems, textOrEmpty as text } from '../shared/fields';

export interface DiagramLabel {
  text: string;
  subtitle?: string;
  audioSrc?: string;
  targetId: string;
}

export interface OverlayText {
  id: string;
  text: string;
  top: number;
  left: number;
  rotate: number;
  handwritten: boolean;
  fontSize: string;
  bold: boolean;
}

export interface LabeledDiagram {
  imageSrc: string;
  imageAlt?: string;
  labels: DiagramLabel[];
  labelColor: string;
  interactive: boolean;
  overlayTexts: OverlayText[];
  imageRotate: number;
}

export interface DiagramArrow {
  fromLabelIdx: number;
  toTextId: string;
  correct: boolean;
  colorIdx: number;
}

export const DIAGRAM_ARROW_COLORS = ['var(--color-blk-indigo-500)', 'var(--color-blk-warning)', 'var(--color-blk-cyan-500)', 'var(--color-blk-pink-500)'] as const;
export const WRONG_ARROW_COLOR = 'var(--color-blk-wrong)';
export const MAX_LABELS = 4;

export function readLabeledDiagram(block: ContentBlock): LabeledDiagram {
  const overlayTexts = recordItems(block.overlayTexts).map((o) => ({
    id: text(o.id),
    text: text(o.text),
    top: numberOr(o.top, 0),
    left: numberOr(o.left, 0),
    rotate: numberOr(o.rotate, 0),
    handwritten: o.fontStyle === undefined || o.fontStyle === 'handwritten',
    fontSize: nonEmptyText(o.fontSize) ?? 'text-base',
    bold: o.bold === true,
  }));
  const interactive = block.interactive === true && overlayTexts.length > 0;
  return {
    imageSrc: text(block.imageSrc),
    imageAlt: nonEmptyText(block.imageAlt),
    labels: recordItems(block.labels)
      .slice(0, MAX_LABELS)
      .map((l) => ({ text: text(l.text), subtitle: nonEmptyText(l.subtitle), audioSrc: nonEmptyText(l.audioSrc), targetId: text(l.targetId) })),
    labelColor: nonEmptyText(block.labelColor) ?? 'var(--color-blk-text-muted)',
    interactive,
    overlayTexts: interactive ? overlayTexts : [],
    imageRotate: interactive ? numberOr(block.imageRotate, 0) : 0,
  };
}

/** The arrow a tap adds: right ones take the next colour in the order pairs are made. */
export function joinArrow(label: number, labels: DiagramLabel[], textId: string, matchCount: number): DiagramArrow {
  const correct = labels[label]?.targetId === textId;
  return { fromLabelIdx: label, toTextId: textId, correct, colorIdx: correct ? matchCount : 0 };
}

export function diagramArrowColor(arrow: DiagramArrow): string {
  return arrow.correct ? DIAGRAM_ARROW_COLORS[arrow.colorIdx % DIAGRAM_ARROW_COLORS.length] : WRONG_ARROW_COLOR;
}

export function labelName(label: DiagramLabel): string {
  return label.subtitle ? `${label.text} ${label.subtitle}` : label.text;
}

/** A text as a join's words give it: on one line. */
export function joinedText(record: LabeledDiagram, id: string): string {
  return (record.overlayTexts.find((o) => o.id === id)?.text ?? '').replace(/\s+/g, ' ').trim();
}

export function overlayName(overlay: OverlayText): string {
  return `Parte del mensaje: ${Array.from(overlay.text).slice(0, 30).join('')}`;
}

/** A text's box as laid out on the picture, in pixels from the picture's top-left corner. */
export interface TextBox {
  x: number;
  y: number;
  width: number;
  height: number;
}

// Layout rounds to fractions of a pixel: touching is not overlapping.
const FIT_SLACK = 1;

/** Whether every text stands whole inside the picture and clear of every other text. */
export function textsFitPicture(width: number, height: number, texts: TextBox[]): boolean {
  const inside = (t: TextBox) => t.x >= -FIT_SLACK && t.y >= -FIT_SLACK && t.x + t.width <= width + FIT_SLACK && t.y + t.height <= height + FIT_SLACK;
  const span = (a0: number, a1: number, b0: number, b1: number) => Math.min(a1, b1) - Math.max(a0, b0);
  const apart = (a: TextBox, b: TextBox) =>
    span(a.x, a.x + a.width, b.x, b.x + b.width) <= FIT_SLACK || span(a.y, a.y + a.height, b.y, b.y + b.height) <= FIT_SLACK;
  return texts.every(inside) && texts.every((a, i) => texts.slice(i + 1).every((b) => apart(a, b)));
}
