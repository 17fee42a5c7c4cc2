import type { ContentBlock } from '../../data/document-types';
import { nonEmptyText, recordEntries, printable } from '../shared/fields';

export interface Material {
  name: string;
  imageSrc?: string;
}

export interface Step {
  number: string;
  text: string;
  imageSrc?: string;
  imageAlt?: string;
}

export interface InstructionSteps {
  layout: 'cards' | 'list';
  title: string;
  materials: Material[];
  steps: Step[];
  imageSrc?: string;
  imageAlt: string;
}

/** The record with its defaults; missing lists count as empty. */
export function readInstructionSteps(block: ContentBlock): InstructionSteps {
  const title = typeof block.title === 'string' ? block.title : '';
  return {
    layout: block.layout === 'list' ? 'list' : 'cards',
    title,
    materials: recordEntries(block.materials).map((m) => ({ name: printable(m.name), imageSrc: nonEmptyText(m.imageSrc) })),
    steps: recordEntries(block.steps).map((s) => ({
      number: printable(s.number),
      text: typeof s.text === 'string' ? s.text : '',
      imageSrc: nonEmptyText(s.imageSrc),
      imageAlt: nonEmptyText(s.imageAlt),
    })),
    imageSrc: nonEmptyText(block.imageSrc),
    imageAlt: nonEmptyText(block.imageAlt) ?? title,
  };
}

/** List-layout labels, worded for recipes by plain keywords of the title. */
export function listLabels(title: string): { materials: string; steps: string } {
  const t = title.toLowerCase();
  const recipe = t.includes('dulce') || t.includes('receta');
  return {
    materials: recipe || t.includes('ingrediente') ? 'Ingredientes:' : 'Materiales:',
    steps: recipe ? 'Instrucciones:' : 'Guía paso a paso',
  };
}
