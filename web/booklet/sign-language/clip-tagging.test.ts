import { beforeEach, describe, expect, it } from 'vitest';
import type { LseClip } from '../../data/document-types';
import {
  clipIndexAt,
  elementMatchText,
  markActiveClip,
  normalizeMatchText,
  tagClipElements,
} from './clip-tagging';

const clip = (match?: string): LseClip => ({ label: match ?? 'sin texto', poster: '/p.png', webm: '/c.webm', match });

let root: HTMLElement;
beforeEach(() => {
  root = document.createElement('main');
  root.id = 'root';
});

// Fixtures are the tests' own constant markup.
function page(markup: string): HTMLElement {
  root.innerHTML = markup;
  return root;
}

/** Every tagged element as "id:clip", in document order. */
function tags(): string[] {
  return [root, ...root.querySelectorAll('*')]
    .filter((element) => element.hasAttribute('data-lse-clip'))
    .map((element) => `${element.id}:${element.getAttribute('data-lse-clip')}`);
}

const active = () => [...root.querySelectorAll('[data-lse-active]')].map((element) => element.id);

describe('normalizeMatchText', () => {
  it.each([
    ['¡Él tiene 2 años!', ' el tiene 2 anos '],
    ['ÁRBOL   grande', ' arbol grande '],
    ['niño-pequeño, ¿sí?', ' nino pequeno si '],
    ['   ', '  '],
  ])('%j becomes %j', (text, expected) => {
    expect(normalizeMatchText(text)).toBe(expected);
  });
});

describe('elementMatchText', () => {
  it('joins the text nodes with spaces, so a word split over inline elements splits', () => {
    expect(elementMatchText(page('<p>El <b>ga</b>to <i>Sabió</i></p>'))).toBe(' el ga to sabio ');
  });
});

describe('tagClipElements', () => {
  it.each<[string, string, (string | undefined)[], string[]]>([
    ['tags only the innermost element holding the match', '<p id="p">Mi <span id="s">casa roja</span> es grande</p>', ['casa roja'], ['s:0']],
    ['tags the parent when the match spans its children', '<p id="p"><span id="a">Perro</span> <span id="b">grande</span></p>', ['perro grande'], ['p:0']],
    ['finds a normalised match whatever the case, accents and punctuation', '<p id="p">¡ÁRBOL!</p>', ['arbol'], ['p:0']],
    ['never finds a match written with a capital or an accent', '<p id="p">árbol Casa</p>', ['árbol', 'Casa'], []],
    ['matches whole words only', '<p id="p">el soldado</p>', ['sol'], []],
    ['does not join a word split over inline elements', '<p id="p">la <b id="b">ca</b>sa</p>', ['casa'], []],
    ['tags the root when the text stands directly in it', 'un gato', ['gato'], ['root:0']],
    ['skips clips without a match but keeps the others\' indexes', '<p id="g">gato</p>', [undefined, '', 'gato'], ['g:2']],
    [
      'gives a shared element to the clip with fewer elements',
      '<p id="a">el sol brilla</p><p id="b">sol</p><p id="c">luna y sol</p>',
      ['sol', 'el sol'],
      ['a:1', 'b:0', 'c:0'],
    ],
    ['gives a shared element to the earlier clip on a tie', '<p id="a">sol y luna</p>', ['luna', 'sol'], ['a:0']],
    ['tags every element of a clip', '<p id="a">un gato</p><p id="b">otro gato</p>', ['gato'], ['a:0', 'b:0']],
    [
      'leaves hidden content out, and it does not count towards a shared element',
      '<div id="d"><p id="a">el sol brilla</p></div><div hidden id="h"><p id="x">sol</p><p id="y">sol</p><p id="z">el sol</p></div>',
      ['sol', 'el sol'],
      ['a:0'],
    ],
    ['does not join shown text to hidden text', '<p id="p">perro <span hidden>grande</span></p>', ['perro grande', 'perro'], ['p:1']],
  ])('%s', (_name, markup, matches, expected) => {
    tagClipElements(page(markup), matches.map(clip));
    expect(tags()).toEqual(expected);
  });

  it('removes tags that no longer hold', () => {
    page('<p id="a" data-lse-clip="4">perro</p><p id="b">gato</p>');
    root.setAttribute('data-lse-clip', '1');
    tagClipElements(root, [clip('gato')]);
    expect(tags()).toEqual(['b:0']);
  });

  it('changes no text or structure of the page', () => {
    page('<p id="a">Un <b>gato</b> negro</p>');
    const before = root.textContent;
    const childCount = root.querySelectorAll('*').length;
    tagClipElements(root, [clip('gato')]);
    expect(root.textContent).toBe(before);
    expect(root.querySelectorAll('*')).toHaveLength(childCount);
  });
});

describe('markActiveClip', () => {
  beforeEach(() => {
    page('<p id="a">gato</p><p id="b">perro</p><p id="c">otro gato</p>');
    tagClipElements(root, [clip('gato'), clip('perro')]);
  });

  it.each([
    [0, ['a', 'c']],
    [1, ['b']],
    [2, []],
    [-1, []],
  ])('index %i marks %j', (index, expected) => {
    markActiveClip(root, 1);
    markActiveClip(root, index);
    expect(active()).toEqual(expected);
  });

  it('sets the mark with an empty value', () => {
    markActiveClip(root, 1);
    expect(root.querySelector('#b')?.getAttribute('data-lse-active')).toBe('');
  });
});

describe('clipIndexAt', () => {
  it('finds the nearest tagged element from the target upwards, inside the root only', () => {
    page('<p id="a" data-lse-clip="2"><b id="inner">gato</b></p><p id="plain">nada</p>');
    const outside = document.createElement('div');
    outside.setAttribute('data-lse-clip', '0');
    const orphan = document.createElement('span');
    outside.append(orphan);
    expect(clipIndexAt(root, root.querySelector('#inner'))).toBe(2);
    expect(clipIndexAt(root, root.querySelector('#a'))).toBe(2);
    expect(clipIndexAt(root, root.querySelector('#plain'))).toBeNull();
    expect(clipIndexAt(root, orphan)).toBeNull();
    expect(clipIndexAt(root, null)).toBeNull();
  });
});
