// The names of a page's fields as the desktop's screen reader says them: it
// takes the text of the element that labels a field (aria-labelledby or a
// label element) and passes over its aria-label for words near the field. So
// every field is labelled by one drawn element holding its whole name, and no
// two fields of a page share a name.
import { readFileSync, readdirSync } from 'node:fs';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { cleanup, queryAllByRole, render } from '@testing-library/react';
import { beforeAll, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../data/document-types';

vi.mock('../data/accessibility-store', () => import('../shared/widgets/test-accessibility-store'));
import { BlockRenderer } from './block-renderer';
import { loadAllBlockTypes } from './test-block-types';

beforeAll(loadAllBlockTypes, 120_000);

const BOOKLETS = `${dirname(fileURLToPath(import.meta.url))}/../../tools/sample-service/library/api/fasciculos`;
const FIELD_ROLES = ['textbox', 'spinbutton', 'combobox', 'searchbox'];

interface Field {
  /** The accessible name, as the page's tree holds it. */
  name: string;
  /** What the screen reader says for it: the text of its one label, or null when it would guess from nearby words. */
  heard: string | null;
}

const squash = (text: string | null | undefined) => (text ?? '').replace(/\s+/g, ' ').trim();

/** A label the screen reader reads: in the page, neither hidden nor out of the tree. */
const drawn = (el: Element | null): el is HTMLElement =>
  el instanceof HTMLElement && el.isConnected && !el.closest('[aria-hidden="true"], [hidden]');

function heardName(field: HTMLElement): string | null {
  const ids = (field.getAttribute('aria-labelledby') ?? '').split(/\s+/).filter(Boolean);
  // Of several labels, it joins the texts in no fixed order: one holds the name.
  if (ids.length === 1) {
    const label = document.getElementById(ids[0]);
    return drawn(label) ? squash(label.textContent) : null;
  }
  if (ids.length > 1) return null;
  const labels = [...((field as HTMLInputElement).labels ?? [])];
  return labels.length === 1 && drawn(labels[0]) ? squash(labels[0].textContent) : null;
}

function fieldsOf(container: HTMLElement): Field[] {
  const fields: Field[] = [];
  for (const role of FIELD_ROLES) {
    queryAllByRole(container, role, {
      name: (name: string, el: Element) => {
        fields.push({ name: squash(name), heard: heardName(el as HTMLElement) });
        return true;
      },
    });
  }
  return fields;
}

function samplePages(): [string, ContentBlock[]][] {
  return readdirSync(BOOKLETS).flatMap((file) => {
    const doc = JSON.parse(readFileSync(`${BOOKLETS}/${file}`, 'utf8').replaceAll('@MEDIA_BASE_URL@', 'https://media.test'));
    return (doc.sequences as { activities: { slug: string; content?: { pages?: { title?: string; content: ContentBlock[] }[] } }[] }[])
      .flatMap((s) => s.activities)
      .flatMap((a) => (a.content?.pages ?? []).map((p, i): [string, ContentBlock[]] => [`${doc.slug} ${a.slug} page ${i + 1}`, p.content]));
  });
}

describe('every sample booklet page', () => {
  it.each(samplePages())('%s: each field is heard by its own name', (_where, blocks) => {
    const { container } = render(<BlockRenderer blocks={blocks} />);
    const fields = fieldsOf(container);
    cleanup();
    expect(fields.filter((f) => f.heard !== f.name)).toEqual([]);
    const names = fields.map((f) => f.name);
    expect(names.filter((n, i) => names.indexOf(n) !== i), 'names given twice').toEqual([]);
  });
});

// One record of each type whose fields stand among like fields: each name says where its field is.
const NAMES: [string, ContentBlock, string[]][] = [
  [
    'chat punctuation: by its message',
    { type: 'chat-punctuation', contactName: 'Abuela', messages: [
      { sender: 'Abuela', side: 'left', template: '_Hola, Lucía_', answers: ['¡', '!'] },
      { sender: 'Lucía', side: 'right', template: 'Muy bien. _Vienes_', answers: ['¿', '?'] },
    ] },
    ['Signo faltante 1 en: … Hola, Lucía …', 'Signo faltante 2 en: … Hola, Lucía …', 'Signo faltante 1 en: Muy bien. … Vienes …', 'Signo faltante 2 en: Muy bien. … Vienes …'],
  ],
  [
    'friendship mailbox: by its line',
    { type: 'friendship-mailbox', cards: [{ characterName: 'Pedro', speechBubble: 'Hola', date: 'Martes', recipient: 'Querida Ana:',
      lines: [{ template: 'Te _ mucho.', answers: ['quiero'] }, { template: '¿Quieres _ conmigo?', answers: ['jugar'] }], closing: 'Pedro' }] },
    ['Palabra faltante en: Te … mucho.', 'Palabra faltante en: ¿Quieres … conmigo?'],
  ],
  [
    'message card: by its line',
    { type: 'message-card-writing', dateFields: [{ placeholder: 'día' }], recipientPlaceholder: 'Para', bodyLines: ['Te invito a mi _ el _.', '___'], signaturePlaceholder: 'Tu nombre' },
    ['día', 'Destinatario', 'Palabra faltante 1 en: Te invito a mi … el ….', 'Palabra faltante 2 en: Te invito a mi … el ….', 'Línea 2 del mensaje', 'Firma'],
  ],
  [
    'crossword: by its word and clue',
    { type: 'crossword', clues: [{ word: 'pez', intersectIndex: 0, clueText: 'Nada en el agua.' }, { word: 'sol', intersectIndex: 2 }] },
    ['Letra 2 de la palabra 1: Nada en el agua.', 'Letra 3 de la palabra 1: Nada en el agua.', 'Letra 1 de la palabra 2', 'Letra 2 de la palabra 2'],
  ],
  [
    'story blanks: by its sentence',
    { type: 'story-fill-blanks', lines: [{ template: 'El {blank} tenía hambre.', answers: ['zorro'] }, { template: 'Las uvas estaban {blank}.', answers: ['altas'] }] },
    ['Palabra faltante en: El … tenía hambre.', 'Palabra faltante en: Las uvas estaban ….'],
  ],
  [
    'fraction: by its question',
    { type: 'fraction-visual', representation: 'rect', parts: 4, shaded: 1, question: '¿Qué parte está pintada?', expectedAnswer: '1/4' },
    ['Respuesta a: ¿Qué parte está pintada?'],
  ],
  [
    'free writing: by its visible label',
    { type: 'free-writing', lineCount: 2, placeholder: 'Un animal que nada:\nUn animal que vuela:' },
    ['Un animal que nada: resultado', 'Un animal que vuela: resultado'],
  ],
  [
    'fill table: by its row and column',
    { type: 'fill-table', headers: ['Uno', 'Muchos'], rows: [{ left: 'barco', right: null }, { left: null, right: 'peces' }] },
    ['Fila 1, columna Muchos', 'Fila 2, columna Uno'],
  ],
  [
    'word problem: by its problem',
    { type: 'word-problem-solver', problems: [{ label: '1', statement: 'Ana tenía 8 lápices y regaló 3.', expectedAnswer: 'Le quedan 5.' }] },
    ['¿Qué se conoce?, problema 1', '¿Qué se quiere averiguar?, problema 1', 'Respuesta completa, problema 1'],
  ],
  [
    'word analysis: by its question, line and card',
    { type: 'word-analysis', words: ['sol', 'mar'], cards: [
      { leftQuestions: [{ prompt: '¿Qué palabras riman?', lineCount: 2 }], rightQuestions: [{ prompt: '¿Cuántas letras?', expectedType: 'number', lineCount: 1 }] },
      { leftQuestions: [{ prompt: '¿Qué palabras riman?', lineCount: 1 }], rightQuestions: [] },
    ] },
    [
      'Respuesta 1 a: ¿Qué palabras riman?, tarjeta 1',
      'Respuesta 2 a: ¿Qué palabras riman?, tarjeta 1',
      // A text field for figures, in the page's order among the others.
      'Respuesta a: ¿Cuántas letras?, tarjeta 1',
      'Respuesta a: ¿Qué palabras riman?, tarjeta 2',
    ],
  ],
];

describe('names of like fields', () => {
  it.each(NAMES)('%s', (_what, block, names) => {
    const { container } = render(<BlockRenderer blocks={[block]} />);
    const fields = fieldsOf(container);
    expect(fields.map((f) => f.name)).toEqual(names);
    expect(fields.map((f) => f.heard)).toEqual(names);
  });
});
