import { render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../data/document-types';

vi.mock('../data/accessibility-store', () => import('../shared/widgets/test-accessibility-store'));
import { BlockRenderer, blockComponentFor } from './block-renderer';
import { blockRegistry } from './registry';
import { BLOCK_TYPE_IDS } from './shared/block-types';

// One small record per built type. Registering a block means adding its
// sample here too, and the table below proves that it mounts.
const SAMPLES: Record<string, ContentBlock> = {
  'shopping-list-selection': { type: 'shopping-list-selection', items: ['pan', 'leche'], subQuestions: [{ label: 'a', prompt: 'Elige uno', selectCount: 1, correctAnswers: ['pan'] }] },
  'image-word-selection': { type: 'image-word-selection', items: [{ imageSrc: '/img/sol.png', words: ['sol', 'luna'], correctWord: 'sol' }] },
  'crossword': { type: 'crossword', clues: [{ word: 'sol', intersectIndex: 0 }, { word: 'oso', intersectIndex: 1 }] },
  'category-add-item': { type: 'category-add-item', lists: [{ title: 'Frutas', items: ['pera', 'uva'], validAnswers: ['manzana'] }] },
  'free-writing': { type: 'free-writing', lineCount: 2 },
  'chat-punctuation': { type: 'chat-punctuation', contactName: 'Ana', messages: [{ sender: 'Ana', side: 'left', template: '_Hola_', answers: ['¡', '!'] }] },
  'message-fill-blanks': { type: 'message-fill-blanks', cards: [{ template: 'H_la', answer: 'Hola' }] },
  'message-cards': { type: 'message-cards', cards: [{ date: 'Lunes', recipient: 'Hola Ana', body: 'Ven a mi fiesta', signature: 'Luis' }] },
  'word-search': { type: 'word-search', grid: [['s', 'o', 'l']], words: [{ word: 'sol', startRow: 0, startCol: 0, direction: 'horizontal' }] },
  'word-separation': { type: 'word-separation', glued: 'elsol', correctWords: ['el', 'sol'] },
  'story-fill-blanks': { type: 'story-fill-blanks', lines: [{ template: 'El {blank} duerme.', answers: ['gato'] }] },
  'story-reading': { type: 'story-reading', title: 'El zorro', paragraphs: ['Había una vez un zorro.'] },
  'verb-synonym': { type: 'verb-synonym', example: { original: 'hablar', answer: 'conversar' }, items: [{ original: 'caminar' }] },
  'image-spelling': { type: 'image-spelling', prompt: 'Escribe el nombre', items: [{ word: 'sol', imageSrc: '/sol.png' }] },
  'fill-table': { type: 'fill-table', headers: ['Singular', 'Plural'], rows: [{ left: 'sol', right: null, expectedRight: 'soles' }] },
  'message-card-writing': { type: 'message-card-writing', dateFields: [{ placeholder: 'día' }], recipientPlaceholder: 'Para', bodyLines: ['___'] },
  'friendship-mailbox': { type: 'friendship-mailbox', cards: [{ characterName: 'Pedro', characterImage: '/img/pedro.png', speechBubble: 'Hola', date: 'Lunes', recipient: 'Ana:', lines: [{ template: 'Te _ mucho.', answers: ['quiero'] }], closing: 'Pedro' }] },
  'spot-differences': { type: 'spot-differences', totalDifferences: 1, correctCard: { date: 'Lunes', recipient: 'Ana:', body: 'Hola', signature: 'Luis' }, errorLines: [[{ text: 'Hola ' }, { text: 'ana', isDifference: true }]] },
  'news-question-match': { type: 'news-question-match', newspaper: { date: 'Lunes', headline: 'Feria', paragraphs: [{ text: 'Abrió la feria.' }] }, questions: [{ question: '¿Cuándo?', zoneId: 'a' }], zones: [{ id: 'a', text: 'El lunes' }] },
  'letter-comparison': { type: 'letter-comparison', reference: 'Mi {{bebé}}', interactive: 'El {{bebe}}', targetLetters: ['b'] },
  'word-analysis': { type: 'word-analysis', words: ['sol'], cards: [{ leftQuestions: [{ prompt: '¿Qué palabra?', lineCount: 1, expectedAnswers: ['sol'] }], rightQuestions: [] }] },
  'labeled-diagram': { type: 'labeled-diagram', imageSrc: '/carta.png', labels: [{ text: 'Saludo', targetId: 'saludo' }], interactive: true, overlayTexts: [{ id: 'saludo', text: 'Hola', top: 10, left: 10 }] },
  'word-finder': { type: 'word-finder', listTitle: 'Lista', listItems: ['pan', 'leche'], clues: [{ text: 'Se bebe', validAnswers: ['leche'] }] },
  'sign-writing': { type: 'sign-writing', prompt: 'Escribe el nombre de tu tienda.', imageSrc: '/cartel.png', imageAlt: 'Cartel' },
  'image-row': { type: 'image-row', images: [{ src: '/uno.png', alt: 'Uno' }, { src: '/dos.png', alt: 'Dos' }] },
  'alphabet-cursive-grid': { type: 'alphabet-cursive-grid', letters: [{ display: 'A', cursive: 'a', audioSrc: '/a.mp3' }, { display: 'Ch', cursive: 'ch', isDigraph: true }] },
  'name-selection': { type: 'name-selection', prompt: '¿Cuál empieza con A?', names: ['Ana', 'Beto'], correctAnswers: ['Ana'] },
  'word-ordering': { type: 'word-ordering', correctOrder: ['Ana', 'Beto'], words: ['Beto', 'Ana'] },
  'evaluation-header': { type: 'evaluation-header', text: 'Evaluación' },
  'activity-reference-button': { type: 'activity-reference-button', label: 'Ver el cuento', icon: 'book', fasciculoSlug: 'lengua-espanola', targetSlug: 'el-cuento' },
  'external-book-link': { type: 'external-book-link', label: 'El Pollito Pito', bookSlug: 'el-pollito-pito' },
  'image-fill-letters': { type: 'image-fill-letters', items: [{ template: 'p_l_ta', answers: ['e', 'o'], imageSrc: '/pelota.png', imageAlt: 'pelota' }] },
  'list-writing': { type: 'list-writing', prompt: 'Escribe la lista', story: [{ text: 'Compra pan y leche.' }], validAnswers: ['pan', 'leche'], lineCount: 2 },
  'news-parts-fill': { type: 'news-parts-fill', newspaper: { date: 'Lunes 3 de marzo', headline: 'Feria del libro', paragraphs: [{ text: 'Abrió la feria.' }] }, labels: [{ position: 'top-left', segments: ['La', null], answers: ['fecha'], anchorId: 'date' }] },
  'newspaper-article': { type: 'newspaper-article', date: 'Lunes 3 de marzo', headline: 'Feria del libro', paragraphs: [{ text: 'Abrió la feria.' }] },
  'label-fill-blanks': { type: 'label-fill-blanks', items: [{ template: 'f_cha', answer: 'fecha' }], imageSrc: '/img/carta.png', matchTargets: [{ answer: 'fecha', top: 5, left: 60, width: 30, height: 10 }] },
  'intruder-lists': { type: 'intruder-lists', lists: [{ title: 'Frutas', items: ['pera', 'mesa', 'uva'], intruderIndex: 1 }] },
  'number-mark': { type: 'number-mark', items: ['3 manzanas', '12 huevos'] },
  'image-selection': { type: 'image-selection', prompt: '¿Cuál es un gato?', options: [{ label: 'gato', imageSrc: '/img/gato.png' }, { label: 'perro', imageSrc: '/img/perro.png' }], correctAnswers: ['gato'] },
  'count-card-grid': { type: 'count-card-grid', cards: [{ number: 3 }] },
  'calendar-month': { type: 'calendar-month', daysInMonth: 30, startDayOfWeek: 3 },
  'checkerboard': { type: 'checkerboard', rows: 3, cols: 3 },
  'self-assessment-traffic-light': { type: 'self-assessment-traffic-light', items: [{ label: 'Leer' }] },
  'self-assessment-emoji': { type: 'self-assessment-emoji', items: [{ label: 'Leer' }] },
  'self-assessment-bar-chart': { type: 'self-assessment-bar-chart', items: [{ key: 'A', statement: 'Sumo con llevadas' }] },
  'strategy-analysis': { type: 'strategy-analysis', problemStatement: '¿Cuántas patas tienen 3 gatos?', options: [{ characterName: 'Ana', strategyText: 'Suma 4 + 4 + 4', isCorrect: true }, { characterName: 'Luis', strategyText: 'Suma 3 + 4', isCorrect: false }] },
  'height-compare': { type: 'height-compare', characters: [{ name: 'Ana', heightCm: 120 }, { name: 'Luis', heightCm: 150 }], questions: [{ question: '¿Quién es más alto?', expectedAnswer: 'Luis' }] },
  'document-selection': { type: 'document-selection', prompt: '¿Cuál es una lista?', correctIndex: 0, documents: [{ icon: 'cart', title: 'Lista', items: ['pan', 'leche'] }, { icon: 'image', title: 'Foto', imageSrc: '/f.png' }] },
  'vowel-highlight': { type: 'vowel-highlight', prompt: 'Toca las vocales', words: ['sol'] },
  'sign-ordering': { type: 'sign-ordering', prompt: 'Ordena', items: [{ phrase: 'sol', sortValue: 3 }, { phrase: 'casa', sortValue: 4 }] },
  'alphabet-fill-grid': { type: 'alphabet-fill-grid', letters: [{ display: 'A', expected: 'a' }, { display: 'Ch', expected: 'ch', isDigraph: true }] },
  'drag-drop': { type: 'drag-drop', prompt: 'Ordena', items: ['o', 's'], correctOrder: ['o', 's'] },
  'matching-pairs': { type: 'matching-pairs', prompt: 'Une cada dibujo', pairs: [{ left: 'sol', right: 'Sol' }, { left: 'luna', right: 'Luna' }] },
  'rectangle-area-grid': { type: 'rectangle-area-grid', caption: 'Mide', rows: 3, cols: 4, askArea: true },
  'division-diagram': { type: 'division-diagram', caption: 'Reparte', total: 17, groups: 5, askPerGroup: true, askRemainder: true },
  'word-problem-solver': { type: 'word-problem-solver', prompt: 'Resuelve', problems: [{ label: '1', statement: 'Ana tenía 8 lápices y regaló 3.', expectedAnswer: 'Le quedan 5 lápices.' }] },
  'calculator-chain': { type: 'calculator-chain', caption: 'Calcula', rows: [{ start: 58, ops: ['+10', '-1'] }] },
  'price-board': { type: 'price-board', items: [{ label: 'Cuaderno', price: 45 }], problems: [{ label: 'A', statement: '¿Cuánto cuestan dos?', expectedTotal: 90 }] },
  'calc-match-by-color': { type: 'calc-match-by-color', caption: 'Colorea', calculations: [{ expression: '6 + 6', result: 12 }], groups: [{ result: 12, color: '#ef4444' }] },
  'grid-coloring': { type: 'grid-coloring', caption: 'Pinta dos', rows: 2, cols: 3, targetCells: [[0, 0], [1, 1]] },
  'money-amount': { type: 'money-amount', prompt: 'Arma VL$35', mode: 'compose', target: 35, availableDenominations: [25, 10, 5, 1] },
  'name-writing-grid': { type: 'name-writing-grid', entries: [{ letter: 'A', example: 'Ana' }] },
  'chalkboard-exercises': { type: 'chalkboard-exercises', chalkboard: { lines: ['Mi casa es azul.'] }, exercises: [{ id: 1, prompt: '¿Cómo es la casa?', validAnswers: ['azul'] }] },
  'fraction-visual': { type: 'fraction-visual', parts: 4, shaded: 1, representation: 'circle', question: '¿Qué fracción está pintada?', expectedAnswer: '1/4' },
  'geometry-figure': { type: 'geometry-figure', imageSrc: '/figura.png', imageAlt: 'Un triángulo', labelBank: ['A', 'B'], targets: [{ x: 0.2, y: 0.8, expected: 'A' }, { x: 0.5, y: 0.2, expected: 'B' }] },
  'bar-chart': { type: 'bar-chart', categories: ['Lunes', 'Martes'], values: [3, 7], questions: [{ question: '¿Qué día hubo más?', expectedAnswer: 'Martes' }] },
  'sign-fill': { type: 'sign-fill', prompt: 'Completa', items: [{ template: '_ol', answers: ['s'] }] },
  'word-count': { type: 'word-count', prompt: 'Cuenta', items: [{ phrase: 'sol sol', answer: 2 }] },
  'text': { type: 'text', content: 'Hola' },
  'heading': { type: 'heading', content: 'Título', level: 2 },
  'letter-tiles': { type: 'letter-tiles', letters: ['a', 'e'], variant: 'vowel' },
  'section': { type: 'section', label: 'Parte', children: [{ type: 'text', content: 'dentro' }] },
  'divider': { type: 'divider' },
  'instruction-steps': { type: 'instruction-steps', title: 'Un barco', steps: [{ number: 1, text: 'Dobla' }] },
  'sub-activity': { type: 'sub-activity', children: [{ type: 'text', content: 'parte' }] },
  'sub-activity-group': { type: 'sub-activity-group', children: [{ label: 'A', children: [] }] },
  'image': { type: 'image', src: '/vocales.png', alt: 'Las vocales', fit: 'contain', caption: 'Las vocales' },
  'vocabulary-box': { type: 'vocabulary-box', heading: 'Palabras', words: ['oso'], wordAudio: { oso: '/oso.mp3' } },
  'alphabet-grid': { type: 'alphabet-grid', letters: [{ display: 'A', word: 'abeja', audioSrc: '/a.mp3' }, { display: 'Ch', isDigraph: true }] },
  'fill-missing-letters': { type: 'fill-missing-letters', template: '_so', answers: ['o'], prompt: 'Escribe' },
  'sequence-cover': { type: 'sequence-cover', sequenceNumber: 1, sequenceTitle: 'Las vocales', imageSrc: '/p.png', imageAlt: 'Portada' },
  'word-unscramble': { type: 'word-unscramble', items: [{ scrambled: 'lso', answer: 'sol', audioSrc: '/sol.mp3' }] },
  'sentence-ordering': { type: 'sentence-ordering', prompt: 'Numera', items: [{ text: 'Primero', correctPosition: 1 }] },
  'multiple-choice-quiz': { type: 'multiple-choice-quiz', questions: [{ question: '¿Quién?', options: ['Ana', 'Mimí'], correctAnswer: 'Mimí' }] },
  'number-line': { type: 'number-line', start: 0, end: 10, step: 2, mode: 'fill' },
  'hundreds-chart': { type: 'hundreds-chart', rangeStart: 1, rangeEnd: 20, blanks: [7] },
  'multiplication-table': { type: 'multiplication-table', rows: [2, 3], cols: [4, 5], blanks: [[3, 5]] },
  'estimation': { type: 'estimation', caption: '¿Cuántas hay?', imageSrc: '/canicas.png', realCount: 47 },
  'broken-calculator': { type: 'broken-calculator', caption: 'Sin el 1', target: 12, disabledKeys: ['1'], hint: 'Multiplica' },
};

// The reference and book buttons float over the page from the document body;
// the evaluation header is read by the page and draws nothing itself.
const DRAWS_OUTSIDE_THE_STACK = new Set(['activity-reference-button', 'external-book-link', 'evaluation-header']);

describe('the registry', () => {
  it('lists the 89 type ids once each, and maps exactly those', () => {
    expect(BLOCK_TYPE_IDS).toHaveLength(89);
    expect(new Set(BLOCK_TYPE_IDS).size).toBe(89);
    expect(Object.keys(blockRegistry()).sort()).toEqual([...BLOCK_TYPE_IDS].sort());
  });

  const registered = BLOCK_TYPE_IDS.filter((id) => blockRegistry()[id] !== null && typeof blockRegistry()[id] === 'function');
  it.each(registered)('"%s" mounts its component', (id) => {
    const sample = SAMPLES[id];
    expect(sample, `a sample record for "${id}"`).toBeDefined();
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { container } = render(<BlockRenderer blocks={[sample]} />);
    expect(errors).not.toHaveBeenCalled();
    errors.mockRestore();
    const stack = container.firstElementChild!;
    expect(stack.childElementCount).toBe(1);
    const wrapper = stack.firstElementChild!;
    expect(wrapper).toHaveAttribute('data-block-type', id);
    expect(wrapper).toHaveClass('contents');
    expect(wrapper.childElementCount).toBe(DRAWS_OUTSIDE_THE_STACK.has(id) ? 0 : 1);
    expect(blockComponentFor(sample)).toBe(blockRegistry()[id]);
  });

  it.each([
    [{ type: 'no-such-block' }],
    [{ type: 'constructor' }],
    [{ type: 'Drag-drop' }],
    [{} as ContentBlock],
    [null as unknown as ContentBlock],
  ])('%j renders nothing and takes no room', (block) => {
    const { container } = render(<BlockRenderer blocks={[SAMPLES.text, block, SAMPLES.divider]} />);
    const stack = container.firstElementChild!;
    expect(stack.childElementCount).toBe(2);
    expect(stack.children[0].textContent).toBe('Hola');
    expect(stack.children[1].firstElementChild!.tagName).toBe('HR');
    expect(stack).toHaveClass('flex', 'flex-col', 'gap-4');
  });

  it('an absent list renders an empty stack', () => {
    const { container } = render(<BlockRenderer blocks={undefined} />);
    expect(container.firstElementChild!.childElementCount).toBe(0);
  });

  it('chooses the matching-pairs component by variant', () => {
    const Arrow = () => null;
    const LeftRight = () => null;
    const Default = () => null;
    const table = { 'matching-pairs': { variants: { 'arrow': Arrow, 'left-right': LeftRight }, fallback: Default } };
    const pick = (variant?: unknown) => blockComponentFor({ type: 'matching-pairs', variant }, table);
    expect(pick('arrow')).toBe(Arrow);
    expect(pick('left-right')).toBe(LeftRight);
    expect(pick('other')).toBe(Default);
    expect(pick()).toBe(Default);
    expect(pick('constructor')).toBe(Default);
  });

  it('renders containers through itself, at any depth', () => {
    render(
      <BlockRenderer
        blocks={[{ type: 'section', label: 'Uno', children: [{ type: 'sub-activity', children: [SAMPLES.heading] }] }]}
      />,
    );
    expect(screen.getByRole('heading', { level: 2, name: 'Título' })).toBeInTheDocument();
  });
});
