import { act, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes, useLocation } from '../../shared/routing/router';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { ACCESSIBILITY_DEFAULTS, fasciculosAccessibilityStore } from '../../data/accessibility-store';
import { authStore } from '../../data/auth-store';
import { SUPPORT_EMAIL } from '../../data/build-config';
import { connectivityStore } from '../../data/connectivity';
import { getSetting } from '../../data/database';
import { SettingsScreen } from './settings-screen';

const settingsTable = vi.hoisted(() => new Map<string, string>());
const version = vi.hoisted(() => ({ answer: Promise.resolve('1.1.1') as Promise<string> }));

vi.mock('../../data/database', () => ({
  getSetting: vi.fn(async (key: string) => settingsTable.get(key) ?? null),
  setSetting: vi.fn(async (key: string, value: string) => void settingsTable.set(key, value)),
  getDatabase: vi.fn(() => new Promise(() => {})),
}));
const spoken = vi.hoisted(() => [] as string[]);
vi.mock('../../shared/announce/announce', () => ({ announce: (text: string) => spoken.push(text) }));
vi.mock('../../data/host', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../data/host')>()),
  getVersion: () => version.answer,
}));

function Where() {
  return <p data-testid="where">{useLocation().pathname}</p>;
}

function renderScreen() {
  return render(
    <MemoryRouter initialEntries={['/ayuda', '/ajustes']} initialIndex={1}>
      <Routes>
        <Route path="ajustes" element={<SettingsScreen />} />
        <Route path="*" element={<Where />} />
      </Routes>
    </MemoryRouter>,
  );
}

const section = (name: string) => screen.getByRole('region', { name });

beforeEach(() => {
  settingsTable.clear();
  version.answer = Promise.resolve('1.1.1');
  fasciculosAccessibilityStore.setState({ ...ACCESSIBILITY_DEFAULTS });
  connectivityStore.setState({ online: true, checking: false });
  authStore.setState({ hydrated: true, mode: 'guest', user: null, tokens: null });
});

describe('SettingsScreen', () => {
  it('shows the four sections and the version from the host', async () => {
    renderScreen();
    for (const name of ['Cuenta', 'Lectura y accesibilidad', 'Contenido y almacenamiento', 'Acerca de la aplicación']) {
      expect(section(name)).toBeInTheDocument();
    }
    expect(await screen.findByText('Aulavera · versión 1.1.1')).toBeInTheDocument();
    expect(within(section('Acerca de la aplicación')).getByText(SUPPORT_EMAIL)).toBeInTheDocument();
    expect(within(section('Cuenta')).getByText('Modo visitante · sin cuenta')).toBeInTheDocument();
  });

  it('shows the product name alone when the version query fails', async () => {
    version.answer = Promise.reject('no version');
    renderScreen();
    await waitFor(() => expect(within(section('Acerca de la aplicación')).getByText('Aulavera')).toBeInTheDocument());
  });

  it.each([
    { label: 'zoom', start: 100, presses: ['Reducir', 'Reducir', 'Reducir'], display: '75 %', said: ['Zoom: 75 %. Es el mínimo.', 'Zoom: 75 %. Es el mínimo.', 'Zoom: 75 %. Es el mínimo.'] },
    { label: 'zoom', start: 100, presses: ['Aumentar', 'Aumentar', 'Aumentar'], display: '150 %', said: ['Zoom: 125 %', 'Zoom: 150 %. Es el máximo.', 'Zoom: 150 %. Es el máximo.'] },
    { label: 'tamaño de letra', start: 18, presses: ['Aumentar'], display: '20 px', said: ['Tamaño de letra: 20 px'] },
    { label: 'velocidad de audio', start: 1, presses: ['Reducir', 'Reducir', 'Reducir'], display: '0.5×', said: ['Velocidad de audio: 0.75×', 'Velocidad de audio: 0.5×. Es el mínimo.', 'Velocidad de audio: 0.5×. Es el mínimo.'] },
  ])('steps $label from $start to $display within its bounds, saying each new value', async ({ label, start, presses, display, said }) => {
    fasciculosAccessibilityStore.setState(label === 'zoom' ? { zoom: start } : label === 'tamaño de letra' ? { fontSize: start } : { audioSpeed: start });
    renderScreen();
    spoken.length = 0;
    for (const press of presses) await userEvent.click(screen.getByRole('button', { name: `${press} ${label}` }));
    expect(screen.getByText(display)).toBeInTheDocument();
    expect(spoken).toEqual(said);
  });

  // At a limit the button keeps the keyboard: disabled, it lost the focus to the next
  // control, whose next press changed another setting.
  it.each([
    { button: 'Aumentar tamaño de letra', at: { fontSize: 28 }, said: 'Tamaño de letra: 28 px. Es el máximo.' },
    { button: 'Reducir tamaño de letra', at: { fontSize: 12 }, said: 'Tamaño de letra: 12 px. Es el mínimo.' },
    { button: 'Aumentar zoom', at: { zoom: 150 }, said: 'Zoom: 150 %. Es el máximo.' },
    { button: 'Reducir zoom', at: { zoom: 75 }, said: 'Zoom: 75 %. Es el mínimo.' },
    { button: 'Aumentar velocidad de audio', at: { audioSpeed: 1.5 }, said: 'Velocidad de audio: 1.5×. Es el máximo.' },
    { button: 'Reducir velocidad de audio', at: { audioSpeed: 0.5 }, said: 'Velocidad de audio: 0.5×. Es el mínimo.' },
  ])('$button at its limit keeps the focus, changes nothing and says the limit', async ({ button: name, at, said }) => {
    fasciculosAccessibilityStore.setState(at);
    renderScreen();
    const button = screen.getByRole('button', { name });
    expect(button).toBeEnabled();
    expect(button).toHaveAttribute('aria-disabled', 'true');
    const before = { ...fasciculosAccessibilityStore.getState() };
    button.focus();
    spoken.length = 0;
    await userEvent.keyboard('{Enter}');
    await userEvent.keyboard('{Enter}');
    expect(document.activeElement).toBe(screen.getByRole('button', { name }));
    expect(fasciculosAccessibilityStore.getState()).toEqual(before);
    expect(spoken).toEqual([said, said]);
  });

  it('changes the store through its controls and resets it', async () => {
    renderScreen();
    await userEvent.click(within(screen.getByRole('radiogroup', { name: 'Contraste' })).getByRole('radio', { name: 'Oscuro' }));
    await userEvent.click(screen.getByRole('switch', { name: 'Modo lectura' }));
    await userEvent.click(within(screen.getByRole('radiogroup', { name: 'Tipo de letra' })).getByRole('radio', { name: 'Lexend' }));
    expect(fasciculosAccessibilityStore.getState()).toMatchObject({ contrastTheme: 'oscuro', readingMode: false, fontFamily: 'lexend' });
    expect(screen.getByRole('radio', { name: 'Oscuro' })).toHaveAttribute('aria-checked', 'true');

    fasciculosAccessibilityStore.setState({ audioOff: true });
    await userEvent.click(screen.getByRole('button', { name: 'Restablecer valores' }));
    expect(fasciculosAccessibilityStore.getState()).toMatchObject(ACCESSIBILITY_DEFAULTS);
  });

  it.each([
    { stored: null, on: true },
    { stored: '1', on: true },
    { stored: '0', on: false },
    { stored: 'no', on: true },
  ])('the sign-language switch reads $stored as on: $on and writes its new state', async ({ stored, on }) => {
    if (stored !== null) settingsTable.set('download_sign_language', stored);
    renderScreen();
    const toggle = screen.getByRole('switch', { name: 'Lengua de señas sin internet' });
    await waitFor(() => expect(toggle).toHaveAttribute('aria-checked', String(on)));
    await userEvent.click(toggle);
    expect(toggle).toHaveAttribute('aria-checked', String(!on));
    expect(settingsTable.get('download_sign_language')).toBe(on ? '0' : '1');
  });

  it('a toggle made before the stored value arrives is not undone by it', async () => {
    settingsTable.set('download_sign_language', '1');
    // The stored value is read only when the test says so; other keys answer at once.
    let answer!: () => void;
    const read = vi.mocked(getSetting).getMockImplementation()!;
    vi.mocked(getSetting).mockImplementation((key: string) =>
      key === 'download_sign_language'
        ? new Promise((resolve) => {
            // The read was made before the toggle's write: it answers the old value.
            const before = settingsTable.get(key) ?? null;
            answer = () => resolve(before);
          })
        : read(key),
    );
    renderScreen();
    const toggle = screen.getByRole('switch', { name: 'Lengua de señas sin internet' });
    await userEvent.click(toggle);
    expect(toggle).toHaveAttribute('aria-checked', 'false');
    await waitFor(() => expect(settingsTable.get('download_sign_language')).toBe('0'));
    await act(async () => answer());
    expect(toggle).toHaveAttribute('aria-checked', 'false');
    expect(settingsTable.get('download_sign_language')).toBe('0');
    vi.mocked(getSetting).mockImplementation(read);
  });

  it('logs a user out and replaces the entry with the login', async () => {
    let finish!: () => void;
    const logout = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    authStore.setState({ mode: 'user', user: { email: 'ana@example.org', first_name: 'Ana', role: 'teacher' } as never, logout });
    renderScreen();
    expect(within(section('Cuenta')).getByText('Ana')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Cerrar sesión' }));
    expect(screen.getByRole('button', { name: 'Cerrando…' })).toHaveAttribute('aria-disabled', 'true');
    finish();
    await waitFor(() => expect(screen.getByTestId('where')).toHaveTextContent('/login'));
  });

  it.each([
    ['Iniciar sesión', '/login'],
    ['Gestionar descargas', '/descargas'],
    ['Política de privacidad', '/privacidad'],
    ['Ayuda y soporte', '/ayuda'],
  ])('"%s" opens %s', async (name, path) => {
    renderScreen();
    await userEvent.click(screen.getByRole('button', { name: new RegExp(`^${name}`) }));
    expect(screen.getByTestId('where')).toHaveTextContent(path);
  });

  it('the connection row re-checks on demand and is disabled while checking', async () => {
    const check = vi.fn(async () => {});
    connectivityStore.setState({ online: false, checking: false, check });
    renderScreen();
    expect(screen.getByText('Solo contenido descargado.')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Volver a comprobar la conexión' }));
    expect(check).toHaveBeenCalled();
    connectivityStore.setState({ online: null, checking: true });
    await waitFor(() => expect(screen.getByRole('button', { name: 'Volver a comprobar la conexión' })).toHaveAttribute('aria-disabled', 'true'));
  });
});
