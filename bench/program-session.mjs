// Shared by the benches that drive the real program: one visitor session
// against the sample service, and the median of a list of figures.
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
