import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';
import type { Reporter, TestModule } from 'vitest/node';
import react from '@vitejs/plugin-react';
import { buildConstants } from './vite.config.ts';

// CI reads a plain final line rather than Vitest's own summary.
const countLine: Reporter = {
  onTestRunEnd(testModules: ReadonlyArray<TestModule>) {
    let passed = 0;
    let failed = 0;
    for (const module of testModules) {
      for (const test of module.children.allTests()) {
        const state = test.result().state;
        if (state === 'passed') passed++;
        else if (state === 'failed') failed++;
      }
      // A file that fails to load has no tests but must still count.
      if (module.state() === 'failed' && ![...module.children.allTests()].length) failed++;
    }
    process.stdout.write(`${passed} passed, ${failed} failed\n`);
  },
};

export default defineConfig({
  root: fileURLToPath(new URL('.', import.meta.url)),
  plugins: [react()],
  define: buildConstants(),
  test: {
    // Setting up jsdom is most of a file's time: tests of pure logic say
    // `// @vitest-environment node` on their first line instead.
    environment: 'jsdom',
    // Render tests take seconds when the whole suite shares a busy machine;
    // these limits only decide when a stuck test gives up.
    testTimeout: 20_000,
    include: ['web/**/*.test.{ts,tsx}'],
    setupFiles: ['web/test-setup.ts'],
    reporters: ['default', countLine],
  },
});
