// The maths booklet of the sample library: grade 2-3 content that holds every
// maths, figure, text and container block type, each of its variants at least
// once, with correct answers. make-library.mjs hands in its media helpers.
export const SLUG = 'matematicas';

// A small fixed-seed generator, so regenerating draws the same pictures.
function seeded(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}

export function makeMatematicas(t) {
  const F = `fasciculos/${SLUG}`;
  const say = (text, name) => t.speak(text, `${F}/audio/${name}.mp3`);
  const sayAll = (text, name) => t.speakSentence(text, `${F}/audio/${name}.mp3`);
  const img = (name, text, bg) => t.icon(`${F}/images/${name}.png`, text, bg);
  const thumb = (name, color, label) => t.picture(`${F}/thumbs/${name}.jpg`, { w: 320, h: 200, sky: `${color}-#FFFFFF`, ground: '#E5E7EB', sun: false, label });
  const lse = (name, label, match) => {
    const clip = t.signClip(`${F}/lse/${name}`, label, { poster: true });
    return { label, webm: clip.webm, mp4: clip.mp4, poster: clip.poster, match };
  };
  // A drawing of its own: ImageMagick arguments between the canvas and the file.
  const draw = (rel, size, bg, args, quality = 70) => {
    t.run(t.CONVERT, ['-size', size, `xc:${bg}`, ...args, '-strip', '-quality', String(quality), t.outPath(rel)]);
    return t.url(rel);
  };

  const page = (id, title, instruction, content, videoLSE = []) => {
    const a = say(title, `${id}-title`);
    const b = say(instruction, `${id}-instruction`);
    return { id, title, audioSrc: [a.url, b.url], audioTimestamps: t.plain(a.timings), instructionTimestamps: t.plain(b.timings), videoLSE, content };
  };
  const text = (content, name, extra = {}) => {
    const a = say(content.replace(/\{\{|\}\}/g, ''), name);
    return { type: 'text', content, audioSrc: a.url, audioTimestamps: t.plain(a.timings), ...extra };
  };
  const heading = (content, name, level) => {
    const a = say(content, name);
    return { type: 'heading', content, level, audioSrc: a.url, audioTimestamps: t.plain(a.timings) };
  };
  const cheer = sayAll('¡Muy bien! Lo has conseguido.', 'exito');

  // ---------- pictures ----------
  const font = ['-font', t.FONT];
  const cover = t.picture(`${F}/cover.jpg`, { w: 575, h: 734, sky: '#1D4DCA-#E0E7FF', ground: '#FDE68A', sun: false, label: 'Matemáticas',
    shapes: [
      { fill: '#F59E0B', draw: 'circle 150,250 150,190' },
      { fill: '#22C55E', draw: 'rectangle 260,200 400,340' },
      { fill: '#EF4444', draw: 'polygon 470,340 540,200 575,340' },
    ] });
  const numbersPicture = draw(`${F}/images/numeros.jpg`, '640x320', '#EEF2FF', [
    ...font, '-pointsize', '96', '-fill', '#1D4DCA', '-annotate', '+40+130', '1 2 3',
    '-fill', '#B45309', '-annotate', '+130+270', '10 20 30',
  ]);
  const abacus = draw(`${F}/images/abaco.jpg`, '480x300', '#FFF8E7', [
    '-fill', '#92400E', '-draw', 'rectangle 20,20 460,34', '-draw', 'rectangle 20,266 460,280',
    '-draw', 'rectangle 20,20 34,280', '-draw', 'rectangle 446,20 460,280',
    '-stroke', '#6B7280', '-strokewidth', '3', '-draw', 'line 34,90 446,90', '-draw', 'line 34,150 446,150', '-draw', 'line 34,210 446,210',
    '-stroke', 'none',
    ...[0, 1, 2].flatMap((row) => Array.from({ length: [3, 5, 7][row] }, (_, i) => {
      const y = 90 + row * 60;
      const x = 60 + i * 34;
      return ['-fill', ['#EF4444', '#22C55E', '#3B82F6'][row], '-draw', `circle ${x},${y} ${x + 15},${y}`];
    }).flat()),
  ]);
  const random = seeded(47);
  const marbles = [];
  while (marbles.length < 47) {
    const x = 40 + Math.round(random() * 220);
    const y = 70 + Math.round(random() * 200);
    if (marbles.every(([mx, my]) => (mx - x) ** 2 + (my - y) ** 2 >= 22 ** 2)) marbles.push([x, y]);
  }
  const jar = draw(`${F}/images/frasco-canicas.png`, '300x300', '#FFFFFF', [
    '-fill', '#E0F2FE', '-stroke', '#64748B', '-strokewidth', '4', '-draw', 'roundrectangle 20,50 280,292 24,24',
    '-fill', '#94A3B8', '-draw', 'rectangle 70,20 230,50', '-stroke', 'none',
    ...marbles.flatMap(([x, y], i) => ['-fill', ['#EF4444', '#3B82F6', '#F59E0B', '#22C55E', '#A855F7'][i % 5], '-draw', `circle ${x},${y} ${x + 9},${y}`]),
    '-colors', '32',
  ]);
  const triangle = draw(`${F}/images/triangulo.png`, '500x500', '#FFFFFF', [
    '-fill', '#BFDBFE', '-stroke', '#1E3A8A', '-strokewidth', '6', '-draw', 'polygon 250,80 70,420 430,420',
    '-stroke', 'none', '-fill', '#1E3A8A',
    '-draw', 'circle 250,80 259,80', '-draw', 'circle 70,420 79,420', '-draw', 'circle 430,420 439,420',
    '-colors', '16',
  ]);
  const board = draw(`${F}/images/pizarra.jpg`, '400x250', '#064E3B', [
    '-fill', '#FFFFFF', '-draw', 'line 20,200 380,200', '-draw', 'line 20,220 300,220',
  ], 50);
  const item = (name, label, bg) => t.icon(`${F}/images/tienda/${name}.png`, label, bg);
  const apple = item('manzana', 'manzana', '#FECACA');
  const banana = item('banana', 'banana', '#FEF08A');
  const pear = item('pera', 'pera', '#D9F99D');
  const stickers = img('pegatinas', 'pegatinas', '#FBCFE8');

  // ---------- pages ----------
  const coverHeading = say('Números hasta el 100', 'portada-titulo');
  const coverSubtitle = say('Contamos, ordenamos y comparamos', 'portada-subtitulo');
  const coverPage = page('numeros-1', 'Secuencia 1', 'Mira la portada y escucha el título.', [
    {
      type: 'sequence-cover', sequenceNumber: 1, sequenceTitle: 'Números hasta el 100',
      headingAudioSrc: coverHeading.url, headingAudioTimestamps: t.plain(coverHeading.timings),
      subtitle: 'Contamos, ordenamos y comparamos',
      subtitleAudioSrc: coverSubtitle.url, subtitleAudioTimestamps: t.plain(coverSubtitle.timings),
      imageSrc: numbersPicture, imageAlt: 'Números de colores',
    },
  ], [lse('numeros', 'Números', 'numeros')]);

  const readingPage = page('numeros-2', 'Las decenas', 'Lee el texto y mira el ábaco.', [
    heading('Las decenas', 'h-decenas', 1),
    text('Diez unidades forman una {{decena}}. El número 35 tiene 3 decenas y 5 unidades.', 't-decenas'),
    { type: 'image', src: abacus, alt: 'Un ábaco con bolas rojas, verdes y azules', fit: 'contain', caption: 'El ábaco nos ayuda a contar.' },
    { type: 'divider' },
    heading('Para recordar', 'h-recordar', 2),
    text('Para contar de diez en diez, sumamos una decena cada vez.', 't-caja-ambar', { background: true }),
    text('Después del 99 viene el 100: diez decenas forman una {{centena}}.', 't-caja-azul', { background: true, boxVariant: 'blue-border' }),
    heading('Dos ideas', 'h-ideas', 3),
    text('Los números crecen hacia la derecha.\nLos números más pequeños están a la izquierda.', 't-dos-parrafos', { background: true }),
  ]);

  const linePage = page('recta-1', 'La recta numérica', 'Completa los números que faltan.', [
    { type: 'number-line', caption: 'Completa la recta contando de 10 en 10.', start: 0, end: 100, step: 10, mode: 'fill',
      prefilledLabels: [0, 20, 50, 70, 100], successMessageAudioSrc: cheer },
    { type: 'number-line', caption: 'Elige un número y tócalo en su lugar de la recta.', start: 0, end: 20, step: 2, mode: 'place',
      targets: [6, 14], prefilledLabels: [0, 10, 20] },
  ], [lse('recta', 'Recta', 'recta')]);

  const chartPage = page('recta-2', 'La tabla de números', 'Escribe los números que faltan en la tabla.', [
    { type: 'hundreds-chart', caption: 'Escribe los números que faltan.', rangeStart: 1, rangeEnd: 40, blanks: [7, 15, 22, 29, 34, 40] },
    { type: 'count-card-grid', cards: [{ number: 3, icon: 'chick' }, { number: 5, icon: 'star' }, { number: 8, icon: 'circle' }], cols: 3 },
  ]);

  const tablesPage = page('tablas-1', 'Las tablas de multiplicar', 'Completa los productos que faltan.', [
    { type: 'multiplication-table', caption: 'Completa la tabla. Las casillas amarillas son dobles.', rows: [2, 3, 4, 5], cols: [1, 2, 3, 4, 5, 6],
      blanks: [[2, 4], [3, 3], [3, 6], [4, 5], [5, 2], [5, 6]], highlightCells: [[2, 2], [4, 4]] },
    { type: 'checkerboard', caption: 'Un tablero de 4 por 4 tiene 16 casillas.', rows: 4, cols: 4, cellSize: 48 },
  ]);

  const sharePage = page('tablas-2', 'Áreas y repartos', 'Cuenta los cuadraditos y reparte las galletas.', [
    { type: 'rectangle-area-grid', caption: 'Cuenta los cuadraditos del rectángulo.', rows: 3, cols: 5, askArea: true },
    { type: 'division-diagram', caption: 'Reparte 17 galletas entre 3 amigos.', total: 17, groups: 3, itemEmoji: '🍪', askPerGroup: true, askRemainder: true },
  ]);

  const shopPage = page('tienda-1', 'La librería', 'Mira los precios y resuelve los problemas.', [
    { type: 'price-board', boardTitle: 'Librería "La Escuela"',
      items: [{ label: 'Cuaderno', price: 45 }, { label: 'Lápiz', price: 12 }, { label: 'Goma', price: 8 }, { label: 'Regla', price: 20 }],
      problems: [
        { label: 'A', statement: 'Compras un cuaderno y un lápiz. ¿Cuánto pagas?', expectedTotal: 57 },
        { label: 'B', statement: 'Compras 3 gomas. ¿Cuánto pagas?', expectedTotal: 24 },
      ] },
    { type: 'price-board', boardTitle: 'Frutería "El Huerto"', boardImageSrc: board,
      items: [
        { label: 'Manzana', price: 15, imageSrc: apple, x: 0.2, y: 0.35 },
        { label: 'Banana', price: 10, imageSrc: banana, x: 0.72, y: 0.3 },
        { label: 'Pera', price: 12, imageSrc: pear, x: 0.45, y: 0.75 },
      ],
      problems: [{ label: 'C', statement: 'Compras una manzana y una pera. ¿Cuánto pagas?', expectedTotal: 27 }] },
  ]);

  const moneyPage = page('tienda-2', 'Billetes y monedas', 'Arma cada cantidad con billetes y monedas.', [
    { type: 'money-amount', prompt: 'Arma VL$35 con billetes y monedas.', mode: 'compose', target: 35, availableDenominations: [20, 10, 5, 1] },
    { type: 'money-amount', prompt: 'Calcula el cambio y ármalo.', mode: 'change', paidWith: 50, itemPrice: 35, availableDenominations: [10, 5, 1] },
  ]);

  const calculatorPage = page('calculadora-1', 'La calculadora', 'Calcula cada resultado y escríbelo.', [
    { type: 'calculator-chain', caption: 'Suma o resta lo que indica cada flecha.', showCalculatorIcon: true,
      rows: [{ start: 258, ops: ['+10', '+100', '-1'] }, { start: 1000, ops: ['-1', '-10', '+1000'] }] },
    { type: 'broken-calculator', caption: 'Las teclas 1 y 2 están rotas. Haz que la calculadora llegue a 12.', target: 12,
      disabledKeys: ['1', '2'], hint: 'Piensa en 6 + 6 o en 3 × 4.' },
  ]);

  const problemsPage = page('problemas-1', 'Problemas', 'Lee cada problema y responde con una oración completa.', [
    { type: 'word-problem-solver', prompt: 'Escribe qué sabes, qué quieres averiguar y la respuesta completa.',
      problems: [
        { label: '1', statement: 'En el autobús viajan 23 niños. En la parada suben 14 más. ¿Cuántos niños viajan ahora?', expectedAnswer: 'Ahora viajan 37 niños' },
        { label: '2', statement: 'Marta tiene 45 pegatinas y regala 18 a su hermano. ¿Cuántas pegatinas le quedan?', imageSrc: stickers, expectedAnswer: 'Le quedan 27 pegatinas' },
      ] },
    { type: 'word-problem-solver', prompt: 'Escribe solo la respuesta completa.', showFields: 'answer',
      problems: [{ label: '3', statement: 'Un paquete trae 6 galletas. ¿Cuántas galletas hay en 4 paquetes?', expectedAnswer: 'Hay 24 galletas' }] },
  ]);

  const strategyPage = page('problemas-2', '¿Cómo lo pensaron?', 'Elige la estrategia que resuelve el problema.', [
    { type: 'strategy-analysis', problemStatement: 'Hay 4 platos con 3 fresas cada uno. ¿Cuántas fresas hay en total?',
      options: [
        { characterName: 'Ana', strategyText: 'Sumo 3 + 3 + 3 + 3 = 12.', isCorrect: true },
        { characterName: 'Luis', strategyText: 'Sumo 4 + 3 = 7.', isCorrect: false },
        { characterName: 'Sofía', strategyText: 'Multiplico 4 × 4 = 16.', isCorrect: false },
      ] },
    { type: 'strategy-analysis', problemStatement: 'Hay 20 lápices para repartir entre 5 mesas. ¿Cuántos van a cada mesa? Elige todas las estrategias que sirven.',
      multiSelect: true, explanationLabel: 'Explica por qué funciona la estrategia que elegiste.',
      options: [
        { characterName: 'Pedro', strategyText: 'Reparto los lápices de uno en uno hasta que se acaban: 4 en cada mesa.', isCorrect: true },
        { characterName: 'Carla', strategyText: 'Busco qué número por 5 da 20: 4 × 5 = 20.', isCorrect: true },
        { characterName: 'Tomás', strategyText: 'Resto 20 − 5 = 15.', isCorrect: false },
      ] },
  ]);

  const estimatePage = page('medidas-1', 'Estimamos y medimos', 'Estima, cuenta y compara.', [
    { type: 'estimation', caption: '¿Cuántas canicas hay en el frasco? Primero estima y después cuenta.', imageSrc: jar,
      imageAlt: 'Un frasco lleno de canicas de colores', realCount: 47, rangeStart: 0, rangeEnd: 100, rangeStep: 10 },
    { type: 'height-compare',
      characters: [{ name: 'Ana', heightCm: 122 }, { name: 'Luis', heightCm: 135 }, { name: 'Sofía', heightCm: 128 }],
      questions: [
        { question: '¿Quién es el más alto?', expectedAnswer: 'Luis' },
        { question: '¿Quién es la más baja?', expectedAnswer: 'Ana' },
        { question: '¿Cuántos centímetros más mide Luis que Ana?', expectedAnswer: '13' },
      ] },
  ], [lse('medir', 'Medir', 'alto')]);

  const dataPage = page('medidas-2', 'Datos y calendario', 'Lee el gráfico y responde.', [
    { type: 'bar-chart', title: 'Frutas favoritas de 2.º B', categories: ['Manzana', 'Banana', 'Pera', 'Uva'], values: [6, 9, 3, 5],
      yLabel: 'Número de niños', yMax: 10, yStep: 2,
      questions: [
        { question: '¿Qué fruta eligieron más niños?', expectedAnswer: 'Banana' },
        { question: '¿Cuántos niños eligieron la pera?', expectedAnswer: '3' },
        { question: '¿Cuántos niños votaron en total?', expectedAnswer: '23' },
      ] },
    { type: 'calendar-month', monthName: 'Marzo', daysInMonth: 31, startDayOfWeek: 1, highlightDays: [8, 19] },
  ]);

  const geometryPage = page('medidas-3', 'El triángulo', 'Pon una letra en cada vértice.', [
    { type: 'geometry-figure', caption: 'Pon A en el vértice de arriba, B en el de abajo a la izquierda y C en el de abajo a la derecha.',
      imageSrc: triangle, imageAlt: 'Un triángulo azul con tres vértices marcados', labelBank: ['A', 'B', 'C', 'D'],
      targets: [{ x: 0.5, y: 0.1, expected: 'A' }, { x: 0.1, y: 0.9, expected: 'B' }, { x: 0.9, y: 0.9, expected: 'C' }] },
  ]);

  const fractionsPage = page('fracciones-1', 'Fracciones', 'Mira cada dibujo y escribe la fracción pintada.', [
    { type: 'fraction-visual', representation: 'rect', parts: 4, shaded: 1, question: '¿Qué fracción de la barra está pintada?', expectedAnswer: '1/4' },
    { type: 'fraction-visual', representation: 'circle', parts: 8, shaded: 3, question: '¿Qué fracción de la pizza está pintada?', expectedAnswer: '3/8' },
    { type: 'fraction-visual', representation: 'bottle', parts: 4, shaded: 3, caption: 'La botella tiene agua.', question: '¿Qué parte de la botella tiene agua?', expectedAnswer: '3/4' },
  ]);

  const coloursPage = page('fracciones-2', 'Pintamos', 'Pinta las casillas y los cálculos.', [
    { type: 'grid-coloring', caption: 'Pinta las casillas de la diagonal.', rows: 4, cols: 4, targetCells: [[0, 0], [1, 1], [2, 2], [3, 3]] },
    { type: 'grid-coloring', caption: 'Pinta 7 casillas, las que quieras.', rows: 3, cols: 5, expectedCount: 7, palette: ['#22C55E', '#A855F7'] },
    { type: 'grid-coloring', caption: 'Colorea libremente tu propio dibujo.', rows: 4, cols: 6 },
    { type: 'calc-match-by-color', caption: 'Elige un color y toca los cálculos que dan ese resultado.',
      calculations: [
        { expression: '6 + 6', result: 12 }, { expression: '5 + 5', result: 10 }, { expression: '20 - 8', result: 12 },
        { expression: '15 - 5', result: 10 }, { expression: '3 × 4', result: 12 }, { expression: '2 × 5', result: 10 },
      ],
      groups: [{ result: 12, color: '#B45309' }, { result: 10, color: '#1D4ED8' }] },
  ]);

  // The review counts as an evaluation: its header shows the evaluation pill.
  const reviewPage = page('repaso-1', 'Repaso', 'Repasa lo que aprendiste.', [
    { type: 'evaluation-header', text: 'Repaso de la secuencia' },
    { type: 'section', label: 'Recuerda', icon: 'star', children: [
      text('Para sumar 23 + 10 sumamos una decena: 23 + 10 = {{33}}.', 't-recuerda'),
      { type: 'letter-tiles', letters: ['1', '0', '+', '2', '3'] },
    ] },
    { type: 'sub-activity-group', children: [
      { label: 'A', children: [{ type: 'text', content: '40 + 10 = 50' }] },
      { label: 'B', children: [{ type: 'text', content: '65 − 10 = 55' }] },
      { label: 'C', children: [{ type: 'text', content: '99 + 1 = 100' }] },
    ] },
    { type: 'sub-activity', label: 'D', children: [
      { type: 'text', content: 'Toca el botón de la tabla del 2 para verla y vuelve después.' },
    ] },
    { type: 'activity-reference-button', label: 'Ver la tabla del 2', icon: 'eye', fasciculoSlug: SLUG, targetSlug: 'tabla-del-2' },
  ]);

  const selfPage = page('repaso-2', '¿Cómo me fue?', 'Marca cómo te sientes con cada tema.', [
    { type: 'self-assessment-bar-chart', caption: '¿Cómo lo hago?', items: [
      { key: 'A', statement: 'Cuento de 10 en 10 hasta el 100.' },
      { key: 'B', statement: 'Sumo y resto con dinero.' },
    ] },
    { type: 'self-assessment-emoji', prompt: '¿Cómo te sentiste?', items: [{ label: 'Con las tablas' }, { label: 'Con las fracciones' }] },
    { type: 'self-assessment-emoji', prompt: '¿Te resultó fácil o difícil?', emojiSet: ['hard'], items: [{ label: 'Los problemas' }] },
    { type: 'self-assessment-traffic-light', prompt: 'Marca con el semáforo.', items: [{ label: 'Uso la calculadora' }, { label: 'Leo un gráfico' }] },
  ]);

  const activity = (slug, number, type, title, description, color, pages, extra = {}) => ({
    id: number, slug, number, type, title, description,
    thumbnail_color: color,
    thumbnail_image: thumb(slug, color, title.split(' ')[0]),
    content: { totalPages: pages.length, pages, ...extra },
  });

  const sequences = [
    {
      id: 1, number: 1, title: 'Números hasta el 100', color: '#1D4DCA',
      activities: [
        activity('numeros', 1, 'lectura', 'Los números', 'Leemos los números y las decenas.', '#BFDBFE', [coverPage, readingPage]),
        activity('la-recta-numerica', 2, 'practica', 'La recta numérica', 'Completamos la recta y la tabla de números.', '#C7D2FE', [linePage, chartPage]),
        activity('tablas', 3, 'practica', 'Tablas y repartos', 'Multiplicamos, medimos áreas y repartimos.', '#DDD6FE', [tablesPage, sharePage]),
      ],
    },
    {
      id: 2, number: 2, title: 'Dinero y problemas', color: '#B45309',
      activities: [
        activity('la-tienda', 4, 'practica', 'La tienda', 'Compramos y pagamos con billetes y monedas.', '#FDE68A', [shopPage, moneyPage]),
        activity('calculadora', 5, 'practica', 'La calculadora', 'Sumamos y restamos con la calculadora.', '#FED7AA', [calculatorPage]),
        activity('problemas', 6, 'practica', 'Problemas', 'Resolvemos problemas y comparamos estrategias.', '#FECACA', [problemsPage, strategyPage]),
      ],
    },
    {
      id: 3, number: 3, title: 'Medidas, datos y geometría', color: '#047857',
      activities: [
        activity('medidas', 7, 'practica', 'Medidas y datos', 'Estimamos, comparamos alturas y leemos gráficos.', '#BBF7D0', [estimatePage, dataPage, geometryPage]),
        activity('fracciones', 8, 'practica', 'Fracciones y colores', 'Pintamos fracciones y casillas.', '#A7F3D0', [fractionsPage, coloursPage]),
        activity('repaso', 9, 'repaso', 'Repaso', 'Repasamos y pensamos cómo nos fue.', '#99F6E4', [reviewPage, selfPage]),
        activity('evaluacion-matematicas', 10, 'evaluacion', 'Evaluación', 'Comprobamos lo aprendido.', '#FDE68A', [], {
          questions: [
            { prompt: '¿Cuántas decenas tiene el número 70?', options: ['7', '70', '10'], correctIndex: 0, explanation: '70 son 7 decenas.' },
            { prompt: '¿Cuánto es 3 × 4?', options: ['7', '12', '34'], correctIndex: 1 },
            { prompt: 'Pagas con VL$50 algo que cuesta VL$35. ¿Cuánto te devuelven?', options: ['VL$15', 'VL$25', 'VL$85'], correctIndex: 0, explanation: '50 − 35 = 15.' },
            { prompt: '¿Qué fracción es una de cuatro partes iguales?', options: ['1/2', '1/4', '4/1'], correctIndex: 1 },
          ],
        }),
      ],
    },
  ];
  const total = sequences.reduce((n, s) => n + s.activities.length, 0);
  const detail = {
    id: 2,
    slug: SLUG,
    title: 'Matemáticas G2',
    subject: 'Matemáticas',
    grade: 2,
    description: 'Fascículo de muestra: números, dinero, problemas, medidas, fracciones y geometría.',
    is_published: true,
    cover_image: cover,
    sequences,
  };
  const listItem = { slug: SLUG, title: detail.title, grade: 2, total_activities: total, cover_image: cover, is_published: true };
  return { listItem, document: detail };
}
