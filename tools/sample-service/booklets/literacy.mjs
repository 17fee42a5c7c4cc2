// The literacy sample booklets, in catalogue order.
import { makeJuegosDePalabras } from './juegos-de-palabras.mjs';
import { makeLecturaYEscritura } from './lectura-y-escritura.mjs';

export const makeLiteracyBooklets = (media) => [makeLecturaYEscritura(media), makeJuegosDePalabras(media)];
