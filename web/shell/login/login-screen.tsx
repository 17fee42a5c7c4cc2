import { SHELL_DISABLED } from '../../shared/disabled-look';
import clsx from 'clsx';
import { ArrowLeft, Eye, EyeOff, LogIn, User, UserPlus, Wifi, WifiOff } from 'lucide-react';
import { useEffect, useRef, useState, type FormEvent, type ReactNode } from 'react';
import { Navigate, useNavigate } from '../../shared/routing/router';
import { API_BASE_URL } from '../../data/api-client';
import { InlineError } from '../../shared/widgets/error-notice';
import { authStore, useAuth } from '../../data/auth-store';
import { CONNECTION_STATUS_LABELS, useConnectivity } from '../../data/connectivity';
import { checkLogin, checkRegistration, LOGIN_MESSAGES } from './login-logic';
import { markFirstScreen } from '../diagnostics/startup-marks';
import { LoginShelf } from './login-shelf';
import { ProfileFields, textFieldClass } from './profile-fields';
import { buildVisitorProfile, EMPTY_PROFILE_FORM, withoutRole, type ProfileForm } from './profile-logic';

type View = 'login' | 'register' | 'guest';

// The account is the content service's own, so its host names the portal.
const PORTAL_HOST = (() => {
  try {
    return new URL(API_BASE_URL).hostname;
  } catch {
    return API_BASE_URL;
  }
})();

const mainButtonClass =
  `flex min-h-[48px] w-full items-center justify-center gap-2 bg-shl-primary px-4 py-3 font-bold text-shl-on-fill ${SHELL_DISABLED}`;
const linkButtonClass = 'inline-flex min-h-[44px] items-center gap-1 font-semibold text-shl-primary hover:underline';
const labelClass = 'mb-1 block text-sm font-semibold text-shl-gray-800';

function ConnectivityNotice() {
  const { online, status } = useConnectivity();
  const checking = status === 'checking';
  const tone = checking
    ? 'border-shl-gray-200 bg-shl-gray-50 text-shl-gray-700'
    : online
      ? 'border-shl-green-200 bg-shl-green-50 text-shl-green-900'
      : 'border-shl-amber-200 bg-shl-amber-50 text-shl-amber-900';
  const detail = checking
    ? 'Verificando el acceso a internet…'
    : online
      ? 'Puedes iniciar sesión o continuar como visitante.'
      : 'Para iniciar sesión necesitas internet; puedes continuar como visitante.';
  return (
    <div role="status" aria-live="polite" className={clsx('ds-round mb-5 flex items-start gap-3 rounded-lg border px-3 py-2 text-sm', tone)}>
      {online ? (
        <Wifi size={18} aria-hidden="true" className={clsx('mt-0.5 shrink-0', checking ? 'text-shl-gray-500' : 'text-shl-green-600')} />
      ) : (
        <WifiOff size={18} aria-hidden="true" className="mt-0.5 shrink-0 text-shl-amber-600" />
      )}
      <p>
        <strong>{CONNECTION_STATUS_LABELS[status]}</strong>. {detail}
      </p>
    </div>
  );
}

// Always there, so a screen reader hears each message as it comes.
function Alert({ message }: { message: string | null }) {
  return (
    <div role="alert" aria-live="assertive" className="empty:hidden">
      {message && <InlineError message={message} large />}
    </div>
  );
}

function Field({ id, label, children }: { id: string; label: ReactNode; children: ReactNode }) {
  return (
    <div>
      <label htmlFor={id} className={labelClass}>
        {label}
      </label>
      {children}
    </div>
  );
}

/** Sign in, create an account, or go on as a visitor. */
export function LoginScreen() {
  const mode = useAuth((s) => s.mode);
  const busy = useAuth((s) => s.busy);
  const { online } = useConnectivity();
  const navigate = useNavigate();

  const [view, setView] = useState<View>('login');
  const [profile, setProfile] = useState<ProfileForm>(EMPTY_PROFILE_FORM);
  const [fullName, setFullName] = useState('');
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [passwordShown, setPasswordShown] = useState(false);
  const [error, setError] = useState<string | null>(null);
  useEffect(markFirstScreen, []);
  // The fields are locked while the answer is awaited, which sent the focus to the
  // only control left, the eye button: a refused sign-in gives it to the password.
  const passwordField = useRef<HTMLInputElement>(null);
  const [retype, setRetype] = useState(false);
  useEffect(() => {
    if (!retype || busy) return;
    setRetype(false);
    passwordField.current?.focus();
  }, [retype, busy]);

  if (mode === 'user') return <Navigate to="/" replace />;

  const goTo = (next: View) => {
    setError(null);
    setView(next);
  };
  const home = () => navigate('/', { replace: true });

  const submitLogin = async (event: FormEvent) => {
    event.preventDefault();
    setError(null);
    const invalid = checkLogin(email, password);
    if (invalid) return setError(invalid);
    const result = await authStore.getState().login(email, password);
    if (result.ok) home();
    else {
      setError(result.error);
      setRetype(true);
    }
  };

  const submitRegistration = async (event: FormEvent) => {
    event.preventDefault();
    setError(null);
    const visitor = buildVisitorProfile(profile);
    const invalid = checkRegistration(fullName, email, password, profile);
    if (invalid || !visitor) return setError(invalid ?? LOGIN_MESSAGES.noRole);
    const result = await authStore.getState().register({
      ...withoutRole(visitor),
      role_requested: visitor.role,
      email,
      password,
      full_name: fullName,
    });
    if (result.ok) home();
    else setError(result.error);
  };

  const continueAsVisitor = async () => {
    setError(null);
    const visitor = buildVisitorProfile(profile);
    if (!visitor) return setError(LOGIN_MESSAGES.noRole);
    if (profile.birthdateInvalid) return setError(LOGIN_MESSAGES.badBirthdate);
    // Not awaited: a profile that cannot be sent is kept for a later resend.
    void authStore.getState().saveGuestProfile(withoutRole(visitor));
    try {
      await authStore.getState().continueAsGuest();
    } catch (e) {
      // The visitor mode could not be stored: stay here and say so.
      console.error('[login] continueAsGuest failed', e);
      return setError(LOGIN_MESSAGES.guestFailed);
    }
    home();
  };

  const passwordType = passwordShown ? 'text' : 'password';

  return (
    // The screen scrolls in a box of its own, never the window itself.
    <div className="h-screen overflow-y-auto">
      <div className="ds-ui ds-login flex min-h-full w-full">
        <main className="flex w-full items-center justify-center px-4 py-10 lg:w-1/2">
          <div className="w-full max-w-[28rem]">
            <header className="mb-6 flex flex-col items-center text-center">
              <img src="/icon-aul.png" alt="" width={80} height={80} className="h-20 w-20" />
              <h1 className="mt-3 text-3xl font-extrabold text-blk-navy">Aulavera Digital</h1>
              <p className="mt-2 text-shl-gray-600">Cuentos y fascículos del CLUM con audio, lengua de señas y audiodescripción.</p>
            </header>

            <div key={view} className="ds-login-card border border-shl-card-edge bg-blk-surface p-6 shadow-sm">
              <ConnectivityNotice />

              {view === 'login' && (
                <>
                  <form className="flex flex-col gap-4" onSubmit={submitLogin} noValidate>
                    <Field id="login-email" label="Correo electrónico">
                      <input
                        id="login-email"
                        type="email"
                        inputMode="email"
                        autoComplete="username"
                        autoCapitalize="none"
                        disabled={busy}
                        className={textFieldClass}
                        value={email}
                        onChange={(e) => setEmail(e.target.value)}
                      />
                    </Field>
                    <Field id="login-password" label="Contraseña">
                      <div className="relative">
                        <input
                          id="login-password"
                          ref={passwordField}
                          type={passwordType}
                          autoComplete="current-password"
                          disabled={busy}
                          className={clsx(textFieldClass, 'pr-12')}
                          value={password}
                          onChange={(e) => setPassword(e.target.value)}
                        />
                        <button
                          type="button"
                          aria-label={passwordShown ? 'Ocultar contraseña' : 'Mostrar contraseña'}
                          aria-pressed={passwordShown}
                          className="absolute inset-y-0 right-0 flex w-12 items-center justify-center text-shl-gray-500 hover:text-shl-gray-800"
                          onClick={() => setPasswordShown((shown) => !shown)}
                        >
                          {passwordShown ? <EyeOff size={20} aria-hidden="true" /> : <Eye size={20} aria-hidden="true" />}
                        </button>
                      </div>
                    </Field>
                    <Alert message={error} />
                    <button type="submit" className={mainButtonClass} disabled={busy || !online}>
                      <LogIn size={20} aria-hidden="true" />
                      {busy ? 'Iniciando sesión…' : 'Iniciar sesión'}
                    </button>
                  </form>
                  <p className="mt-3 text-center text-sm text-shl-gray-700">
                    ¿No tienes cuenta?{' '}
                    <button type="button" className={linkButtonClass} onClick={() => goTo('register')}>
                      Crear cuenta
                    </button>
                  </p>
                  <div aria-hidden="true" className="my-4 flex items-center gap-3 text-sm text-shl-gray-600">
                    <span className="h-px flex-1 bg-shl-gray-200" />o<span className="h-px flex-1 bg-shl-gray-200" />
                  </div>
                  <button
                    type="button"
                    disabled={busy}
                    className={`flex min-h-[48px] w-full items-center justify-center gap-2 bg-shl-leaf px-4 py-3 font-bold text-shl-on-leaf ${SHELL_DISABLED}`}
                    onClick={() => goTo('guest')}
                  >
                    <User size={20} aria-hidden="true" />
                    Continuar como visitante
                  </button>
                  <p className="mt-4 text-center text-xs text-shl-gray-500">
                    Como visitante puedes leer, descargar y usar todo sin conexión. Iniciar sesión guarda tu perfil con la misma cuenta del portal.
                  </p>
                </>
              )}

              {view === 'register' && (
                <form className="flex flex-col gap-4" onSubmit={submitRegistration} noValidate>
                  <h2 className="text-xl font-bold text-shl-gray-900">Crear una cuenta</h2>
                  <Field id="reg-name" label="Nombre completo">
                    <input
                      id="reg-name"
                      autoComplete="name"
                      disabled={busy}
                      className={textFieldClass}
                      value={fullName}
                      onChange={(e) => setFullName(e.target.value)}
                    />
                  </Field>
                  <Field id="reg-email" label="Correo electrónico">
                    <input
                      id="reg-email"
                      type="email"
                      inputMode="email"
                      autoComplete="email"
                      autoCapitalize="none"
                      disabled={busy}
                      className={textFieldClass}
                      value={email}
                      onChange={(e) => setEmail(e.target.value)}
                    />
                  </Field>
                  <Field
                    id="reg-password"
                    label={
                      <>
                        Contraseña <span className="font-normal text-shl-gray-500">(mínimo 8 caracteres)</span>
                      </>
                    }
                  >
                    <input
                      id="reg-password"
                      type={passwordType}
                      autoComplete="new-password"
                      disabled={busy}
                      className={textFieldClass}
                      value={password}
                      onChange={(e) => setPassword(e.target.value)}
                    />
                  </Field>
                  <ProfileFields value={profile} onChange={setProfile} disabled={busy} />
                  <Alert message={error} />
                  <button type="submit" className={mainButtonClass} disabled={busy || !online}>
                    <UserPlus size={20} aria-hidden="true" />
                    {busy ? 'Creando cuenta…' : 'Crear cuenta'}
                  </button>
                  {!online && <p className="text-center text-sm text-shl-amber-800">Para crear una cuenta necesitas internet.</p>}
                  <p className="text-center text-xs text-shl-gray-500">
                    Es la misma cuenta del portal {PORTAL_HOST}. Al crearla aceptas la política de privacidad.
                  </p>
                  <button type="button" className={clsx(linkButtonClass, 'self-center')} onClick={() => goTo('login')}>
                    <ArrowLeft size={18} aria-hidden="true" /> Ya tengo cuenta
                  </button>
                </form>
              )}

              {view === 'guest' && (
                <div className="flex flex-col gap-4">
                  <div>
                    <h2 className="text-xl font-bold text-shl-gray-900">¡Vamos a leer!</h2>
                    <p className="mt-1 text-shl-gray-600">Cuéntanos sobre ti. No necesitas crear una cuenta.</p>
                  </div>
                  <ProfileFields value={profile} onChange={setProfile} disabled={busy} />
                  <Alert message={error} />
                  <button type="button" className={mainButtonClass} disabled={busy} onClick={() => void continueAsVisitor()}>
                    <User size={20} aria-hidden="true" />
                    Continuar como visitante
                  </button>
                  <button type="button" className={clsx(linkButtonClass, 'self-center')} onClick={() => goTo('login')}>
                    <ArrowLeft size={18} aria-hidden="true" /> Volver
                  </button>
                </div>
              )}
            </div>
          </div>
        </main>
        <LoginShelf />
      </div>
    </div>
  );
}
