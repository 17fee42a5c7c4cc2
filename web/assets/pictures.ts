// Imported so the build hashes them into /assets/ under their own names.
import capa from './pictures/capa.webp';
import yuca from './pictures/yuca.webp';
import pollito from './pictures/pollito.webp';
import gallina from './pictures/gallina.webp';
import pollitoChar from './pictures/pollito-char.webp';

/** Book covers of the login screen's shelf. */
export const COVER_CAPA = capa;
export const COVER_YUCA = yuca;
export const COVER_POLLITO = pollito;

/** Characters standing on the shelf. */
export const CHARACTER_GALLINA = gallina;
export const CHARACTER_POLLITO = pollitoChar;
