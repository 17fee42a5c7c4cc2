import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation, useNavigate } from '../../shared/routing/router';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { SUPPORT_EMAIL } from '../../data/build-config';
import { HELP_FAQ } from './help-faq';
import { COPIED_MS, HelpScreen } from './help-screen';
import { PrivacyPolicyScreen } from './privacy-policy-screen';

function stubClipboard(writeText: (text: string) => Promise<void>) {
  Object.defineProperty(navigator, 'clipboard', { configurable: true, value: { writeText: vi.fn(writeText) } });
  return navigator.clipboard.writeText as ReturnType<typeof vi.fn>;
}

function Back() {
  const navigate = useNavigate();
  return (
    <button type="button" onClick={() => navigate(-1)}>
      atrás en {useLocation().pathname}
    </button>
  );
}

afterEach(() => vi.useRealTimers());

describe('HelpScreen', () => {
  it('copies the support address and shows "Copiado" for 2 s', async () => {
    vi.useFakeTimers();
    const writeText = stubClipboard(async () => {});
    render(
      <MemoryRouter>
        <HelpScreen />
      </MemoryRouter>,
    );
    await act(async () => void fireEvent.click(screen.getByRole('button', { name: 'Copiar' })));
    expect(writeText).toHaveBeenCalledWith(SUPPORT_EMAIL);
    expect(screen.getByRole('button', { name: 'Copiado' })).toBeInTheDocument();
    act(() => void vi.advanceTimersByTime(COPIED_MS - 1));
    expect(screen.getByRole('button', { name: 'Copiado' })).toBeInTheDocument();
    act(() => void vi.advanceTimersByTime(1));
    expect(screen.getByRole('button', { name: 'Copiar' })).toBeInTheDocument();
  });

  it('stays at "Copiar" when the clipboard refuses', async () => {
    stubClipboard(() => Promise.reject(new DOMException('no', 'NotAllowedError')));
    render(
      <MemoryRouter>
        <HelpScreen />
      </MemoryRouter>,
    );
    await act(async () => void fireEvent.click(screen.getByRole('button', { name: 'Copiar' })));
    expect(screen.getByRole('button', { name: 'Copiar' })).toBeInTheDocument();
  });

  it('lists the questions and goes to the settings as a new history entry', () => {
    render(
      <MemoryRouter initialEntries={['/ayuda']}>
        <Routes>
          <Route path="ayuda" element={<HelpScreen />} />
          <Route path="*" element={<Back />} />
        </Routes>
      </MemoryRouter>,
    );
    const faq = screen.getByRole('region', { name: 'Preguntas frecuentes' });
    expect(within(faq).getAllByRole('listitem')).toHaveLength(HELP_FAQ.length);
    expect(screen.getByRole('region', { name: 'Soporte' })).toHaveTextContent(SUPPORT_EMAIL);
    fireEvent.click(screen.getByRole('button', { name: 'Ir a Ajustes →' }));
    fireEvent.click(screen.getByRole('button', { name: 'atrás en /ajustes' }));
    expect(screen.getByRole('button', { name: 'Ir a Ajustes →' })).toBeInTheDocument();
  });
});

describe('PrivacyPolicyScreen', () => {
  it('has thirteen numbered sections and the support address in 2, 9 and 13', () => {
    render(<PrivacyPolicyScreen />);
    expect(screen.getByText('Política de Privacidad')).toBeInTheDocument();
    expect(screen.getByText('Aulavera · Última actualización: 20 de agosto de 2026')).toBeInTheDocument();
    const headings = screen.getAllByRole('heading', { level: 2 }).map((h) => h.textContent ?? '').filter((t) => /^\d+\. /.test(t));
    expect(headings.map((h) => Number.parseInt(h, 10))).toEqual([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]);
    const withAddress = screen
      .getAllByText((_, element) => element?.tagName === 'P' && (element.textContent ?? '').includes(SUPPORT_EMAIL))
      .map((p) => p.previousElementSibling?.textContent);
    expect(withAddress).toEqual(['2. Responsable del tratamiento', '9. Derechos de los usuarios', '13. Contacto']);
    expect(screen.queryAllByRole('link')).toHaveLength(0);
    expect(screen.queryAllByRole('button')).toHaveLength(0);
  });
});
