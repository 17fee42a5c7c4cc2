// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { listLabels, readInstructionSteps } from './logic';

describe('list labels', () => {
  it.each([
    ['Receta de arepas', 'Ingredientes:', 'Instrucciones:'],
    ['Un DULCE de coco', 'Ingredientes:', 'Instrucciones:'],
    ['Los ingredientes del pan', 'Ingredientes:', 'Guía paso a paso'],
    ['Un barco de papel', 'Materiales:', 'Guía paso a paso'],
    ['RECETA', 'Ingredientes:', 'Instrucciones:'],
  ])('%s', (title, materials, steps) => {
    expect(listLabels(title)).toEqual({ materials, steps });
  });
});

describe('instruction steps record', () => {
  it.each([
    ['list', 'list'],
    ['lista', 'cards'],
    [undefined, 'cards'],
  ])('layout %j → %s', (layout, chosen) => {
    expect(readInstructionSteps({ type: 'instruction-steps', layout }).layout).toBe(chosen);
  });

  it('reads steps and materials with defaults', () => {
    const record = readInstructionSteps({
      type: 'instruction-steps', title: 'Barco',
      materials: [{ name: 'Papel', imageSrc: '/p.png' }, { name: 'Tijeras' }],
      steps: [{ number: 1, text: 'Dobla' }, { number: '2', text: 'Corta', imageSrc: '/c.png', imageAlt: 'Cortar' }],
    });
    expect(record.materials).toEqual([{ name: 'Papel', imageSrc: '/p.png' }, { name: 'Tijeras', imageSrc: undefined }]);
    expect(record.steps[0]).toEqual({ number: '1', text: 'Dobla', imageSrc: undefined, imageAlt: undefined });
    expect(record.imageAlt).toBe('Barco');
    expect(readInstructionSteps({ type: 'instruction-steps' })).toMatchObject({ title: '', materials: [], steps: [] });
  });
});
