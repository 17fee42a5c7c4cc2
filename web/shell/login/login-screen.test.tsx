import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes } from '../../shared/routing/router';
import { beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../../data/host', () => ({ invoke: vi.fn(() => new Promise(() => {})) }));

import { authStore } from '../../data/auth-store';
import { connectivityStore } from '../../data/connectivity';
import { LoginScreen } from './login-screen';

const login = vi.fn();
const register = vi.fn();
const saveGuestProfile = vi.fn();
const continueAsGuest = vi.fn();

function setOnline(online: boolean) {
  connectivityStore.setState({ online, checking: false, check: async () => {} });
}

function show() {
  const user = userEvent.setup();
  render(
    <MemoryRouter initialEntries={['/login']}>
      <Routes>
        <Route path="/login" element={<LoginScreen />} />
        <Route path="/" element={<p>Biblioteca</p>} />
      </Routes>
    </MemoryRouter>,
  );
  return user;
}

const button = (name: string | RegExp) => screen.getByRole('button', { name });

beforeEach(() => {
  for (const fn of [login, register, saveGuestProfile, continueAsGuest]) fn.mockReset();
  saveGuestProfile.mockResolvedValue(undefined);
  continueAsGuest.mockResolvedValue(undefined);
  authStore.setState({ ...authStore.getInitialState(), hydrated: true, login, register, saveGuestProfile, continueAsGuest });
  setOnline(true);
});

describe('LoginScreen', () => {
  it('sends a signed-in user to the library at once; a visitor sees the screen', () => {
    authStore.setState({ mode: 'user' });
    show();
    expect(screen.getByText('Biblioteca')).toBeInTheDocument();
  });

  it('shows a visitor the sign-in form and the connection state', () => {
    authStore.setState({ mode: 'guest' });
    show();
    expect(screen.getByRole('heading', { name: 'Aulavera Digital' })).toBeInTheDocument();
    expect(screen.getByRole('status')).toHaveTextContent('En línea. Puedes iniciar sesión o continuar como visitante.');
    // The shelf: four feature lines, every picture decorative.
    for (const label of ['Narración con audio', 'Lengua de señas', 'Audiodescripción', 'También sin conexión']) {
      expect(screen.getByText(label)).toBeInTheDocument();
    }
    expect(screen.queryAllByRole('img')).toHaveLength(0);
    expect(document.querySelectorAll('.ds-shelf-book')).toHaveLength(3);
  });

  it('an e-mail of spaces sends nothing', async () => {
    const user = show();
    await user.type(screen.getByLabelText('Correo electrónico'), '   ');
    await user.type(screen.getByLabelText('Contraseña'), 'secreto');
    await user.click(button('Iniciar sesión'));
    expect(screen.getByRole('alert')).toHaveTextContent('Escribe tu correo y tu contraseña.');
    expect(login).not.toHaveBeenCalled();
  });

  it('signs in with the values as typed and goes to the library', async () => {
    login.mockResolvedValue({ ok: true });
    const user = show();
    await user.type(screen.getByLabelText('Correo electrónico'), 'ana@aula.do');
    await user.type(screen.getByLabelText('Contraseña'), 'clave 1{Enter}');
    expect(login).toHaveBeenCalledWith('ana@aula.do', 'clave 1');
    expect(await screen.findByText('Biblioteca')).toBeInTheDocument();
  });

  it('shows the store\'s sentence when the sign-in fails', async () => {
    login.mockResolvedValue({ ok: false, error: 'Correo o contraseña incorrectos.' });
    const user = show();
    await user.type(screen.getByLabelText('Correo electrónico'), 'a@b.c');
    await user.type(screen.getByLabelText('Contraseña'), 'mala');
    await user.click(button('Iniciar sesión'));
    expect(await screen.findByRole('alert')).toHaveTextContent('Correo o contraseña incorrectos.');
    // The keyboard is back in the password, to type it again.
    await waitFor(() => expect(screen.getByLabelText('Contraseña')).toHaveFocus());
  });

  it('while busy the fields are disabled and the buttons say so; the reveal still works', async () => {
    authStore.setState({ busy: true });
    const user = show();
    expect(screen.getByLabelText('Correo electrónico')).toBeDisabled();
    expect(button('Iniciando sesión…')).toBeDisabled();
    expect(button('Continuar como visitante')).toBeDisabled();
    await user.click(button('Mostrar contraseña'));
    expect(button('Ocultar contraseña')).toHaveAttribute('aria-pressed', 'true');
    expect(screen.getByLabelText('Contraseña')).toHaveAttribute('type', 'text');
  });

  it('offline: no sign-in or registration, but the visitor road is open', async () => {
    setOnline(false);
    const user = show();
    expect(screen.getByRole('status')).toHaveTextContent('Sin conexión. Para iniciar sesión necesitas internet; puedes continuar como visitante.');
    expect(button('Iniciar sesión')).toBeDisabled();
    await user.click(button('Crear cuenta'));
    expect(button('Crear cuenta')).toBeDisabled();
    expect(screen.getByText('Para crear una cuenta necesitas internet.')).toBeInTheDocument();
    await user.click(button(/Ya tengo cuenta/));
    await user.click(button('Continuar como visitante'));
    expect(screen.getByRole('heading', { name: '¡Vamos a leer!' })).toBeInTheDocument();
    await user.click(button('Niño'));
    await user.click(button('Continuar como visitante'));
    expect(await screen.findByText('Biblioteca')).toBeInTheDocument();
    expect(saveGuestProfile).toHaveBeenCalledWith({ account_type: 'nino', gender: 'masculino' });
    expect(continueAsGuest).toHaveBeenCalled();
  });

  it('the birth date is written day first and sent as year-month-day; a wrong one is said and keeps the visitor here', async () => {
    const user = show();
    await user.click(button('Continuar como visitante'));
    await user.click(button('Niña'));
    const field = screen.getByLabelText(/Fecha de nacimiento/);
    expect(field).toHaveAttribute('placeholder', 'dd/mm/aaaa');
    expect(field).toHaveAccessibleDescription('Día, mes y año: 09/03/2016');
    await user.type(field, '31/02/2016');
    await user.click(button('Continuar como visitante'));
    expect(screen.getByRole('alert')).toHaveTextContent('Escribe la fecha de nacimiento como día/mes/año, por ejemplo 09/03/2016.');
    expect(continueAsGuest).not.toHaveBeenCalled();
    await user.clear(field);
    await user.type(field, '09/03/2016');
    await user.click(button('Continuar como visitante'));
    await waitFor(() => expect(continueAsGuest).toHaveBeenCalled());
    expect(saveGuestProfile).toHaveBeenCalledWith(expect.objectContaining({ birthdate: '2016-03-09' }));
  });

  it('a visitor must say who they are', async () => {
    const user = show();
    await user.click(button('Continuar como visitante'));
    await user.click(button('Continuar como visitante'));
    expect(screen.getByRole('alert')).toHaveTextContent('Elige quién eres.');
    expect(continueAsGuest).not.toHaveBeenCalled();
  });

  it('a visitor mode that cannot be stored keeps the form and says so', async () => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    continueAsGuest.mockRejectedValue(new Error('database is locked'));
    const user = show();
    await user.click(button('Continuar como visitante'));
    await user.click(button('Niña'));
    await user.click(button('Continuar como visitante'));
    await waitFor(() => expect(screen.getByRole('alert')).toHaveTextContent('No se pudo entrar como visitante. Inténtalo de nuevo.'));
    expect(screen.getByRole('heading', { name: '¡Vamos a leer!' })).toBeInTheDocument();
    expect(button('Niña')).toHaveAttribute('aria-pressed', 'true');
    expect(screen.queryByText('Biblioteca')).not.toBeInTheDocument();
    expect(logged).toHaveBeenCalled();
    logged.mockRestore();
  });

  it('a teacher of 350 is sent as 200, without a role', async () => {
    const user = show();
    await user.click(button('Continuar como visitante'));
    await user.click(button('Madre'));
    expect(button('Madre')).toHaveAttribute('aria-pressed', 'true');
    expect(screen.queryByRole('group', { name: 'Género' })).not.toBeInTheDocument();
    await user.click(button('Docente'));
    expect(screen.getByRole('group', { name: 'Género' })).toBeInTheDocument();
    expect(screen.getAllByRole('button', { pressed: true }).map((b) => b.textContent)).toEqual(['Docente']);
    await user.type(screen.getByLabelText('¿Cuántos estudiantes leerán contigo?'), '350');
    await user.click(button('Continuar como visitante'));
    await waitFor(() => expect(saveGuestProfile).toHaveBeenCalledWith({ account_type: 'docente', num_students_in_session: 200 }));
  });

  it('registration shows only the first failing check, then sends the role as role_requested', async () => {
    register.mockResolvedValue({ ok: true });
    const user = show();
    await user.click(button('Crear cuenta'));
    await user.click(button('Crear cuenta'));
    expect(screen.getByRole('alert')).toHaveTextContent('Completa tu nombre, tu correo y una contraseña.');
    await user.type(screen.getByLabelText('Nombre completo'), 'Ana Ruiz');
    await user.type(screen.getByLabelText('Correo electrónico'), 'ana@aula.do');
    await user.type(screen.getByLabelText(/^Contraseña/), '1234567');
    await user.click(button('Crear cuenta'));
    expect(screen.getByRole('alert')).toHaveTextContent('La contraseña debe tener al menos 8 caracteres.');
    await user.type(screen.getByLabelText(/^Contraseña/), '8');
    await user.click(button('Crear cuenta'));
    expect(screen.getByRole('alert')).toHaveTextContent('Elige quién eres.');
    await user.click(button('Docente'));
    await user.type(screen.getByLabelText('¿Cuántos estudiantes leerán contigo?'), '30');
    await user.click(button('Crear cuenta'));
    expect(register).toHaveBeenCalledWith({
      account_type: 'docente',
      num_students_in_session: 30,
      role_requested: 'teacher',
      email: 'ana@aula.do',
      password: '12345678',
      full_name: 'Ana Ruiz',
    });
    expect(await screen.findByText('Biblioteca')).toBeInTheDocument();
  });

  it('going back from the registration keeps the typed values and clears the message', async () => {
    const user = show();
    await user.click(button('Crear cuenta'));
    await user.type(screen.getByLabelText('Correo electrónico'), 'ana@aula.do');
    await user.type(screen.getByLabelText(/^Contraseña/), 'corta');
    await user.click(button('Crear cuenta'));
    expect(screen.getByRole('alert')).toHaveTextContent(/.+/);
    await user.click(button(/Ya tengo cuenta/));
    expect(screen.getByLabelText('Correo electrónico')).toHaveValue('ana@aula.do');
    expect(screen.getByLabelText('Contraseña')).toHaveValue('corta');
    expect(screen.getByRole('alert')).toBeEmptyDOMElement();
  });
});
