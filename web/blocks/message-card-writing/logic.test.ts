// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { emptyCardValues, fieldCount, isReadyToHandIn, readBodyLine, readCard, type CardValues } from './logic';

describe('message-card writing logic', () => {
  it.each([
    ['___', 'whole', 1],
    ['____', 'gaps', 4],
    ['Hola _, te quiero _', 'gaps', 2],
    ['Un abrazo', 'printed', 0],
  ])('%j is a %s line with %i fields', (text, kind, count) => {
    const line = readBodyLine(text);
    expect(line.kind).toBe(kind);
    expect(fieldCount(line)).toBe(count);
  });

  const card = readCard({
    type: 'message-card-writing',
    dateFields: [{ placeholder: 'día' }],
    bodyLines: ['Hola _', '___', 'Chau'],
    signaturePlaceholder: 'Tu nombre',
  });
  const full: CardValues = { date: ['3'], recipient: 'Ana', body: [['amiga'], ['Te extraño'], []], signature: 'Luis' };

  it.each([
    ['everything filled', full, true],
    ['a date field of spaces', { ...full, date: ['  '] }, false],
    ['no recipient', { ...full, recipient: '' }, false],
    ['an empty gap', { ...full, body: [[''], ['x'], []] }, false],
    ['no signature', { ...full, signature: ' ' }, false],
  ])('%s', (_name, values, ready) => {
    expect(isReadyToHandIn(card, values)).toBe(ready);
  });

  it('a printed date or an empty date list asks for no date; no signature field asks for none', () => {
    const printed = readCard({ type: 'x', staticDate: 'Hoy', dateFields: [{ placeholder: 'día' }], bodyLines: [] });
    expect(isReadyToHandIn(printed, { ...emptyCardValues(printed), recipient: 'Ana' })).toBe(true);
    const noDates = readCard({ type: 'x', dateFields: [], bodyLines: ['Hola'] });
    expect(isReadyToHandIn(noDates, { ...emptyCardValues(noDates), recipient: 'Ana' })).toBe(true);
    expect(emptyCardValues(card).body).toEqual([[''], [''], []]);
  });
});
