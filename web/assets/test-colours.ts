// Helpers of the colour tests: the code files of a folder and WCAG contrast.
import fs from 'node:fs';
import path from 'node:path';

export const ROOT = path.resolve(__dirname, '../..');
export const read = (p: string) => fs.readFileSync(path.join(ROOT, p), 'utf8');

/** The code files below `dir`, relative to the root. Test files and test samples ("test-*.ts") hold record data, colours included. */
export function codeFiles(dir: string): string[] {
  return fs.readdirSync(path.join(ROOT, dir), { withFileTypes: true }).flatMap((e) => {
    const rel = `${dir}/${e.name}`;
    if (e.isDirectory()) return codeFiles(rel);
    return /\.tsx?$/.test(e.name) && !/\.test\.tsx?$|^test-/.test(e.name) ? [rel] : [];
  });
}

const channel = (v: number) => (v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);

/** Relative luminance of "#rrggbb". */
export const luminance = (hex: string) => {
  const [r, g, b] = [1, 3, 5].map((i) => channel(parseInt(hex.slice(i, i + 2), 16) / 255));
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
};

export const ratio = (a: string, b: string) => {
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
};
