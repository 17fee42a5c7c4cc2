// axe-core from npm, injected through WebDriver into the running program,
// shared by the screen pass and the block sweep.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const AXE = fs.readFileSync(path.join(ROOT, 'node_modules/axe-core/axe.min.js'), 'utf8');

export const FAILING = new Set(['critical', 'serious']);

/**
 * The violations on the page, or inside the elements `include` selects:
 * [{id, impact, help, nodes: [{target, summary, within}]}], where `within`
 * is the value of the `withinAttr` attribute on the node's nearest holder.
 */
export async function runAxe(driver, { include = null, withinAttr = null } = {}) {
  if (!(await driver.executeScript('return typeof window.axe === "object"'))) await driver.executeScript(AXE);
  const answer = await driver.executeAsyncScript(
    `const [include, withinAttr, done] = arguments;
     const context = include ? { include: [[include]] } : document;
     const holder = (target) => {
       if (!withinAttr) return null;
       try { return document.querySelector(target[0])?.closest('[' + withinAttr + ']')?.getAttribute(withinAttr) ?? null; } catch { return null; }
     };
     window.axe.run(context, { resultTypes: ['violations'], rules: { 'label-content-name-mismatch': { enabled: true } } })
       .then((r) => done(r.violations.map((v) => ({ id: v.id, impact: v.impact, help: v.help,
         nodes: v.nodes.map((n) => ({ target: n.target.join(' '), within: holder(n.target),
           summary: (n.failureSummary ?? '').replace(/\\s+/g, ' ').slice(0, 240) })) }))),
         (e) => done({ error: String(e) }));`,
    include,
    withinAttr,
  );
  if (answer?.error) throw new Error(`axe: ${answer.error}`);
  return answer;
}

/**
 * Counts findings per impact (in nodes) and sorts them: critical and serious
 * ones, and those of the rules in `failingRules`, into `failures` when
 * `failing`, the rest printed as they come.
 */
export function axeTally({ failingRules = [] } = {}) {
  const counts = { critical: 0, serious: 0, moderate: 0, minor: 0 };
  const failures = [];
  return {
    counts,
    failures,
    add(where, violations, { failing = true } = {}) {
      const found = [];
      for (const v of violations) {
        counts[v.impact] = (counts[v.impact] ?? 0) + v.nodes.length;
        const nodes = v.nodes.map((n) => (n.within ? `${n.within}: ${n.target}` : n.target)).join(', ');
        const line = `${where}: [${v.impact}] ${v.id} (${v.help}) on ${nodes}`;
        if (failing && (FAILING.has(v.impact) || failingRules.includes(v.id))) found.push(`${line}\n    ${v.nodes[0].summary}`);
        else console.log(`# ${line}`);
      }
      failures.push(...found);
      return found;
    },
  };
}
