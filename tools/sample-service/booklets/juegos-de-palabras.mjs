// Sample booklet "juegos-de-palabras" (grade 1): pairs and pictures, word
// games, lists for the market, a paper boat, and an evaluation.
import { literacyKit } from './literacy-kit.mjs';

export const SLUG = 'juegos-de-palabras';

export function makeJuegosDePalabras(media) {
  const k = literacyKit(media, `fasciculos/${SLUG}`);
  const { say, clip, wordClip, pic, lse, page, heading, prompted, activity } = k;

  // ---------- sequence 1: pictures and words ----------

  const pairsPage = page('parejas-1', '¿Quién soy?', 'Toca una tarjeta y después su dibujo.', [
    prompted('matching-pairs', 'Une cada adivinanza con su dibujo.', 'p-adivinanzas', {
      pairs: [
        { left: 'el sol', right: 'sol', rightImageSrc: pic('sol'), leftAudioSrc: clip('Yo soy el sol', 'yo-sol') },
        { left: 'la luna', right: 'luna', rightImageSrc: pic('luna'), leftAudioSrc: clip('Yo soy la luna', 'yo-luna') },
        { left: 'la nube', right: 'nube', rightImageSrc: pic('nube'), leftAudioSrc: clip('Yo soy la nube', 'yo-nube') },
      ],
      successMessage: '¡Encontraste todas las parejas!',
    }),
  ], [lse('parejas', 'Parejas', 'parejas')]);

  const arrowsPage = page('parejas-2', 'Flechas y palabras', 'Une cada dibujo con su palabra.', [
    prompted('matching-pairs', 'Une cada dibujo con su nombre.', 'p-une-dibujo', {
      variant: 'arrow',
      pairs: ['pez', 'flor', 'barco'].map((w) => ({ left: w, right: w, leftImageSrc: pic(w), rightAudioSrc: wordClip(w) })),
      hint: 'Di el nombre del dibujo en voz alta.',
    }),
    prompted('matching-pairs', 'Une cada cosa con el lugar donde está.', 'p-une-lugar', {
      variant: 'left-right',
      pairs: [
        { left: 'el pez', right: 'en el agua', leftImageSrc: pic('pez') },
        { left: 'el barco', right: 'en el agua', leftImageSrc: pic('barco') },
        { left: 'la estrella', right: 'en el cielo', leftImageSrc: pic('estrella') },
      ],
    }),
  ]);

  const choosePage = page('miramos-1', 'Miramos y elegimos', 'Mira los dibujos y elige.', [
    { type: 'image-row', images: [{ src: pic('manzana'), alt: 'Una manzana roja' }, { src: pic('pan'), alt: 'Un pan' }, { src: pic('leche'), alt: 'Un cartón de leche' }] },
    prompted('image-selection', '¿Cuáles se comen? Elige dos.', 'p-se-comen', {
      options: [
        { label: 'manzana', imageSrc: pic('manzana') }, { label: 'pelota', imageSrc: pic('pelota') },
        { label: 'pan', imageSrc: pic('pan') }, { label: 'globo', imageSrc: pic('globo') },
      ],
      correctAnswers: ['manzana', 'pan'], selectCount: 2, hint: 'Piensa en lo que hay en la cocina.',
    }),
    { type: 'image-word-selection', items: [
      { imageSrc: pic('gato'), imageAlt: 'Un animal', words: ['gato', 'pato', 'gallo'], correctWord: 'gato' },
      { imageSrc: pic('globo'), imageAlt: 'Un juguete', words: ['lobo', 'globo'], correctWord: 'globo' },
    ] },
  ]);

  const namesPage = page('miramos-2', 'Nombres', 'Elige los nombres que empiezan como se pide.', [
    prompted('name-selection', '¿Qué nombres empiezan con la letra M?', 'p-nombres-m', {
      names: ['Marta', 'Pablo', 'Mateo', 'Sara'], correctAnswers: ['Marta', 'Mateo'],
      nameAudio: Object.fromEntries(['Marta', 'Pablo', 'Mateo', 'Sara'].map((n) => [n, wordClip(n)])),
    }),
    prompted('name-selection', '¿Qué nombre empieza con la letra L?', 'p-nombres-l', {
      variant: 'radio', names: ['Ana', 'Lola', 'Pedro'], correctAnswers: ['Lola'], selectCount: 1,
    }),
  ]);

  const spellPage = page('escribimos-1', 'Escribimos palabras', 'Escribe el nombre de cada dibujo.', [
    { type: 'image-spelling', items: [
      { word: 'sol', imageSrc: pic('sol'), audioSrc: wordClip('sol') },
      { word: 'pez', imageSrc: pic('pez'), audioSrc: wordClip('pez') },
    ] },
    { type: 'image-fill-letters', items: [
      { template: 'p_l_ta', answers: ['e', 'o'], imageSrc: pic('pelota'), imageAlt: 'Una pelota', audioSrc: wordClip('pelota') },
      { template: 'fl_r', answers: ['o'], imageSrc: pic('flor'), imageAlt: 'Una flor', audioSrc: wordClip('flor') },
    ] },
  ]);

  const puzzlePage = page('escribimos-2', 'Crucigrama y sopa de letras', 'Resuelve el crucigrama y busca las palabras.', [
    // The fixed letters of the key column spell PAN.
    { type: 'crossword', clues: [
      { word: 'pez', intersectIndex: 0, imageSrc: pic('pez'), audioSrc: wordClip('pez'), clueText: 'Nada en el agua.' },
      { word: 'casa', intersectIndex: 1, imageSrc: pic('casa'), audioSrc: wordClip('casa'), clueText: 'Allí vive la familia.' },
      { word: 'luna', intersectIndex: 2, imageSrc: pic('luna'), audioSrc: wordClip('luna'), clueText: 'Brilla de noche.' },
    ] },
    { type: 'word-search', listTitle: 'Busca estas palabras', grid: [
      ['s', 'o', 'l', 'm'],
      ['p', 'a', 'n', 'a'],
      ['e', 'r', 'u', 'r'],
      ['z', 't', 'a', 'e'],
    ], words: [
      { word: 'sol', startRow: 0, startCol: 0, direction: 'horizontal' },
      { word: 'pez', startRow: 1, startCol: 0, direction: 'vertical' },
      { word: 'mar', startRow: 0, startCol: 3, direction: 'vertical' },
    ] },
  ]);

  const wordsPage = page('escribimos-3', 'Jugamos con palabras', 'Separa, cambia y analiza palabras.', [
    prompted('word-separation', 'Toca entre las letras para separar las palabras.', 'p-separa', {
      glued: 'elgatoduerme', correctWords: ['el', 'gato', 'duerme'], hint: 'Hay tres palabras.',
    }),
    { type: 'verb-synonym', example: { original: 'hablar', answer: 'conversar' }, items: [{ original: 'caminar' }, { original: 'mirar' }] },
    { type: 'word-analysis', words: ['mariposa'], wordAudio: { mariposa: wordClip('mariposa') }, cards: [
      { leftQuestions: [{ prompt: '¿Qué palabra es?', lineCount: 1, expectedAnswers: ['mariposa'] }],
        rightQuestions: [{ prompt: '¿Cuántas sílabas tiene?', expectedType: 'number', lineCount: 1, expectedAnswers: ['4'] }] },
    ] },
  ]);

  // ---------- sequence 2: lists, a recipe and an evaluation ----------

  const listSaid = say('Lista de la compra: 2 panes, 6 huevos y 1 kilo de tomates.', 'lista');
  const marketPage = page('mercado-1', 'Vamos al mercado', 'Busca los números y el intruso de cada lista.', [
    { type: 'number-mark', items: ['2 panes', '6 huevos', '1 kilo de tomates'], listAudioSrc: listSaid.src, listAudioTimestamps: listSaid.timestamps,
      itemAudioSrc: [clip('2 panes', 'n-panes'), clip('6 huevos', 'n-huevos'), clip('1 kilo de tomates', 'n-tomates')],
      hint: 'Los números se escriben con cifras.' },
    { type: 'intruder-lists', lists: [
      { title: 'Frutas', items: ['pera', 'mesa', 'uva', 'plátano'], intruderIndex: 1 },
      { title: 'Animales', items: ['perro', 'gato', 'zapato'], intruderIndex: 2 },
    ], hint: '¿Qué palabra no es de la lista?' },
  ]);

  const addPage = page('mercado-2', 'Completamos listas', 'Agrega una palabra a cada lista.', [
    { type: 'category-add-item', lists: [
      { title: 'Verduras', items: ['lechuga', 'zanahoria'], validAnswers: ['tomate', 'papa', 'cebolla', 'pepino', 'pimiento', 'calabaza'] },
      { title: 'Colores', items: ['rojo', 'azul'], validAnswers: ['verde', 'amarillo', 'blanco', 'negro', 'morado', 'rosado', 'naranja'] },
    ] },
    { type: 'list-writing', prompt: 'Lee lo que dice Mamá y escribe la lista.', listTitle: 'Mi lista',
      story: [{ text: 'Mamá dice: compra ' }, { text: 'pan', bold: true }, { text: ' y ' }, { text: 'leche', bold: true }, { text: ' para el desayuno.' }],
      characterImage: pic('casa'), characterAlt: 'La casa de Mamá', validAnswers: ['pan', 'leche'], lineCount: 2,
      wordAudioSrc: { pan: wordClip('pan'), leche: wordClip('leche') }, hint: 'Las palabras en negrita van en la lista.' },
  ]);

  const findPage = page('mercado-3', 'En la tienda', 'Lee las pistas y elige las compras.', [
    { type: 'word-finder', listTitle: 'Lista de la compra', listItems: ['pan', 'leche', 'manzanas', 'jabón'],
      clues: [{ text: 'Se bebe en el desayuno.', validAnswers: ['leche'] }, { text: 'Sirve para lavarse las manos.', validAnswers: ['jabón'] }] },
    { type: 'shopping-list-selection', items: ['pan', 'leche', 'jabón', 'manzanas'], exerciseLabel: '1',
      instruction: 'Mira la lista y responde.',
      subQuestions: [
        { label: 'a', prompt: 'Elige lo que se come.', selectCount: 2, correctAnswers: ['pan', 'manzanas'] },
        { label: 'b', prompt: 'Elige lo que sirve para limpiar.', selectCount: 1, correctAnswers: ['jabón'] },
      ] },
  ]);

  const boatPage = page('barco-1', 'Un barco de papel', 'Lee los pasos para hacer un barco.', [
    { type: 'instruction-steps', title: 'Cómo hacer un barco de papel', imageSrc: pic('barco'), imageAlt: 'Un barco de papel',
      materials: [{ name: 'Una hoja de papel' }, { name: 'Lápices de colores' }],
      steps: [
        { number: 1, text: 'Dobla la hoja por la mitad.' },
        { number: 2, text: 'Dobla las esquinas hacia el centro.' },
        { number: 3, text: 'Abre la base y aplana el barco.' },
      ] },
    { type: 'instruction-steps', layout: 'list', title: 'Jugo de naranja', materials: [{ name: 'Naranjas' }, { name: 'Un vaso' }],
      steps: [{ number: 1, text: 'Corta las naranjas.' }, { number: 2, text: 'Exprime el jugo en el vaso.' }] },
  ]);

  const tablePage = page('barco-2', 'Uno y muchos', 'Completa la tabla y responde en la pizarra.', [
    { type: 'fill-table', headers: ['Uno', 'Muchos'], rows: [
      { left: 'barco', right: null, expectedRight: 'barcos' },
      { left: 'flor', right: null, expectedRight: 'flores' },
      { left: null, right: 'peces', expectedLeft: 'pez' },
    ] },
    { type: 'chalkboard-exercises', chalkboard: { lines: ['El barco es azul.', 'Navega por el mar.'] }, exercises: [
      { id: 1, prompt: '¿De qué color es el barco?', validAnswers: ['azul'] },
      { id: 2, prompt: '¿Por dónde navega?', validAnswers: ['el mar', 'por el mar', 'mar'] },
    ] },
  ]);

  const writePage = page('barco-3', 'Escribo yo', 'Escribe tus respuestas.', [
    heading('Mis respuestas', 'h-respuestas'),
    { type: 'free-writing', lineCount: 2, placeholder: 'Un animal que nada:\nUn animal que vuela:', expectedAnswers: [['pez', 'pato', 'delfín', 'tiburón', 'ballena'], ['pájaro', 'pato', 'mariposa', 'abeja', 'paloma']] },
    { type: 'sub-activity', label: 'Para pensar', children: [
      { type: 'text', content: '¿Qué harías con tu barco de papel?' },
      { type: 'free-writing', paragraph: true, lineCount: 3 },
    ] },
    { type: 'vocabulary-box', heading: 'Palabras del barco', words: ['barco', 'papel', 'mar'],
      wordAudio: { barco: wordClip('barco'), papel: wordClip('papel'), mar: wordClip('mar') }, imageSrc: pic('barco'), imageAlt: 'Un barco' },
    prompted('multiple-choice-quiz', 'Elige la respuesta correcta.', 'p-elige-barco', {
      questions: [
        { question: '¿Qué necesitas para el barco?', options: ['Una hoja de papel', 'Una piedra', 'Un zapato'], correctAnswer: 'Una hoja de papel' },
      ],
    }),
  ], [lse('barco', 'Barco', 'barco')]);

  // An evaluation shows its quiz; the page only lends the quiz its subtitle.
  const evalPage = page('evaluacion-1', 'Evaluación', 'Responde para ver lo que aprendiste.', [
    { type: 'evaluation-header', text: 'Juegos de palabras' },
  ]);

  const sequences = [
    { id: 21, number: 1, title: 'Palabras e imágenes', color: '#9A3412', activities: [
      activity('parejas', 1, 'lectura', 'Parejas', 'Unimos adivinanzas, dibujos y palabras.', '#FED7AA', [pairsPage, arrowsPage]),
      activity('miramos', 2, 'lectura', 'Miramos y elegimos', 'Elegimos dibujos, palabras y nombres.', '#FDE68A', [choosePage, namesPage]),
      activity('escribimos', 3, 'escritura', 'Escribimos palabras', 'Crucigrama, sopa de letras y más.', '#BBF7D0', [spellPage, puzzlePage, wordsPage]),
    ] },
    { id: 22, number: 2, title: 'Listas y recetas', color: '#6D28D9', activities: [
      activity('mercado', 4, 'escritura', 'Vamos al mercado', 'Listas de la compra.', '#DDD6FE', [marketPage, addPage, findPage]),
      activity('barco', 5, 'lectura', 'Un barco de papel', 'Seguimos instrucciones y escribimos.', '#BAE6FD', [boatPage, tablePage, writePage]),
      activity('evaluacion-juegos', 6, 'evaluacion', 'Evaluación', 'Comprobamos lo aprendido.', '#FDE68A', [evalPage], {
        questions: [
          { prompt: '¿Cuál es el nombre del dibujo del sol?', options: ['sol', 'sal', 'col'], correctIndex: 0 },
          { prompt: '¿Qué palabra no es una fruta?', options: ['pera', 'mesa', 'uva'], correctIndex: 1, explanation: 'Una mesa es un mueble.' },
        ],
      }),
    ] },
  ];
  return k.booklet({ id: 12, slug: SLUG, title: 'Juegos de palabras G1', subject: 'Lengua Española', grade: 1,
    description: 'Fascículo de muestra: parejas, dibujos, crucigramas, listas y un barco de papel.',
    coverColor: '#9A3412', coverLabel: 'Palabras', sequences });
}
