import { afterEach } from 'vitest';

// Files of pure logic run in Node's environment: they skip the DOM helpers,
// whose loading would be most of their time.
if (typeof document !== 'undefined') {
  const [{ cleanup, configure }] = await Promise.all([
    import('@testing-library/react'),
    import('@testing-library/jest-dom/vitest'),
  ]);
  // findBy/waitFor give up after this long; one second is too short on a loaded machine.
  configure({ asyncUtilTimeout: 5_000 });
  afterEach(() => cleanup());
}
