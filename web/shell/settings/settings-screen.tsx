import { SHELL_DISABLED } from '../../shared/disabled-look';
import { lockedButton } from '../../shared/focus/locked';
import { Download, LogIn, LogOut, Mail, RotateCcw, ShieldCheck, User } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { useNavigate } from '../../shared/routing/router';
import { useStore } from 'zustand';
import { fasciculosAccessibilityStore } from '../../data/accessibility-store';
import { authStore, getDisplayName, getRoleLabel } from '../../data/auth-store';
import { SUPPORT_EMAIL } from '../../data/build-config';
import { EmailAddress } from '../../shared/widgets/email-address';
import { CONNECTION_STATUS_LABELS, useConnectivity } from '../../data/connectivity';
import { getSetting, setSetting } from '../../data/database';
import { getVersion } from '../../data/host';
import { FONT_SIZE_MAX, FONT_SIZE_MIN, ZOOM_MAX, ZOOM_MIN } from '../../data/reading-presets';
import { LinkRow, SegmentedControl, SettingsRow, SettingsSection, StepperControl, ToggleSwitch } from './settings-controls';
import {
  AUDIO_SPEED_STEPS,
  CONTRAST_OPTIONS,
  FONT_OPTIONS,
  SIGN_LANGUAGE_DOWNLOAD_KEY,
  audioSpeedPosition,
  formatRate,
} from './settings-options';

const PRODUCT_NAME = 'Aulavera';

function AccountSection() {
  const navigate = useNavigate();
  const mode = useStore(authStore, (s) => s.mode);
  const user = useStore(authStore, (s) => s.user);
  const logout = useStore(authStore, (s) => s.logout);
  const [loggingOut, setLoggingOut] = useState(false);
  const signedIn = mode === 'user' && user !== null;
  const name = getDisplayName(user, mode);

  const onLogout = async () => {
    setLoggingOut(true);
    await logout();
    navigate('/login', { replace: true });
  };

  return (
    <SettingsSection title="Cuenta">
      {/* Where the name has too little room beside the button, the button goes under it. */}
      <div className="flex flex-wrap items-center gap-3 px-5 py-4">
        <span className="flex h-12 w-12 shrink-0 items-center justify-center rounded-full bg-blk-navy text-lg font-bold text-shl-on-fill">
          {signedIn ? name.charAt(0).toUpperCase() : <User size={22} aria-hidden="true" />}
        </span>
        <div className="min-w-0 flex-1 basis-40">
          <div className="truncate font-bold text-blk-text-strong">{name}</div>
          <div className="text-sm text-shl-gray-500 [overflow-wrap:anywhere]">
            {signedIn ? `${getRoleLabel(user, mode)} · ${user.email}` : 'Modo visitante · sin cuenta'}
          </div>
        </div>
        {mode === 'user' ? (
          <button
            type="button"
            {...lockedButton(loggingOut, () => void onLogout())}
            className={`ml-auto flex min-h-11 items-center gap-2 rounded-xl border-2 border-transparent px-3 font-semibold text-shl-red-600 not-aria-disabled:hover:bg-shl-red-50 ${SHELL_DISABLED}`}
          >
            <LogOut size={18} aria-hidden="true" />
            {loggingOut ? 'Cerrando…' : 'Cerrar sesión'}
          </button>
        ) : (
          <button
            type="button"
            onClick={() => navigate('/login')}
            className="ml-auto flex min-h-11 items-center gap-2 rounded-xl px-3 font-semibold text-blk-primary-600 hover:bg-shl-primary-50"
          >
            <LogIn size={18} aria-hidden="true" />
            Iniciar sesión
          </button>
        )}
      </div>
    </SettingsSection>
  );
}

function ReadingSection() {
  const settings = useStore(fasciculosAccessibilityStore);
  const speedPosition = audioSpeedPosition(settings.audioSpeed);
  return (
    <SettingsSection title="Lectura y accesibilidad">
      <SettingsRow label="Contraste">
        <SegmentedControl
          ariaLabel="Contraste"
          options={CONTRAST_OPTIONS}
          value={settings.contrastTheme}
          onChange={settings.setContrastTheme}
        />
      </SettingsRow>
      <SettingsRow label="Tipo de letra">
        <SegmentedControl
          ariaLabel="Tipo de letra"
          options={FONT_OPTIONS}
          value={settings.fontFamily}
          onChange={settings.setFontFamily}
        />
      </SettingsRow>
      <SettingsRow label="Tamaño de letra">
        <StepperControl
          label="tamaño de letra"
          value={settings.fontSize}
          display={`${settings.fontSize} px`}
          min={FONT_SIZE_MIN}
          max={FONT_SIZE_MAX}
          step={2}
          onChange={settings.setFontSize}
        />
      </SettingsRow>
      <SettingsRow label="Zoom">
        <StepperControl
          label="zoom"
          value={settings.zoom}
          display={`${settings.zoom} %`}
          min={ZOOM_MIN}
          max={ZOOM_MAX}
          step={25}
          onChange={settings.setZoom}
        />
      </SettingsRow>
      <SettingsRow label="Velocidad del audio">
        <StepperControl
          label="velocidad de audio"
          value={speedPosition}
          display={formatRate(AUDIO_SPEED_STEPS[speedPosition])}
          min={0}
          max={AUDIO_SPEED_STEPS.length - 1}
          step={1}
          onChange={(position) => settings.setAudioSpeed(AUDIO_SPEED_STEPS[position])}
        />
      </SettingsRow>
      <SettingsRow label="Audio automático" hint="Lee cada página al abrirla">
        <ToggleSwitch label="Audio automático" checked={settings.autoAudio} onChange={settings.toggleAutoAudio} />
      </SettingsRow>
      <SettingsRow label="Modo lectura" hint="Oculta distracciones mientras lees">
        <ToggleSwitch label="Modo lectura" checked={settings.readingMode} onChange={settings.toggleReadingMode} />
      </SettingsRow>
      <SettingsRow label="Imágenes grandes">
        <ToggleSwitch label="Imágenes grandes" checked={settings.scaleImages} onChange={settings.toggleScaleImages} />
      </SettingsRow>
      <div className="px-5 py-3">
        <button
          type="button"
          onClick={settings.reset}
          className="flex min-h-11 items-center gap-2 rounded-xl px-3 font-semibold text-shl-gray-700 hover:bg-shl-gray-100"
        >
          <RotateCcw size={18} aria-hidden="true" />
          Restablecer valores
        </button>
      </div>
    </SettingsSection>
  );
}

function ContentSection() {
  const navigate = useNavigate();
  const { online, status, recheck } = useConnectivity();
  const [signLanguage, setSignLanguage] = useState(true);
  // A toggle made before the stored value arrives wins over that value.
  const toggled = useRef(false);

  useEffect(() => {
    let live = true;
    // A failed read leaves the switch on; the rejection reaches the diagnostic log.
    void getSetting(SIGN_LANGUAGE_DOWNLOAD_KEY).then((stored) => {
      if (live && !toggled.current) setSignLanguage(stored !== '0');
    });
    return () => {
      live = false;
    };
  }, []);

  const toggleSignLanguage = () => {
    toggled.current = true;
    const next = !signLanguage;
    setSignLanguage(next);
    void setSetting(SIGN_LANGUAGE_DOWNLOAD_KEY, next ? '1' : '0');
  };

  const chipColours =
    status === 'checking' ? 'bg-shl-gray-100 text-shl-gray-700' : online ? 'bg-shl-emerald-50 text-shl-emerald-800' : 'bg-shl-amber-50 text-shl-amber-900';
  const dotColour = status === 'checking' ? 'bg-shl-gray-400' : online ? 'bg-shl-emerald-500' : 'bg-shl-amber-500';

  return (
    <SettingsSection title="Contenido y almacenamiento">
      <SettingsRow label="Conexión" hint={online ? 'Puedes leer en línea y descargar.' : 'Solo contenido descargado.'}>
        <div className="flex items-center gap-2">
          <span
            role="status"
            aria-live="polite"
            className={`flex items-center gap-2 rounded-full px-3 py-1 text-sm font-semibold ${chipColours}`}
          >
            <span aria-hidden="true" className={`h-2 w-2 rounded-full ${dotColour}`} />
            {CONNECTION_STATUS_LABELS[status]}
          </span>
          <button
            type="button"
            aria-label="Volver a comprobar la conexión"
            {...lockedButton(status === 'checking', () => void recheck())}
            className={`min-h-11 rounded-xl border-2 border-transparent px-3 font-semibold text-blk-primary-600 not-aria-disabled:hover:bg-shl-primary-50 ${SHELL_DISABLED}`}
          >
            Comprobar
          </button>
        </div>
      </SettingsRow>
      <SettingsRow
        label="Lengua de señas sin internet"
        hint="Los videos ocupan más de la mitad de la descarga (unos 62 MB en Lengua Española 1.º). Apágalo si la tablet tiene poco espacio: los videos se siguen viendo con internet."
      >
        <ToggleSwitch label="Lengua de señas sin internet" checked={signLanguage} onChange={toggleSignLanguage} />
      </SettingsRow>
      <LinkRow
        icon={Download}
        label="Gestionar descargas"
        hint="Ver, descargar o eliminar libros y fascículos guardados"
        onClick={() => navigate('/descargas')}
      />
    </SettingsSection>
  );
}

function AboutSection() {
  const navigate = useNavigate();
  const [version, setVersion] = useState('');

  useEffect(() => {
    let live = true;
    getVersion().then(
      (answer) => live && setVersion(answer),
      () => {},
    );
    return () => {
      live = false;
    };
  }, []);

  return (
    <SettingsSection title="Acerca de la aplicación">
      <LinkRow
        icon={ShieldCheck}
        label="Política de privacidad"
        hint="Qué datos usamos y cómo los protegemos"
        onClick={() => navigate('/privacidad')}
      />
      <LinkRow icon={Mail} label="Ayuda y soporte" hint={<EmailAddress address={SUPPORT_EMAIL} />} onClick={() => navigate('/ayuda')} />
      <div className="px-5 py-4 text-center text-sm text-shl-gray-500">
        <p className="font-semibold text-shl-gray-700">
          {version ? `${PRODUCT_NAME} · versión ${version}` : PRODUCT_NAME}
        </p>
        <p>Aulavera Digital · Consejo Lumbral</p>
      </div>
    </SettingsSection>
  );
}

export function SettingsScreen() {
  return (
    <div className="mx-auto flex max-w-3xl flex-col gap-6 px-6 py-8 lg:px-8">
      <AccountSection />
      <ReadingSection />
      <ContentSection />
      <AboutSection />
    </div>
  );
}
