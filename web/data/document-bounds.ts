// Bounds on what a book or booklet document may hold. The readers lay out
// whatever a document lists, so one record with tens of thousands of entries
// or a text of megabytes froze the page; a document is cut to these bounds
// where it is read, and what was cut is said once in the diagnostic log.

export interface DocumentBounds {
  /** Entries of one list, and keys of one record. */
  maxEntries: number;
  /** Characters (UTF-16 code units) of one text. */
  maxTextLength: number;
  /** Lists and records nested within one another. */
  maxDepth: number;
  /** Values of the whole document, each entry of each list or record counted. */
  maxValues: number;
}

// Far past any real document: the sample library's longest list holds 34
// entries, its longest text 195 characters, its deepest value is 15 levels
// down and its largest document holds 2,216 values. A list takes the content
// API's own bound on a list; a text of 10,000 characters is a few pages of
// reading.
export const DOCUMENT_BOUNDS: DocumentBounds = {
  maxEntries: 1_000,
  maxTextLength: 10_000,
  maxDepth: 64,
  maxValues: 100_000,
};

export interface Cut {
  /** Where in the document, as "sequences[0].activities[2].title". */
  path: string;
  what: string;
}

const DROP = Symbol('drop');

/** A text cut to `length` code units, never between the two halves of a pair. */
function cutText(text: string, length: number): string {
  const last = text.charCodeAt(length - 1);
  return text.slice(0, last >= 0xd800 && last <= 0xdbff ? length - 1 : length);
}

// A key from a document may be "__proto__": assigning would set the prototype.
function setOwn(record: Record<string, unknown>, key: string, value: unknown): void {
  Object.defineProperty(record, key, { value, writable: true, enumerable: true, configurable: true });
}

const keyInPath = (key: string) => (key.length > 40 ? `${key.slice(0, 40)}…` : key);

/**
 * Cuts a parsed document to `bounds` in place and says what went: the entries
 * of a list or record past `maxEntries`, the characters of a text past
 * `maxTextLength`, a list or record nested past `maxDepth`, and everything
 * after the document's first `maxValues` values. A document within the bounds
 * is left exactly as it was.
 */
export function cutToBounds(document: unknown, bounds: DocumentBounds = DOCUMENT_BOUNDS): Cut[] {
  const cuts: Cut[] = [];
  let values = 0;
  let spent = false;
  const room = (path: string): boolean => {
    if (values < bounds.maxValues) return true;
    if (!spent) cuts.push({ path, what: `past ${bounds.maxValues} values in the document, the rest dropped` });
    spent = true;
    return false;
  };

  const visit = (value: unknown, path: string, depth: number): unknown => {
    values += 1;
    if (typeof value === 'string') {
      if (value.length <= bounds.maxTextLength) return value;
      cuts.push({ path, what: `${value.length} characters, kept ${bounds.maxTextLength}` });
      return cutText(value, bounds.maxTextLength);
    }
    if (typeof value !== 'object' || value === null) return value;
    if (depth >= bounds.maxDepth) {
      cuts.push({ path, what: `nested past ${bounds.maxDepth} levels, dropped` });
      return DROP;
    }
    if (Array.isArray(value)) {
      if (value.length > bounds.maxEntries) cuts.push({ path, what: `${value.length} entries, kept ${bounds.maxEntries}` });
      const end = Math.min(value.length, bounds.maxEntries);
      let kept = 0;
      for (let i = 0; i < end && room(`${path}[${i}]`); i++) {
        const entry = visit(value[i], `${path}[${i}]`, depth + 1);
        if (entry !== DROP) value[kept++] = entry;
      }
      value.length = kept;
      return value;
    }
    const record = value as Record<string, unknown>;
    const keys = Object.keys(record);
    if (keys.length > bounds.maxEntries) cuts.push({ path, what: `${keys.length} keys, kept ${bounds.maxEntries}` });
    keys.forEach((key, i) => {
      const at = path === '' ? keyInPath(key) : `${path}.${keyInPath(key)}`;
      const entry = i < bounds.maxEntries && room(at) ? visit(record[key], at, depth + 1) : DROP;
      if (entry === DROP) delete record[key];
      else if (entry !== record[key]) setOwn(record, key, entry);
    });
    return record;
  };

  visit(document, '', 0);
  return cuts;
}

const LOGGED_CUTS = 5;

/**
 * The document cut to the bounds, with one line in the diagnostic log naming
 * what was cut (the first few places) when anything was.
 */
export function boundedDocument<T>(document: T, name: string): T {
  const cuts = cutToBounds(document);
  if (cuts.length > 0) {
    const places = cuts.slice(0, LOGGED_CUTS).map((cut) => `${cut.path || '(document)'}: ${cut.what}`);
    const more = cuts.length > LOGGED_CUTS ? `; and ${cuts.length - LOGGED_CUTS} more` : '';
    console.warn(`[documents] ${name} holds more than a reader shows; cut ${places.join('; ')}${more}`);
  }
  return document;
}
