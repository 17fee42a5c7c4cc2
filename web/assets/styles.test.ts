import { readdirSync, readFileSync } from 'node:fs';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';

const dir = `${dirname(fileURLToPath(import.meta.url))}/`;
const sheet = [
  readFileSync(`${dir}styles.css`, 'utf8'),
  ...readdirSync(`${dir}styles`).map((file) => readFileSync(`${dir}styles/${file}`, 'utf8')),
].join('\n');

describe('style sheet', () => {
  it.each([
    'ds-login-in-l', 'ds-login-in-r', 'ds-login-swap', 'ds-shelf-bob', 'fade-in', 'fade-out', 'slide-in-right',
    'slide-out-right', 'slide-in-left', 'slide-out-left', 'aul-progress-shimmer', 'shake', 'fade-in-up',
    'gentle-bounce', 'highlight-pulse', 'slide-up-full', 'fab-pop-in', 'eval-neon-glow',
  ])('defines the keyframes %s exactly once', (name) => {
    expect(sheet.match(new RegExp(`@keyframes ${name} \\{`, 'g'))).toHaveLength(1);
  });

  it('imports every part and keeps the twenty font faces', () => {
    for (const file of readdirSync(`${dir}styles`)) expect(sheet).toContain(`@import './styles/${file}';`);
    expect(sheet.match(/@font-face/g)).toHaveLength(20);
  });

  it('declares the five contrast levels for the attribute and the class', () => {
    for (const level of [1, 2, 3, 4]) {
      expect(sheet).toContain(`[data-contrast="${level}"],\n.contrast-level-${level} {`);
    }
    expect(sheet).toContain(':root,\n.contrast-level-0 {');
  });
});
