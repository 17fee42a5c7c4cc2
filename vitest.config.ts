import { availableParallelism } from 'node:os';
import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';
import type { Reporter, TestModule, TestSpecification } from 'vitest/node';
import react from '@vitejs/plugin-react';
import { buildConstants } from './vite.config.ts';

// CI reads a plain final line rather than Vitest's own summary. A file that
// never ran (its worker did not start, say) is a failure like one that did.
let expected: ReadonlyArray<TestSpecification> = [];
// Tests that load the build's own configuration and plugins.
const BUILD_TESTS = ['web/assets/pseudo-reset.test.ts', 'web/data/build-constants.test.ts'];
const countLine: Reporter = {
  onTestRunStart(specifications) {
    expected = specifications;
  },
  onTestRunEnd(testModules: ReadonlyArray<TestModule>, unhandledErrors) {
    let passed = 0;
    let failed = 0;
    const finished = new Set<string>();
    for (const module of testModules) {
      const state = module.state();
      if (state === 'passed' || state === 'failed' || state === 'skipped') {
        finished.add(`${module.project.name}\0${module.moduleId}`);
      }
      for (const test of module.children.allTests()) {
        const result = test.result().state;
        if (result === 'passed') passed++;
        else if (result === 'failed') failed++;
      }
      // A file that fails to load has no tests but must still count.
      if (state === 'failed' && ![...module.children.allTests()].length) failed++;
    }
    failed += expected.filter((spec) => !finished.has(`${spec.project.name}\0${spec.moduleId}`)).length;
    // An error outside any test still fails the run.
    if (failed === 0) failed = unhandledErrors.length;
    process.stdout.write(`${passed} passed, ${failed} failed\n`);
  },
};

export default defineConfig({
  root: fileURLToPath(new URL('.', import.meta.url)),
  plugins: [react()],
  define: buildConstants(),
  test: {
    // Setting up jsdom is much of a file's time: tests of pure logic say
    // `// @vitest-environment node` on their first line instead.
    environment: 'jsdom',
    // Render tests take seconds when the whole suite shares a busy machine;
    // these limits only decide when a stuck test gives up.
    testTimeout: 20_000,
    setupFiles: ['web/test-setup.ts'],
    // Two workers even on two cores: one waits on the main process's
    // transforms while the other runs.
    maxWorkers: Math.max(2, availableParallelism() - 1),
    reporters: ['default', countLine],
    projects: [
      {
        extends: true,
        test: {
          name: 'web',
          include: ['web/**/*.test.{ts,tsx}'],
          exclude: BUILD_TESTS,
          // Each file gets a fresh context in a long-lived worker: no process
          // and no module loading to start over per file, and a worker start
          // (which has a fixed time limit) only once per worker.
          pool: 'vmForks',
        },
      },
      {
        extends: true,
        test: {
          // Loads the build's own plugins, which need Node's module hooks.
          name: 'build',
          include: BUILD_TESTS,
          pool: 'forks',
        },
      },
    ],
  },
});
