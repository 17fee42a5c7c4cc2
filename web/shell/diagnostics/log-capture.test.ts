import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { LOG_CAPACITY, clearLogs, formatLogs, installLogCapture, logEntries, recordLogEntry } from './log-capture';

const AT = Date.UTC(2026, 2, 5, 14, 7, 9);

beforeEach(() => {
  clearLogs();
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(AT);
});

afterEach(() => {
  vi.useRealTimers();
});

describe('ring', () => {
  it('keeps the newest 500 entries, oldest first', () => {
    for (let i = 1; i <= 1000; i++) recordLogEntry('log', [`call ${i}`]);
    expect(logEntries).toHaveLength(LOG_CAPACITY);
    expect(logEntries[0].message).toBe('call 501');
    expect(logEntries.at(-1)?.message).toBe('call 1000');
  });

  it('drops only the first entry on the 501st call', () => {
    for (let i = 1; i <= 501; i++) recordLogEntry('info', [i]);
    expect(logEntries).toHaveLength(500);
    expect(logEntries[0].message).toBe('2');
  });

  it('records on after a clear', () => {
    recordLogEntry('log', ['a']);
    clearLogs();
    expect(formatLogs()).toBe('(no logs yet)');
    recordLogEntry('log', ['b']);
    expect(logEntries.map((e) => e.message)).toEqual(['b']);
  });
});

describe('message text', () => {
  const cyclic: Record<string, unknown> = { name: 'ciclo' };
  cyclic.self = cyclic;

  it.each([
    ['texts and numbers', ['[storage] x', 3, true], '[storage] x 3 true'],
    ['plain objects and arrays as JSON', [{ a: 1 }, [1, 'b'], null], '{"a":1} [1,"b"] null'],
    ['undefined and no format directives', ['%s tiene', undefined], '%s tiene undefined'],
    ['a cyclic object in its default form', [cyclic], '[object Object]'],
  ])('%s', (_what, values, expected) => {
    recordLogEntry('log', values);
    expect(logEntries[0].message).toBe(expected);
  });

  it('an error object gives its name, message and stack', () => {
    const error = new TypeError('falló');
    recordLogEntry('error', ['[App] DB init failed:', error]);
    expect(logEntries[0].message).toBe(`[App] DB init failed: TypeError: falló\n${error.stack}`);
  });

  it('an error without a stack ends at the line break', () => {
    const error = new Error('sin pila');
    error.stack = undefined;
    recordLogEntry('error', [error]);
    expect(logEntries[0].message).toBe('Error: sin pila\n');
  });

  it('is fixed when recorded', () => {
    const value = { n: 1 };
    recordLogEntry('log', [value]);
    value.n = 2;
    expect(logEntries[0].message).toBe('{"n":1}');
  });
});

describe('export', () => {
  it('says so when the log is empty', () => {
    expect(formatLogs()).toBe('(no logs yet)');
  });

  it('writes one line per entry with UTC time and padded level', () => {
    recordLogEntry('log', ['uno']);
    recordLogEntry('info', ['dos']);
    recordLogEntry('warn', ['[storage] purge_empty_assets failed:', 'timeout']);
    vi.setSystemTime(AT + 61_000);
    recordLogEntry('error', ['cuatro\n  at línea']);
    expect(formatLogs()).toBe(
      [
        '[2026-03-05 14:07:09] LOG   uno',
        '[2026-03-05 14:07:09] INFO  dos',
        '[2026-03-05 14:07:09] WARN  [storage] purge_empty_assets failed: timeout',
        '[2026-03-05 14:08:10] ERROR cuatro',
        '  at línea',
      ].join('\n'),
    );
  });
});

describe('capture', () => {
  // The console is replaced by spies before the capture keeps it, so the
  // tests stay quiet and can see that the kept functions are still called.
  const spies = {
    log: vi.spyOn(console, 'log').mockImplementation(() => {}),
    info: vi.spyOn(console, 'info').mockImplementation(() => {}),
    warn: vi.spyOn(console, 'warn').mockImplementation(() => {}),
    error: vi.spyOn(console, 'error').mockImplementation(() => {}),
    debug: vi.spyOn(console, 'debug').mockImplementation(() => {}),
  };
  installLogCapture();
  installLogCapture();

  it('records the four levels once each and still prints them', () => {
    console.log('[App] a', 1);
    console.info('b');
    console.warn('c');
    console.error('d');
    console.debug('no se guarda');
    expect(logEntries.map((e) => [e.level, e.message])).toEqual([
      ['log', '[App] a 1'],
      ['info', 'b'],
      ['warn', 'c'],
      ['error', 'd'],
    ]);
    expect(spies.log).toHaveBeenCalledWith('[App] a', 1);
    expect(spies.debug).toHaveBeenCalledWith('no se guarda');
  });

  it('records window errors with the file and line', () => {
    window.dispatchEvent(
      new ErrorEvent('error', { message: 'Uncaught Error: boom', filename: 'app://localhost/main.js', lineno: 12, colno: 4 }),
    );
    expect(formatLogs()).toBe('[2026-03-05 14:07:09] ERROR window.onerror: Uncaught Error: boom at app://localhost/main.js:12');
  });

  it('records unhandled rejections with their reason', () => {
    // jsdom has no PromiseRejectionEvent; the listener reads only the reason.
    const event = Object.assign(new Event('unhandledrejection'), { reason: new Error('sin manejar') });
    window.dispatchEvent(event);
    expect(logEntries[0].level).toBe('error');
    expect(logEntries[0].message.startsWith('unhandledrejection: Error: sin manejar\n')).toBe(true);
  });
});
