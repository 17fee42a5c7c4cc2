// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { ApiError } from './api-client';
import { OFFLINE_MESSAGE, failedTo, failureDetail, failureKind, failureMessage, mayBeTheConnection } from './failure-text';

const URL = 'http://127.0.0.1:8765/api/books/no-existe/';

describe('failureMessage', () => {
  it.each([
    // The host's relay and download texts.
    ['HTTP 404 Not Found', `HTTP 404 Not Found fetching ${URL}`, 'Este contenido no está en el servidor. Intenta de nuevo más tarde.'],
    ['HTTP 410 Gone', `HTTP 410 Gone fetching ${URL}`, 'Este contenido no está en el servidor. Intenta de nuevo más tarde.'],
    ['HTTP 403', `HTTP 403 Forbidden fetching ${URL}`, 'El servidor no dejó abrir este contenido. Intenta de nuevo más tarde.'],
    ['HTTP 429', `HTTP 429 Too Many Requests fetching ${URL}`, 'El servidor está muy ocupado. Espera un minuto e intenta de nuevo.'],
    ['HTTP 503', `HTTP 503 Service Unavailable fetching ${URL}`, 'El servidor está muy ocupado. Espera un minuto e intenta de nuevo.'],
    ['HTTP 500', `HTTP 500 Internal Server Error fetching ${URL}`, 'El servidor tiene un problema. Intenta de nuevo en unos minutos.'],
    ['an unknown status', `HTTP 599 <unknown status code> fetching ${URL}`, 'El servidor tiene un problema. Intenta de nuevo en unos minutos.'],
    ['HTTP 418', `HTTP 418 I'm a teapot fetching ${URL}`, 'El servidor no entregó este contenido. Intenta de nuevo más tarde.'],
    ['a manifest status', 'manifest HTTP 404 Not Found para el-pollito-pito', 'Este contenido no está en el servidor. Intenta de nuevo más tarde.'],
    ['a refused connection', `network error fetching ${URL}: Failed to connect to 127.0.0.1 port 8765: Connection refused`, OFFLINE_MESSAGE],
    ['an unknown host', `network error calling ${URL}: Could not resolve host: api.example`, OFFLINE_MESSAGE],
    ['a hang-up', `network error fetching ${URL}: Empty reply from server`, OFFLINE_MESSAGE],
    ['the host\'s own offline text', OFFLINE_MESSAGE, OFFLINE_MESSAGE],
    ['a cut body', `failed to read body of ${URL}: Recv failure: Connection reset by peer`, OFFLINE_MESSAGE],
    ['a time-out', `network error fetching ${URL}: Operation timed out after 60000 milliseconds`, 'El servidor tarda demasiado en responder. Verifica tu internet e intenta de nuevo.'],
    ['a slow body', `failed to read body of ${URL}: operation timed out: no data received for 30000 ms`, 'El servidor tarda demasiado en responder. Verifica tu internet e intenta de nuevo.'],
    ['a body over the limit', `failed to read body of ${URL}: response body larger than 64 MiB`, 'Este contenido es demasiado grande para abrirlo. Intenta de nuevo más tarde.'],
    ['a manifest over the limit', 'no se pudo leer el manifest (¿conexión?): el manifest supera 8 MiB', 'Este contenido es demasiado grande para abrirlo. Intenta de nuevo más tarde.'],
    ['an answer too large for the page', 'the answer is too large to send to the page: 70 MiB, over the limit of 64 MiB', 'Este contenido es demasiado grande para abrirlo. Intenta de nuevo más tarde.'],
    ['a list too long', `La lista del servidor es demasiado larga (más de 1000 elementos): ${URL}`, 'Este contenido es demasiado grande para abrirlo. Intenta de nuevo más tarde.'],
    ['a manifest that is no manifest', 'no se pudo leer el manifest (¿conexión?): invalid type for `assets`: expected an array', 'Lo que envió el servidor no se pudo leer. Intenta de nuevo más tarde.'],
    ['a page that is no JSON', new SyntaxError('JSON Parse error: Unexpected identifier "oops"'), 'Lo que envió el servidor no se pudo leer. Intenta de nuevo más tarde.'],
    ['an empty page', new TypeError(`página vacía en ${URL}`), 'Lo que envió el servidor no se pudo leer. Intenta de nuevo más tarde.'],
    ['a full disk while writing', 'database or disk is full', 'No queda espacio en el disco. Libera espacio e intenta de nuevo.'],
    ['a folder that cannot be made', 'failed to create base dir: Permission denied', 'Aulavera no puede escribir en su carpeta de datos. Cierra Aulavera, vuelve a abrirla e intenta de nuevo.'],
    ['a deletion refused', 'failed to delete /home/a/.local/share/org.aulavera.app/book/x: Device or resource busy', 'Aulavera no puede escribir en su carpeta de datos. Cierra Aulavera, vuelve a abrirla e intenta de nuevo.'],
    ['an account call answered 500', new ApiError(500, 'HTTP 500'), 'El servidor tiene un problema. Intenta de nuevo en unos minutos.'],
    ['anything else', 'unknown kind: video', 'Algo no salió bien. Intenta de nuevo.'],
    ['an empty rejection', undefined, 'Algo no salió bien. Intenta de nuevo.'],
  ])('%s', (_, failure, expected) => {
    expect(failureMessage(failure)).toBe(expected);
    // A message stored and shown again stays what it was.
    expect(failureMessage(expected)).toBe(expected);
  });

  it.each([
    ['the full disk, less its detail', 'No queda espacio en el disco: la descarga se detuvo. Libera espacio e intenta de nuevo. (No space left on device)', 'No queda espacio en el disco: la descarga se detuvo. Libera espacio e intenta de nuevo.'],
    ['no room to start, less its figures', 'No queda espacio en el disco: la descarga no pudo empezar. Libera espacio e intenta de nuevo. (se necesitan 12000 bytes y quedan 10000 libres)', 'No queda espacio en el disco: la descarga no pudo empezar. Libera espacio e intenta de nuevo.'],
    ['the refused refresh', 'No se pudo actualizar: el servidor no responde. Lo descargado se conserva; intenta de nuevo con internet.', null],
    ['files that failed', '2 archivo(s) no se pudieron descargar. Reintenta — lo ya descargado no se repite.', null],
    ['a booklet not downloaded', 'Fascículo no descargado: lengua-espanola', null],
  ])('keeps the program\'s own sentence: %s', (_, text, expected) => {
    expect(failureMessage(new Error(text))).toBe(expected ?? text);
  });

  it.each([
    [
      `El contenido no se pudo guardar: HTTP 404 Not Found fetching ${URL}. Reintenta con conexión.`,
      'El contenido no se pudo guardar: este contenido no está en el servidor. Reintenta con conexión.',
    ],
    ['No se pudo preparar la base local: database is locked', 'No se pudo preparar la base local: Aulavera no puede escribir en su carpeta de datos. Cierra Aulavera, vuelve a abrirla e intenta de nuevo.'],
  ])('gives a reason in the place of the detail its own sentence wraps: %s', (text, expected) => {
    expect(failureMessage(text)).toBe(expected);
    expect(failureMessage(expected)).toBe(expected);
  });

  it('never shows an address, a status line or an English word of the host', () => {
    const texts = [`HTTP 404 Not Found fetching ${URL}`, `network error calling ${URL}: Could not resolve host`, `failed to read body of ${URL}: x`];
    for (const text of texts) expect(failureMessage(text)).not.toMatch(/https?:|HTTP|fetching|network|failed/);
  });
});

describe('failedTo and failureKind', () => {
  it('puts the reason and the advice after what could not be done', () => {
    const text = failedTo('No se pudo iniciar sesión', 'JSON Parse error: Unexpected EOF');
    expect(text).toBe('No se pudo iniciar sesión: lo que envió el servidor no se pudo leer. Intenta de nuevo más tarde.');
    expect(failureMessage(text)).toBe(text);
  });

  it('reads the kind from an account error\'s status before its text', () => {
    expect(failureKind(new ApiError(404, 'network error'))).toBe('not-found');
  });

  it('keeps the whole detail for the log', () => {
    expect(failureDetail(new Error(`HTTP 404 Not Found fetching ${URL}`))).toBe(`HTTP 404 Not Found fetching ${URL}`);
    expect(failureDetail('texto')).toBe('texto');
  });
});

describe('mayBeTheConnection', () => {
  it.each([
    ['network error fetching http://h/: Could not resolve host: h', true],
    ['Operation timed out after 10000 milliseconds', true],
    [new Error('algo raro'), true],
    [new ApiError(404, 'Not Found'), false],
    ['HTTP 404 Not Found fetching http://h/api/books/x/', false],
    [new ApiError(403, 'Forbidden'), false],
    ['HTTP 503 Service Unavailable fetching http://h/', false],
    ['unexpected token < in JSON', false],
    ['database is locked', false],
  ])('%s: %s', (failure, expected) => {
    expect(mayBeTheConnection(failure)).toBe(expected);
  });
});
