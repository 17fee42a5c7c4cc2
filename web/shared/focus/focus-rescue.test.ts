import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { catchDroppedFocus } from './catch-dropped-focus';
import { installFocusRescue } from './focus-rescue';

let stop: () => void;
beforeEach(() => {
  stop = installFocusRescue();
});
afterEach(() => {
  stop();
  document.body.innerHTML = '';
});

/** Mutation records reach the rescue as a microtask. */
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));
const byId = (id: string) => document.getElementById(id) as HTMLElement;

function page(html: string) {
  document.body.innerHTML = html;
}

describe('focus rescue', () => {
  it.each([
    {
      what: 'a control drawn again in its place gets focus back',
      html: '<div id="card"><button id="a">Descargar</button><button id="other">Otro</button></div>',
      change: () => {
        byId('a').remove();
        byId('card').insertAdjacentHTML('afterbegin', '<button id="again">Descargar</button>');
      },
      focused: 'again',
    },
    {
      what: 'a field locked by its answer hands focus to the next control',
      html: '<main><input id="a"><input id="b"><button id="check">Comprobar</button></main>',
      change: () => ((byId('a') as HTMLInputElement).disabled = true),
      focused: 'b',
    },
    {
      what: 'a removed control hands focus to the nearest control around it',
      html: '<section id="quiz"><div id="q1"><button id="a">Sí</button></div><button id="next">Siguiente</button></section>',
      change: () => byId('q1').remove(),
      focused: 'next',
    },
    {
      what: 'a control never hands focus past its scope',
      html: '<article id="one" data-focus-scope><p><button id="a">Descargar</button></p></article><article><button id="far">Otro</button></article>',
      change: () => byId('a').parentElement!.replaceChildren('Descargando…'),
      focused: 'one',
    },
  ])('$what', async ({ html, change, focused }) => {
    page(html);
    byId('a').focus();
    change();
    await settle();
    expect(document.activeElement).toBe(byId(focused));
  });

  it('a parked scope hands focus to the first control that comes back into it', async () => {
    page('<article id="card" data-focus-scope><div id="slot"><button id="a">Descargar</button></div></article>');
    byId('a').focus();
    byId('slot').replaceChildren('Descargando…');
    await settle();
    expect(document.activeElement).toBe(byId('card'));
    byId('slot').innerHTML = '<button id="read">Leer sin conexión</button>';
    await settle();
    expect(document.activeElement).toBe(byId('read'));
  });

  it('leaves focus alone when the user had moved it away, or when a dialog closes', async () => {
    page('<div><button id="a">Uno</button><button id="b">Dos</button></div><div role="dialog" id="d"><button id="c">Cerrar</button></div>');
    byId('a').focus();
    byId('a').blur();
    await settle();
    byId('a').remove();
    await settle();
    expect(document.activeElement).toBe(document.body);
    byId('c').focus();
    byId('d').remove();
    await settle();
    expect(document.activeElement).toBe(document.body);
  });

  it.each([
    { what: 'takes a focus its block dropped', from: 'one', caught: true },
    { what: 'leaves alone a focus another block dropped', from: 'two', caught: false },
  ])('a line drawn by an answer $what', ({ from, caught }) => {
    page('<div data-block-type="a" id="one"><button id="b1">Verificar</button><div id="line" tabindex="-1">¡Bien!</div></div><div data-block-type="b" id="two"><button id="b2">Verificar</button></div>');
    const pressed = byId(from).querySelector('button')!;
    pressed.focus();
    pressed.remove();
    catchDroppedFocus(byId('line'));
    expect(document.activeElement === byId('line')).toBe(caught);
  });

  // Focused by script after the control left, the line would draw no ring of its own accord.
  it.each([
    { what: 'the keys', event: () => new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }), ring: true },
    { what: 'a pointer', event: () => new Event('pointerdown', { bubbles: true }), ring: false },
  ])('the line shows its ring as the answer came from $what', ({ event, ring }) => {
    page('<div data-block-type="a"><button id="b1">Verificar</button><div id="line" tabindex="-1">¡Bien!</div></div>');
    const pressed = byId('b1');
    pressed.focus();
    pressed.dispatchEvent(event());
    pressed.remove();
    const focus = vi.spyOn(byId('line'), 'focus');
    catchDroppedFocus(byId('line'));
    expect(focus).toHaveBeenCalledWith({ focusVisible: ring });
  });
});
