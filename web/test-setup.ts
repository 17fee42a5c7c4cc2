import '@testing-library/jest-dom/vitest';
import { cleanup, configure } from '@testing-library/react';
import { afterEach } from 'vitest';

// findBy/waitFor give up after this long; one second is too short on a loaded machine.
configure({ asyncUtilTimeout: 5_000 });

afterEach(() => cleanup());
