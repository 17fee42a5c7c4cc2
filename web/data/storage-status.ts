// What the database open found wrong with the local storage, for the notice
// the shell shows. Null while everything can be saved.
import { createStore } from 'zustand/vanilla';

/** How a failed database statement failed, told apart by SQLite's own texts. */
export type StorageProblem = 'full' | 'read-only' | 'busy' | 'unsaved' | 'damaged' | 'newer' | 'unopened' | 'other';

const SQLITE_TEXTS: Array<[string, StorageProblem]> = [
  ['database or disk is full', 'full'],
  ['attempt to write a readonly database', 'read-only'],
  ['read-only file system', 'read-only'],
  ['database is locked', 'busy'],
  ['database table is locked', 'busy'],
  ['database disk image is malformed', 'damaged'],
  ['file is not a database', 'damaged'],
  // The host's own text for a file whose schema a later version of the program made.
  ['written by a newer version of aulavera', 'newer'],
];

export function classifyStorageError(error: unknown): StorageProblem {
  const text = (error instanceof Error ? error.message : String(error)).toLowerCase();
  for (const [needle, problem] of SQLITE_TEXTS) {
    if (text.includes(needle)) return problem;
  }
  return 'other';
}

/** The notice's text for each state the open can end in. */
export const STORAGE_MESSAGES = {
  full: 'El disco está lleno. Puedes seguir leyendo, pero Aulavera no puede guardar ajustes, avances ni descargas. Libera espacio y vuelve a abrir Aulavera.',
  'read-only': 'La carpeta de datos de Aulavera es de solo lectura. Puedes seguir leyendo, pero no se guardarán ajustes, avances ni descargas.',
  busy: 'Otro programa está usando los datos de Aulavera. Puedes seguir leyendo; los cambios que hagas se guardarán en cuanto el otro programa termine. Si cierras Aulavera antes, no se guardarán.',
  unsaved: 'Tus últimos cambios aún no se han guardado: otro programa está usando los datos de Aulavera. Se guardarán en cuanto termine; si cierras Aulavera antes, se perderán.',
  other: 'Aulavera no puede guardar cambios ahora. Puedes seguir leyendo, pero no se guardarán ajustes, avances ni descargas. Vuelve a abrir Aulavera.',
  damaged: 'Los datos guardados estaban dañados. Se guardó una copia aparte y Aulavera empezó con datos nuevos.',
  newer: 'Estos datos son de una versión más nueva de Aulavera. Puedes seguir leyendo, pero no se guardarán ajustes, avances ni descargas. Abre la versión más nueva de Aulavera para guardar cambios.',
  unopened: 'Aulavera no pudo abrir sus datos guardados: otro programa los está usando o no se pueden leer. No se ha borrado nada. Cierra los otros programas y vuelve a abrir Aulavera.',
} as const satisfies Record<StorageProblem, string>;

export interface StorageNotice {
  problem: StorageProblem;
  message: string;
}

/** What is said when changes that waited for another program's lock have all been saved. */
export const CHANGES_SAVED = 'Aulavera ya ha guardado tus cambios.';

/** `saved` counts the times changes that had waited were all saved (each one is said). */
export const storageStatus = createStore<{ notice: StorageNotice | null; saved: number }>()(() => ({ notice: null, saved: 0 }));

export function reportStorageProblem(problem: StorageProblem): void {
  storageStatus.setState({ notice: { problem, message: STORAGE_MESSAGES[problem] } });
}

export function dismissStorageNotice(): void {
  storageStatus.setState({ notice: null });
}

/**
 * Writes go through again: a notice that the lock kept changes from being
 * saved goes, and when the user had been told that changes waited, that they
 * are saved now is said.
 */
export function reportChangesSaved(said: boolean): void {
  storageStatus.setState((s) => ({
    notice: s.notice?.problem === 'busy' || s.notice?.problem === 'unsaved' ? null : s.notice,
    saved: said ? s.saved + 1 : s.saved,
  }));
}
