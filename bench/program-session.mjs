// Shared by the benches that drive the real program: one visitor session
// against the sample service, and the median of a list of figures.
import fs from 'node:fs';
import { startServer } from '../tools/sample-service/server.mjs';
import { enterAsVisitor, startApp } from '../tests/e2e/harness.mjs';

const PORT = Number(process.env.AUL_SAMPLE_PORT ?? 8765);

/**
 * Runs `body(driver, service)` in a visitor session, then exits (1 on an error).
 * `serviceOptions` go to the sample service (e.g. `extraFasciculos`).
 */
export function runInProgram(body, serviceOptions = {}) {
  const run = async () => {
    const service = await startServer({ ...serviceOptions, port: PORT, settings: { email: 'bench@example.org' } });
    const app = await startApp();
    try {
      await enterAsVisitor(app.driver);
      await body(app.driver, service);
    } finally {
      await app.cleanup();
      await service.close();
    }
  };
  run().then(
    () => process.exit(0),
    (e) => {
      console.error(e);
      process.exit(1);
    },
  );
}

export function median(xs) {
  if (xs.length === 0) return NaN;
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}

/** The processes below `root` (this bench's own program, not another one on the machine). */
function descendants(root) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {
      // gone meanwhile
    }
  }
  const found = [];
  const stack = [root];
  while (stack.length) for (const child of children.get(stack.pop()) ?? []) found.push(child), stack.push(child);
  return found;
}

let webProcess = 0;

/**
 * The page's process's scheduler times so far, in ms: its main thread on a
 * CPU (`mainCpu`) and waiting for one (`mainWait`), and each live thread's
 * time on a CPU (`threads`, by thread id; see `allCpuBetween`); null where the
 * kernel keeps no such figures. Time on a CPU hardly moves with the machine's
 * load, where wall time does.
 */
export function webProcessTimes() {
  const read = (pid) => {
    const main = fs.readFileSync(`/proc/${pid}/task/${pid}/schedstat`, 'utf8').split(' ').map(Number);
    const threads = new Map();
    for (const task of fs.readdirSync(`/proc/${pid}/task`)) {
      try {
        threads.set(task, Number(fs.readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]) / 1e6);
      } catch {
        // a thread that ended meanwhile
      }
    }
    return { mainCpu: main[0] / 1e6, mainWait: main[1] / 1e6, threads };
  };
  try {
    return read(webProcess);
  } catch {
    webProcess = descendants(process.pid).find((pid) => {
      try {
        return fs.readFileSync(`/proc/${pid}/comm`, 'utf8').startsWith('WebKitWebProces');
      } catch {
        return false;
      }
    }) ?? 0;
    try {
      return webProcess ? read(webProcess) : null;
    } catch {
      return null;
    }
  }
}

/**
 * All threads' time on a CPU between two `webProcessTimes` readings, in ms.
 * Counted per thread: a sum of the live threads at each end went below zero
 * when worker threads ended in between. A thread that both started and ended
 * in between is not seen, so this is a floor.
 */
export function allCpuBetween(before, after) {
  let sum = 0;
  for (const [task, cpu] of after.threads) sum += cpu - (before.threads.get(task) ?? 0);
  return sum;
}
