import type { ContentBlock } from '../../data/document-types';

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

const text = (value: unknown): string | undefined =>
  typeof value === 'string' && value !== '' ? value : undefined;

function records(value: unknown): Record<string, unknown>[] {
  return Array.isArray(value) ? value.filter((v): v is Record<string, unknown> => typeof v === 'object' && v !== null) : [];
}

/** The record with its defaults; missing lists count as empty. */
export function readInstructionSteps(block: ContentBlock): InstructionSteps {
  const title = typeof block.title === 'string' ? block.title : '';
  return {
    layout: block.layout === 'list' ? 'list' : 'cards',
    title,
    materials: records(block.materials).map((m) => ({ name: String(m.name ?? ''), imageSrc: text(m.imageSrc) })),
    steps: records(block.steps).map((s) => ({
      number: s.number === undefined || s.number === null ? '' : String(s.number),
      text: typeof s.text === 'string' ? s.text : '',
      imageSrc: text(s.imageSrc),
      imageAlt: text(s.imageAlt),
    })),
    imageSrc: text(block.imageSrc),
    imageAlt: text(block.imageAlt) ?? title,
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
