// A field that takes the focus from another by itself says why, and its own
// name, through the window's announcement path.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const invoke = vi.fn(async (_command: string, _args: Record<string, unknown>) => null);
vi.mock('../../data/host', () => ({ invoke: (command: string, args: Record<string, unknown>) => invoke(command, args) }));

const { fieldName, focusSaying } = await import('./focus-saying');

beforeEach(() => vi.useFakeTimers({ toFake: ['requestAnimationFrame'] }));
afterEach(() => {
  vi.useRealTimers();
  invoke.mockReset();
  document.body.replaceChildren();
});

const said = () => invoke.mock.calls.map(([, args]) => args.text);

describe('focusSaying', () => {
  it.each([
    ['named by aria-labelledby', '<span id="n">Letra 2 de</span> <span id="m">ca_a</span><input aria-labelledby="n m" aria-label="otro">', 'Letra 2 de ca_a'],
    ['named by aria-label', '<input aria-label="Letra 1 de _so">', 'Letra 1 de _so'],
    ['named by its label', '<label for="f">Orden de:  Primera</label><input id="f">', 'Orden de: Primera'],
    ['with no name', '<input>', ''],
  ])('a field %s: focused, then the reason and its name are said once', (_how, html, name) => {
    document.body.innerHTML = html;
    const input = document.querySelector('input')!;
    expect(fieldName(input)).toBe(name);
    focusSaying(input, 'Letra correcta: pasamos a la casilla siguiente.');
    expect(document.activeElement).toBe(input);
    // Said once WebKit has told of the focus, not before.
    expect(said()).toEqual([]);
    vi.runAllTimers();
    expect(said()).toEqual([name ? `Letra correcta: pasamos a la casilla siguiente. ${name}.` : 'Letra correcta: pasamos a la casilla siguiente.']);
    expect(input).not.toHaveAttribute('aria-describedby');
  });

  it.each([
    ['Letra 2 de Gracias por el regalo.', 'Letra 2 de Gracias por el regalo.'],
    ['Letra 1 de ¿Dónde?', 'Letra 1 de ¿Dónde?'],
    ['Letra 1 de ¡Hola!', 'Letra 1 de ¡Hola!'],
    ['Letra 3 de Había una vez…', 'Letra 3 de Había una vez…'],
    ['Letra 1 de Querida abuela:', 'Letra 1 de Querida abuela:'],
  ])('a name that ends "%s" is said with one end mark, never two', (name, heard) => {
    document.body.innerHTML = `<input aria-label="${name}">`;
    focusSaying(document.querySelector('input'), 'Letra escrita: pasamos a la casilla siguiente.');
    vi.runAllTimers();
    expect(said()).toEqual([`Letra escrita: pasamos a la casilla siguiente. ${heard}`]);
  });

  it('a field that cannot take the focus says nothing, and no field does nothing', () => {
    document.body.innerHTML = '<input aria-label="Letra 1" disabled>';
    focusSaying(document.querySelector('input'), 'Letra correcta.');
    expect(() => focusSaying(null, 'Letra correcta.')).not.toThrow();
    vi.runAllTimers();
    expect(invoke).not.toHaveBeenCalled();
  });
});
