// The picture-book reader's Spanish interface texts. Screens read entries
// directly by section and key; there is no other language and no lookup by
// locale.

export const BOOK_STRINGS = {
  feedback: {
    correct: '¡Muy bien!',
    incorrect: '¡Intenta de nuevo!',
  },
  activityTypes: {
    letter_selection: 'Selección de Letras',
    syllable_completion: 'Completar Sílabas',
    character_quote: 'Personajes y Frases',
    sequence_ordering: 'Ordenar Secuencias',
    phrase_classification: 'Ordena las Frases',
    story_ending_choice: 'Elige un Final',
    default: 'Actividades',
  },
  activityDescriptions: {
    letter_selection: 'Identifica las letras correctas e incorrectas en las palabras del cuento',
    syllable_completion: 'Completa las palabras usando las sílabas correctas',
    character_quote: 'Relaciona las frases del cuento con los personajes que las dijeron',
    sequence_ordering: 'Ordena los eventos del cuento en la secuencia correcta',
    phrase_classification: 'Clasifica las frases del cuento en inicio, desarrollo y final',
    story_ending_choice: 'Imagina y elige un final para la historia',
    default: 'Practica con diferentes ejercicios',
  },
  activityIndex: {
    chooseOrStart: 'Elige un tipo de actividad o comienza el recorrido completo',
    startAll: 'Iniciemos',
    actAbbrev: 'act.',
    totalSummary: (total: number, groups: number) => `Total: ${total} actividades en ${groups} categorías`,
    // The plural ending is added only above one: "0 actividad".
    activityCount: (count: number) => `${count} actividad${count > 1 ? 'es' : ''}`,
  },
  activityRenderer: {
    continue: 'Continuar',
    nextGroup: 'Siguiente Grupo',
    next: 'Siguiente',
    previousGroup: 'Grupo Anterior',
    previous: 'Anterior',
    progressOf: (position: number, size: number) => `${position} de ${size}`,
    unknownType: 'Tipo de Actividad Desconocido',
    unknownTypeMessage: 'Este tipo de actividad no está implementado',
  },
  buttons: {
    exit: 'Salir',
    retry: 'Reintentar',
    continue: 'Continuar',
  },
  characterQuote: {
    storyQuote: 'Frase del cuento:',
  },
  accessibility: {
    title: 'Opciones de Lectura',
    currentMode: 'Modo actual:',
    fixedView: 'Vista Fija',
    navigation: 'Navegación',
    contrast: 'Contraste',
    textSize: 'Tamaño del Texto',
    readerZoom: 'Zoom del Lector',
    fontType: 'Tipo de Fuente',
    textBackground: 'Fondo del Texto',
    audioSpeed: 'Velocidad del Audio',
    imageSize: 'Tamaño de la Imagen',
    narrationAudio: 'Narración de Audio:',
    narrationActivity: 'Narración de Actividad:',
    videoLSE: 'Videos LSE:',
    active: 'Activa',
    inactive: 'Inactiva',
    activePlural: 'Activos',
    inactivePlural: 'Inactivos',
    // Five labels, smallest setting first.
    sizeLabels: ['Muy pequeño', 'Pequeño', 'Normal', 'Grande', 'Muy grande'],
    fixedViewDescription: 'Vista fija centrada. Cambia el zoom para entrar en modo navegación.',
    navigationDescription: 'Modo navegación activo. Puedes hacer scroll para explorar la imagen ampliada.',
    readerZoomDescription:
      'Controla el tamaño del libro completo (imagen + texto juntos). El texto siempre mantiene su posición en la imagen.',
    bgTransparentDesc: 'Fondo completamente transparente. El texto tendrá color automático para contraste.',
    bgSemiTransparentDesc: 'Fondo semi-transparente. Buena legibilidad manteniendo visibilidad de la imagen.',
    bgSolidDesc: 'Fondo sólido. Máxima legibilidad del texto.',
    // Five labels, most transparent first.
    transparencyLabels: ['Transparente', 'Muy transparente', 'Semi-transparente', 'Poco transparente', 'Opaco'],
    fontModernDesc: 'Fuente moderna y legible',
    fontFriendlyDesc: 'Fuente amigable y redondeada',
  },
  bookReader: {
    pageNotFound: 'Página no encontrada',
    prevPage: 'Página anterior',
    nextPage: 'Página siguiente',
    /** The big arrows beside the page; the bar under it has the two above. */
    arrowPrev: 'Ir a la página anterior',
    arrowNext: 'Ir a la página siguiente',
    barLabel: 'Controles de lectura',
    offline: 'Sin conexión',
    loadingPage: 'Cargando página...',
    imageNotAvailable: 'Esta imagen no está disponible',
    tryLater: 'Por favor, intenta más tarde',
    retry: 'Reintentar',
    /** `number` is the 1-based page number. */
    pageAlt: (number: number) => `Página ${number}`,
    characterImage: 'Imagen del personaje',
    /** The picture beside an activity's word, named by the word it shows. */
    wordPicture: (word: string) => (word.trim() === '' ? 'Dibujo de la palabra' : `Dibujo de ${word.trim()}`),
  },
  glossary: {
    number: '#',
    audio: 'Audio',
    definition: 'Definición',
    word: 'Palabra',
    pictogram: 'Pictograma',
    signLanguage: 'Lengua de Señas',
    closeVideo: 'Cerrar video',
    helpText: 'Haz clic en los íconos para escuchar el audio o ver la lengua de señas',
  },
  sidebar: {
    contents: 'Contenidos',
    close: 'Cerrar',
    pageWithoutText: 'Página sin texto',
    bookPages: 'Páginas del libro',
    /** `index` is the 0-based page index. */
    pageOf: (index: number) => `Página ${index + 1}`,
    additionalResources: 'Recursos adicionales',
    activities: 'Actividades',
    interactiveExercises: (count: number) => `${count} ejercicios interactivos`,
    glossaryTitle: 'Glosario',
    glossaryDescription: 'Definiciones y lengua de señas',
    pageCount: (count: number) => `${count} páginas`,
    // One form for every count, "1 actividades" included.
    activityCount: (count: number) => `${count} actividades`,
  },
  lse: {
    disableLSE: 'Desactivar LSE',
    enableLSE: 'Activar LSE',
    showLSE: 'Mostrar LSE',
    collapseVideo: 'Contraer video',
    expandVideo: 'Expandir video',
    videoNotSupported: 'Tu navegador no soporta videos.',
    videoUnavailable: 'Video no disponible por el momento.',
    dragHint: 'Intérprete de lengua de señas. Arrastra para moverlo.',
  },
  audio: {
    pause: 'Pausa',
    play: 'Reproducir',
    pauseDescription: 'Pausar descripción de audio',
    playDescription: 'Reproducir descripción de audio',
  },
  header: {
    contents: 'Contenidos',
    accessibility: 'Accesibilidad',
  },
  descriptiveAudio: {
    loadError: 'Error cargando audio descriptivo',
  },
} as const;

export type BookStrings = typeof BOOK_STRINGS;

// Own keys only: an identifier such as "constructor" must not reach the
// object prototype.
function lookupOrDefault(section: Readonly<Record<string, string>> & { default: string }, type: string): string {
  return Object.hasOwn(section, type) ? (section[type] as string) : section.default;
}

/** The name of a book activity type; types without an entry are "Actividades". */
export function bookActivityTypeName(type: string): string {
  return lookupOrDefault(BOOK_STRINGS.activityTypes, type);
}

/** The one-line description of a book activity type, or the default one. */
export function bookActivityDescription(type: string): string {
  return lookupOrDefault(BOOK_STRINGS.activityDescriptions, type);
}
