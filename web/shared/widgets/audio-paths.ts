// Clips that blocks request from the interface's own origin; the files are
// ours and ship with the interface, so they play offline.

/** Right-answer clip. */
export const FEEDBACK_WELL_DONE = '/audio/actividades/shared/feedback/muy-bien.mp3';
/** Wrong-answer clip (not the spoken prompt of the same name below). */
export const FEEDBACK_TRY_AGAIN = '/audio/actividades/shared/feedback/intenta-de-nuevo.mp3';

export const VOICE_PROMPT_BASE = '/audio/actividades/shared/voz';

export const VOICE_TRY_AGAIN = `${VOICE_PROMPT_BASE}/intenta-de-nuevo.mp3`;
export const VOICE_CHECK_ORDER = `${VOICE_PROMPT_BASE}/revisa-el-orden.mp3`;
export const VOICE_CHECK_LETTER_COUNT = `${VOICE_PROMPT_BASE}/revisa-conteo-letras.mp3`;
export const VOICE_FILL_ALL_BOXES = `${VOICE_PROMPT_BASE}/completa-todas-casillas.mp3`;
export const VOICE_CHECK_RED_LETTERS = `${VOICE_PROMPT_BASE}/revisa-letras-en-rojo.mp3`;
export const VOICE_CHECK_RED_FIELDS = `${VOICE_PROMPT_BASE}/revisa-campos-en-rojo.mp3`;
export const VOICE_NAME_INVALID = `${VOICE_PROMPT_BASE}/nombre-invalido.mp3`;
export const VOICE_NAME_TOO_SHORT = `${VOICE_PROMPT_BASE}/nombre-muy-corto.mp3`;
export const VOICE_NAME_TOO_LONG = `${VOICE_PROMPT_BASE}/nombre-muy-largo.mp3`;
export const VOICE_NAME_LETTERS_ONLY = `${VOICE_PROMPT_BASE}/nombre-solo-letras.mp3`;
export const VOICE_NAME_WRONG_FIRST_LETTER = `${VOICE_PROMPT_BASE}/nombre-primera-letra-incorrecta.mp3`;
export const VOICE_NAME_IS_EXAMPLE = `${VOICE_PROMPT_BASE}/nombre-es-ejemplo.mp3`;
export const VOICE_CORRECT_WELL_DONE = `${VOICE_PROMPT_BASE}/correcto-muy-bien.mp3`;
export const VOICE_WAITING_FOR_TEACHER = `${VOICE_PROMPT_BASE}/esperando-profesor.mp3`;
