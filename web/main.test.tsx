import { screen } from '@testing-library/react';
import { expect, it } from 'vitest';

it('mounts into #root and shows the product name', async () => {
  document.body.innerHTML = '<div id="root"></div>';
  await import('./main');
  expect(await screen.findByRole('heading', { name: 'Aulavera' })).toBeInTheDocument();
  expect(document.body.children).toHaveLength(1);
});
