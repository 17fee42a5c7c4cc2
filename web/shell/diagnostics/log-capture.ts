// The page's recent console output, uncaught errors and unhandled rejections,
// kept in memory so they can be read and copied from the downloads screen
// without developer tools. Nothing is written to disk or sent anywhere.

export type LogLevel = 'log' | 'info' | 'warn' | 'error';

export interface LogEntry {
  /** Milliseconds since the epoch. */
  ts: number;
  level: LogLevel;
  /** Built when recorded, so later changes of a logged object do not show. */
  message: string;
}

export const LOG_CAPACITY = 500;

const entries: LogEntry[] = [];

/** The ring, oldest first. */
export const logEntries: readonly LogEntry[] = entries;

const CAPTURED_LEVELS: readonly LogLevel[] = ['log', 'info', 'warn', 'error'];

let installed = false;

function defaultText(value: unknown): string {
  try {
    return String(value);
  } catch {
    // Objects without a prototype have no text form of their own.
    return Object.prototype.toString.call(value);
  }
}

function valueText(value: unknown): string {
  if (value instanceof Error) return `${value.name}: ${value.message}\n${value.stack ?? ''}`;
  if (typeof value === 'object') {
    try {
      return JSON.stringify(value) ?? defaultText(value);
    } catch {
      // Cyclic structures and the like.
      return defaultText(value);
    }
  }
  return defaultText(value);
}

export function recordLogEntry(level: LogLevel, values: readonly unknown[]): void {
  entries.push({ ts: Date.now(), level, message: values.map(valueText).join(' ') });
  if (entries.length > LOG_CAPACITY) entries.splice(0, entries.length - LOG_CAPACITY);
}

/** Wraps the four console levels and listens for uncaught failures; once per page. */
export function installLogCapture(): void {
  if (installed) return;
  installed = true;

  for (const level of CAPTURED_LEVELS) {
    const kept = console[level].bind(console);
    console[level] = (...args: unknown[]) => {
      recordLogEntry(level, args);
      kept(...args);
    };
  }

  window.addEventListener('error', (event: ErrorEvent) => {
    recordLogEntry('error', ['window.onerror:', event.message, 'at', `${event.filename}:${event.lineno}`]);
  });
  window.addEventListener('unhandledrejection', (event: PromiseRejectionEvent) => {
    recordLogEntry('error', ['unhandledrejection:', event.reason]);
  });
}

function formatLine({ ts, level, message }: LogEntry): string {
  const time = new Date(ts).toISOString().replace('T', ' ').slice(0, 19);
  return `[${time}] ${level.toUpperCase().padEnd(5)} ${message}`;
}

/** The whole log as text, one line per entry, oldest first. */
export function formatLogs(): string {
  if (entries.length === 0) return '(no logs yet)';
  return entries.map(formatLine).join('\n');
}

export function clearLogs(): void {
  entries.length = 0;
}
