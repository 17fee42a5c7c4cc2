import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { reloadNotice, showReloadNotice } from '../routes/reload-notice-state';
import { ReloadNotice } from './reload-notice';

afterEach(() => reloadNotice.setState({ words: null }));

describe('ReloadNotice', () => {
  it('shows the words said on the return, in no live region, until its button puts it away', async () => {
    const { container } = render(<ReloadNotice />);
    expect(container).toBeEmptyDOMElement();
    act(() => showReloadNotice('Aulavera se cargó de nuevo: Buscamos errores'));
    const words = await screen.findByText('Aulavera se cargó de nuevo: Buscamos errores');
    expect(words.closest('[role], [aria-live]')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Entendido' }));
    expect(container).toBeEmptyDOMElement();
  });
});
