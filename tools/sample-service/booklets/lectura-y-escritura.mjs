// Sample booklet "lectura-y-escritura" (grade 2): the alphabet, signs in the
// street, a fable, letters and messages, and the school newspaper.
import { literacyKit } from './literacy-kit.mjs';

export const SLUG = 'lectura-y-escritura';

export function makeLecturaYEscritura(media) {
  const k = literacyKit(media, `fasciculos/${SLUG}`);
  const { say, clip, wordClip, pic, lse, page, heading, prompted, activity } = k;

  // ---------- sequence 1: letters and signs ----------

  const names = { A: 'a', B: 'be', C: 'ce', E: 'e', F: 'efe', G: 'ge', L: 'ele', M: 'eme', P: 'pe', S: 'ese', Ch: 'che', Ll: 'elle', Rr: 'erre' };
  const letterClip = (display) => clip(names[display], `letra-${display.toLowerCase()}`);
  const gridLetters = [
    ['A', 'árbol', 'arbol'], ['B', 'barco', 'barco'], ['C', 'casa', 'casa'], ['E', 'estrella', 'estrella'],
    ['F', 'flor', 'flor'], ['G', 'gato', 'gato'], ['L', 'luna', 'luna'], ['M', 'manzana', 'manzana'],
    ['P', 'pez', 'pez'], ['S', 'sol', 'sol'],
  ].map(([display, word, picture]) => ({ display, word, audioSrc: letterClip(display), wordSrc: wordClip(word), imageSrc: pic(picture) }));
  const digraphs = [['Ch', 'chocolate'], ['Ll', 'llave'], ['Rr', 'perro']]
    .map(([display, word]) => ({ display, word, isDigraph: true, audioSrc: letterClip(display), wordSrc: wordClip(word) }));
  const digraphsSaid = say('Los dígrafos son che, elle y erre.', 'digrafos');

  const alphabetPage = page('el-abecedario-1', 'El abecedario', 'Toca cada letra y escucha su nombre y una palabra.', [
    heading('Letras y palabras', 'h-letras'),
    { type: 'alphabet-grid', letters: [...gridLetters, ...digraphs], digraphsAudioSrc: digraphsSaid.src, digraphsAudioTimestamps: digraphsSaid.timestamps },
  ], [lse('abecedario', 'Abecedario', 'abecedario')]);

  const cursivePage = page('el-abecedario-2', 'Letra cursiva', 'Mira cómo se escribe cada letra en cursiva.', [
    { type: 'alphabet-cursive-grid', letters: ['A', 'B', 'C', 'E', 'F', 'G', 'L', 'M'].map((d) => ({ display: d, cursive: d.toLowerCase(), audioSrc: letterClip(d) }))
      .concat([{ display: 'Ch', cursive: 'ch', isDigraph: true, audioSrc: letterClip('Ch') }, { display: 'Ll', cursive: 'll', isDigraph: true, audioSrc: letterClip('Ll') }]),
    digraphsAudioSrc: digraphsSaid.src },
  ]);

  const fillPrompt = say('Toca una letra y escríbela en minúscula.', 'p-minusculas');
  const fillPage = page('el-abecedario-3', 'Mayúsculas y minúsculas', 'Escribe la minúscula de cada letra.', [
    { type: 'alphabet-fill-grid', prompt: 'Toca una letra y escríbela en minúscula.', promptAudioSrc: fillPrompt.src,
      letters: [['A', 'a'], ['B', 'b'], ['E', 'e'], ['M', 'm'], ['S', 's']].map(([display, expected]) => ({ display, expected, audioSrc: letterClip(display) }))
        .concat([{ display: 'Ch', expected: 'ch', isDigraph: true, audioSrc: letterClip('Ch') }]),
      digraphsAudioSrc: digraphsSaid.src, digraphsAudioTimestamps: digraphsSaid.timestamps,
      successMessage: '¡Escribiste todas las minúsculas!' },
  ]);

  const namesPage = page('el-abecedario-4', 'Nombres de mis compañeros', 'Escribe un nombre que empiece con cada letra.', [
    prompted('name-writing-grid', 'Escribe el nombre de un compañero o una compañera para cada letra.', 'p-nombres', {
      entries: [['M', 'Marta'], ['P', 'Pablo'], ['S', 'Sofía'], ['L', 'Lucas']].map(([letter, example]) => ({ letter, example, audioSrc: letterClip(letter) })),
    }),
  ]);

  const refSaid = clip('La be de barco.', 'ref-b');
  const bebeSaid = clip('El bebé toma su biberón.', 'bebe');
  const comparePage = page('letras-parecidas-1', 'La be y la de', 'Busca la letra be en las palabras marcadas.', [
    { type: 'letter-comparison', reference: 'La {{b}} de {{barco}}', referenceAudioSrc: refSaid,
      interactive: 'El {{bebé}} toma su {{biberón}}.', interactiveAudioSrc: bebeSaid, targetLetters: ['b'],
      hint: 'La be tiene la barriga hacia la derecha.', hintAudioSrc: clip('La be tiene la barriga hacia la derecha.', 'hint-b'),
      successMessage: '¡Encontraste todas las be!' },
    { type: 'divider' },
    { type: 'vowel-highlight', words: ['PAN', 'CINE', 'MUSEO'], wordAudioSrc: { PAN: wordClip('pan'), CINE: wordClip('cine'), MUSEO: wordClip('museo') } },
  ], [lse('letras', 'Letras', 'letras')]);

  const signsPage = page('letreros-1', 'Letreros de la calle', 'Completa las letras que faltan en cada letrero.', [
    { type: 'sign-fill', items: [
      { template: 'p_n', answers: ['a'], audioSrc: wordClip('pan') },
      { template: 'l_ch_', answers: ['e', 'e'], audioSrc: wordClip('leche') },
      { template: 'fr_tas', answers: ['u'], audioSrc: wordClip('frutas') },
    ] },
    { type: 'sign-fill', variant: 'card', items: [
      { template: 'c_sa', answers: ['a'], audioSrc: wordClip('casa') },
      { template: 'm_sa', answers: ['e'], audioSrc: wordClip('mesa') },
    ], successMessage: '¡Completaste las tarjetas!' },
  ]);

  const orderSignsPage = page('letreros-2', 'Ordenamos letreros', 'Ordena los letreros y escribe el nombre de tu tienda.', [
    prompted('sign-ordering', 'Ordena los letreros de la palabra más corta a la más larga.', 'p-ordena-letreros', {
      items: [
        { phrase: 'FRUTAS', sortValue: 6, audioSrc: wordClip('frutas') },
        { phrase: 'PAN', sortValue: 3, audioSrc: wordClip('pan') },
        { phrase: 'PESCADO', sortValue: 7, audioSrc: wordClip('pescado') },
        { phrase: 'LECHE', sortValue: 5, audioSrc: wordClip('leche') },
      ],
      sortLabel: 'letras',
    }),
    { type: 'sign-writing', prompt: 'Escribe el nombre de tu tienda favorita.', imageSrc: pic('casa'), imageAlt: 'Una tienda con su letrero vacío', placeholder: 'Nombre de la tienda' },
  ]);

  const countPage = page('letreros-3', 'Contamos palabras', 'Cuenta las palabras de cada cartel y escribe el número.', [
    // Each sign repeats one word: the child types how many times.
    { type: 'word-count', items: [
      { phrase: 'pan pan pan', answer: 3, audioSrc: wordClip('pan') },
      { phrase: 'leche leche', answer: 2, audioSrc: wordClip('leche') },
    ] },
    { type: 'word-count', variant: 'card', items: [
      { phrase: 'casa casa casa casa', answer: 4, audioSrc: wordClip('casa') },
      { phrase: 'mesa', answer: 1, audioSrc: wordClip('mesa') },
    ] },
    { type: 'word-count', variant: 'arrow', items: [
      { phrase: 'frutas frutas', answer: 2 },
      { phrase: 'pescado pescado pescado', answer: 3 },
    ], successMessage: '¡Contaste las palabras de las flechas!' },
  ]);

  // ---------- sequence 2: a fable, letters and the newspaper ----------

  const fable = [
    'Un zorro tenía mucha hambre.',
    'Vio unas uvas moradas en una parra muy alta.',
    'Saltó una vez y saltó dos veces, pero no pudo alcanzarlas.',
    'Entonces se fue y dijo: "Esas uvas están verdes".',
  ];
  const fableSaid = say(fable.join(' '), 'zorro');
  const fableTitle = say('El zorro y las uvas', 'zorro-titulo');
  const fablePage = page('el-zorro-1', 'El zorro y las uvas', 'Lee la fábula y cuenta las palabras.', [
    { type: 'story-reading', title: 'El zorro y las uvas', authorLine: 'Fábula de **Esopo**',
      paragraphs: [fable[0] + ' ' + fable[1], fable[2], fable[3]], imageSrc: pic('arbol'), imageAlt: 'Una parra alta junto al camino',
      fullAudioSrc: fableSaid.src, fullAudioTimestamps: fableSaid.words,
      titleAudioSrc: fableTitle.src, titleAudioTimestamps: fableTitle.words,
      wordCount: { items: [{ phrase: 'saltó', answer: 2 }, { phrase: 'hambre', answer: 1 }] } },
  ], [lse('zorro', 'Zorro', 'zorro')]);

  const fableFillPage = page('el-zorro-2', 'Completamos la fábula', 'Escribe o elige la palabra que falta.', [
    { type: 'story-fill-blanks', lines: [
      { template: 'El {blank} tenía mucha hambre.', answers: ['zorro'] },
      { template: 'Las uvas estaban muy {blank}.', answers: ['altas'] },
    ] },
    { type: 'divider' },
    { type: 'story-fill-blanks', lines: [
      { template: 'El zorro saltó {blank} veces.', answers: ['dos'] },
      { template: 'Dijo que las uvas estaban {blank}.', answers: ['verdes'] },
    ], wordBank: ['verdes', 'tres', 'dos', 'dulces'] },
  ]);

  // The alphabet button of "word-ordering" always shows this picture from the media server.
  media.drawing('fasciculos/lengua-espanola/images/abecedario/mascota-abecedario.png', { w: 208, h: 208, bg: 'none', shapes: [
    { fill: '#F472B6', draw: 'circle 104,110 104,34' }, { fill: '#FFFFFF', draw: 'circle 84,96 84,82' }, { fill: '#FFFFFF', draw: 'circle 124,96 124,82' },
    { fill: '#1F2937', draw: 'circle 86,98 86,91' }, { fill: '#1F2937', draw: 'circle 126,98 126,91' }, { fill: '#9D174D', draw: 'ellipse 104,140 22,12 0,180' },
  ] });

  const fableOrderPage = page('el-zorro-3', 'Ordenamos', 'Ordena las frases, las palabras y las letras.', [
    prompted('sentence-ordering', 'Numera las frases en el orden de la fábula.', 'p-numera-zorro', {
      items: [
        { text: 'El zorro salta para alcanzar las uvas.', correctPosition: 2 },
        { text: 'El zorro se va enfadado.', correctPosition: 3 },
        { text: 'El zorro ve unas uvas.', correctPosition: 1 },
      ],
    }),
    prompted('word-ordering', 'Ordena los animales en orden alfabético.', 'p-alfabetico', {
      words: ['delfín', 'burro', 'ardilla', 'caballo'], correctOrder: ['ardilla', 'burro', 'caballo', 'delfín'],
      showAlphabetReference: true,
      wordAudio: Object.fromEntries(['delfín', 'burro', 'ardilla', 'caballo'].map((w) => [w, wordClip(w)])),
    }),
    prompted('word-ordering', 'Ordena estas palabras en orden alfabético.', 'p-alfabetico-2', {
      words: ['oso', 'luna', 'nube', 'mar'], correctOrder: ['luna', 'mar', 'nube', 'oso'], layout: 'diagonal', showLetterCount: false,
      hint: 'Mira la primera letra de cada palabra.',
    }),
    { type: 'drag-drop', prompt: 'Ordena las letras para formar la palabra uva.', items: ['v', 'a', 'u'], correctOrder: ['u', 'v', 'a'],
      hint: 'Empieza por la vocal u.' },
  ]);

  const cardSaid = say('Lunes 3 de marzo. Querida abuela: Te echo de menos. Un abrazo, Lucía', 'tarjeta');
  const messagesPage = page('cartas-1', 'Cartas y mensajes', 'Lee la tarjeta y completa las letras que faltan.', [
    { type: 'message-cards', cards: [
      { date: 'Lunes 3 de marzo', recipient: 'Querida abuela:', body: 'Te echo de menos.', signature: 'Un abrazo, Lucía', audioSrc: cardSaid.src, audioTimestamps: cardSaid.words },
    ] },
    { type: 'message-fill-blanks', cards: [
      { template: 'Gr_cias por el r_galo.', answer: 'Gracias por el regalo.', audioSrc: clip('Gracias por el regalo.', 'gracias') },
      { template: '¡Feliz cumplea_os!\nTu amig_, Pablo', answer: '¡Feliz cumpleaños!\nTu amigo, Pablo' },
    ], hint: 'Lee la palabra entera en voz alta.' },
  ]);

  const writePage = page('cartas-2', 'Escribimos una invitación', 'Escribe la tarjeta y ayuda a Pedro con su carta.', [
    { type: 'message-card-writing', dateFields: [{ placeholder: 'día' }, { placeholder: 'mes' }], recipientPlaceholder: 'Querido o querida…',
      bodyLines: ['Te invito a mi _ el sábado.', '___'], signaturePlaceholder: 'Tu nombre' },
    { type: 'friendship-mailbox', cards: [
      { characterName: 'Pedro', characterImage: pic('perro'), speechBubble: '¡Ayúdame a terminar mi carta!',
        speechAudioSrc: clip('¡Ayúdame a terminar mi carta!', 'pedro'),
        date: 'Martes 4 de marzo', recipient: 'Querida Ana:',
        lines: [{ template: 'Te _ mucho.', answers: ['quiero'] }, { template: '¿Quieres _ conmigo al parque?', answers: ['jugar'] }],
        closing: 'Tu amigo, Pedro' },
    ], hint: 'Piensa qué le dirías a una amiga.' },
  ]);

  const card = { date: 'Jueves 6 de marzo', recipient: 'Querida Ana:', body: 'Mañana vamos al parque.', signature: 'Tu amiga, Sara' };
  const spotPage = page('cartas-3', 'Buscamos errores', 'Compara las tarjetas y toca lo que cambia.', [
    prompted('spot-differences', 'Toca las palabras que están mal escritas.', 'p-toca-mal', {
      totalDifferences: 2, correctCard: card,
      errorLines: [
        [{ text: 'Jueves 6 de marzo' }],
        [{ text: 'Querida ' }, { text: 'ana', isDifference: true }, { text: ':' }],
        [{ text: 'Mañana vamos al ' }, { text: 'parke', isDifference: true }, { text: '.' }],
        [{ text: 'Tu amiga, Sara' }],
      ] }),
    prompted('spot-differences', 'Toca las palabras que ya están corregidas.', 'p-toca-bien', {
      mode: 'tap-correct', totalCorrections: 2,
      wrongCard: { ...card, recipient: 'Querida ana:', body: 'Mañana vamos al parke.' },
      correctCardLines: [
        [{ text: 'Jueves 6 de marzo' }],
        [{ text: 'Querida ' }, { text: 'Ana', isCorrection: true }, { text: ':' }],
        [{ text: 'Mañana vamos al ' }, { text: 'parque', isCorrection: true }, { text: '.' }],
        [{ text: 'Tu amiga, Sara' }],
      ] }),
  ]);

  const chatPage = page('cartas-4', 'Mensajes con la abuela', 'Pon los signos que faltan en el chat.', [
    { type: 'chat-punctuation', contactName: 'Abuela', messages: [
      { sender: 'Abuela', side: 'left', template: '_Hola, Lucía_', answers: ['¡', '!'] },
      { sender: 'Lucía', side: 'right', template: '_Cómo estás, abuela_', answers: ['¿', '?'] },
      { sender: 'Abuela', side: 'left', template: 'Muy bien. _Vienes el domingo_', answers: ['¿', '?'] },
    ], hintAudioSrc: clip('Revisa los signos marcados en rojo.', 'hint-signos') },
  ]);

  const paper = media.drawing(`fasciculos/${SLUG}/images/carta-grande.png`, { w: 480, h: 360, bg: '#FEF3C7',
    shapes: [{ fill: '#FFFFFF', draw: 'rectangle 40,20 440,340' }, { fill: '#CBD5E1', draw: 'rectangle 70,150 410,154' }, { fill: '#CBD5E1', draw: 'rectangle 70,190 410,194' }, { fill: '#CBD5E1', draw: 'rectangle 70,230 410,234' }] });
  const overlay = [
    { id: 'fecha', text: '3 de marzo', top: 10, left: 60 },
    { id: 'saludo', text: 'Querida Ana:', top: 26, left: 14 },
    { id: 'firma', text: 'Tu amiga, Sara', top: 78, left: 52 },
  ];
  const partsPage = page('cartas-5', 'Las partes de una carta', 'Une cada nombre con su parte de la carta.', [
    { type: 'labeled-diagram', imageSrc: paper, imageAlt: 'Una carta con fecha, saludo y firma', interactive: true, overlayTexts: overlay,
      labels: [{ text: 'Fecha', targetId: 'fecha', audioSrc: wordClip('fecha') }, { text: 'Saludo', targetId: 'saludo', audioSrc: wordClip('saludo') }, { text: 'Firma', targetId: 'firma', audioSrc: wordClip('firma') }] },
    { type: 'labeled-diagram', imageSrc: pic('carta'), imageAlt: 'Un sobre con su sello', labelColor: '#1D4ED8',
      labels: [{ text: 'Sobre', subtitle: 'lleva la carta', targetId: 'sobre' }, { text: 'Sello', subtitle: 'paga el envío', targetId: 'sello' }] },
    { type: 'label-fill-blanks', imageSrc: paper, imageAlt: 'Una carta con fecha, saludo y firma',
      items: [{ template: 'f_cha', answer: 'fecha' }, { template: 's_lud_', answer: 'saludo' }, { template: 'fi_ma', answer: 'firma' }],
      matchTargets: [
        { answer: 'fecha', top: 6, left: 58, width: 34, height: 12 },
        { answer: 'saludo', top: 22, left: 12, width: 36, height: 12 },
        { answer: 'firma', top: 74, left: 50, width: 40, height: 12 },
      ],
      matchPhasePrompt: 'Ahora toca cada nombre y luego su lugar en la carta.' },
  ], [lse('carta', 'Carta', 'carta')]);

  const news = { date: 'Viernes 7 de marzo', headline: 'La escuela planta un huerto', paragraphs: [
    { text: 'Los niños de segundo grado plantaron tomates y lechugas en el patio.' },
    { text: 'Cada mañana riegan las plantas con la maestra Rosa.' },
  ] };
  const newsPage = page('el-periodico-1', 'El periódico de la escuela', 'Lee la noticia y une cada pregunta con su respuesta.', [
    { type: 'newspaper-article', ...news },
    { type: 'news-question-match', newspaper: news,
      questions: [{ question: '¿Qué plantaron?', zoneId: 'que' }, { question: '¿Dónde?', zoneId: 'donde' }, { question: '¿Con quién riegan?', zoneId: 'quien' }],
      zones: [{ id: 'donde', text: 'En el patio' }, { id: 'quien', text: 'Con la maestra Rosa' }, { id: 'que', text: 'Tomates y lechugas' }] },
  ], [lse('periodico', 'Periódico', 'periodico')]);

  const newsPartsPage = page('el-periodico-2', 'Partes de la noticia', 'Escribe el nombre de cada parte y elige el documento.', [
    { type: 'news-parts-fill', newspaper: news, labels: [
      { position: 'top-left', segments: ['La', null], answers: ['fecha'], anchorId: 'date' },
      { position: 'top-right', segments: ['El', null], answers: ['titular'], alternatives: [['título']], anchorId: 'headline' },
      { position: 'bottom-left', segments: ['El', null], answers: ['texto'], alternatives: [['cuerpo']], anchorId: 'body' },
    ] },
    { type: 'document-selection', correctIndex: 1, documents: [
      { icon: 'cart', title: 'Lista de compras', items: ['pan', 'leche', 'manzanas'] },
      { icon: 'newspaper', title: 'La escuela planta un huerto', leadText: 'Viernes 7 de marzo', paragraphs: ['Los niños plantaron tomates y lechugas.'] },
      { icon: 'book', title: 'El zorro y las uvas', authorLine: 'Fábula de **Esopo**', paragraphs: ['Un zorro tenía mucha hambre.'] },
    ], successMessage: '¡Sí! La noticia está en el periódico.' },
  ]);

  const docsPage = page('el-periodico-3', '¿Qué es cada cosa?', 'Elige el documento que sirve para hacer la compra.', [
    { type: 'document-selection', layout: 'row', titleColor: 'neutral', correctIndex: 0, documents: [
      { icon: 'cart', title: 'Lista de compras', items: ['huevos', 'arroz', 'tomates'], titleAudioSrc: clip('Lista de compras', 'doc-lista') },
      { icon: 'image', title: 'Foto del huerto', imageSrc: pic('flor'), imageAlt: 'Una flor del huerto', titleAudioSrc: clip('Foto del huerto', 'doc-foto') },
    ] },
    { type: 'activity-reference-button', label: 'Volver a leer la noticia', icon: 'newspaper', fasciculoSlug: SLUG, targetSlug: 'el-periodico' },
  ]);

  const sequences = [
    { id: 11, number: 1, title: 'Letras y letreros', color: '#2F7D38', activities: [
      activity('el-abecedario', 1, 'lectura', 'El abecedario', 'Letras, palabras y nombres.', '#BBF7D0', [alphabetPage, cursivePage, fillPage, namesPage]),
      activity('letras-parecidas', 2, 'escritura', 'Letras parecidas', 'Buscamos la be y las vocales.', '#FEF08A', [comparePage]),
      activity('letreros', 3, 'escritura', 'Letreros de la calle', 'Leemos y escribimos letreros.', '#FED7AA', [signsPage, orderSignsPage, countPage]),
    ] },
    { id: 12, number: 2, title: 'Leemos y escribimos', color: '#1F6F96', activities: [
      activity('el-zorro', 4, 'lectura', 'El zorro y las uvas', 'Una fábula para leer y ordenar.', '#BAE6FD', [fablePage, fableFillPage, fableOrderPage]),
      activity('cartas', 5, 'escritura', 'Cartas y mensajes', 'Leemos, corregimos y escribimos cartas.', '#FBCFE8', [messagesPage, writePage, spotPage, chatPage, partsPage]),
      activity('el-periodico', 6, 'lectura', 'El periódico', 'La noticia del huerto de la escuela.', '#DDD6FE', [newsPage, newsPartsPage, docsPage]),
    ] },
  ];
  return k.booklet({ id: 11, slug: SLUG, title: 'Lectura y escritura G2', subject: 'Lengua Española', grade: 2,
    description: 'Fascículo de muestra: el abecedario, letreros, una fábula, cartas y el periódico.',
    coverColor: '#1F6F96', coverLabel: 'Lectura', sequences });
}
