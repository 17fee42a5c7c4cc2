import { afterEach } from 'vitest';

// Files of pure logic run in Node's environment: they skip the DOM helpers,
// whose loading would be most of their time.
if (typeof document !== 'undefined') {
  const [{ cleanup, configure, render, screen }, { createElement }] = await Promise.all([
    import('@testing-library/react'),
    import('react'),
    import('@testing-library/jest-dom/vitest'),
  ]);
  // findBy/waitFor give up after this long; one second is too short on a loaded machine.
  configure({ asyncUtilTimeout: 5_000 });
  afterEach(() => cleanup());
  // A file's first render, role query and computed style load and parse what
  // every later one reuses (jsdom's default style sheet among them): done here,
  // that is not charged to whichever test comes first, against its time limit.
  render(createElement('button', null, 'Aulavera'));
  screen.getByRole('button', { name: 'Aulavera' });
  cleanup();
}
