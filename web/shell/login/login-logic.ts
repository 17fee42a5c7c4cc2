// The login screen's checks. Only the first failing one is shown.
import type { ProfileForm } from './profile-logic';
import { findRole } from './profile-logic';

export const LOGIN_MESSAGES = {
  missingCredentials: 'Escribe tu correo y tu contraseña.',
  missingRegistration: 'Completa tu nombre, tu correo y una contraseña.',
  shortPassword: 'La contraseña debe tener al menos 8 caracteres.',
  noRole: 'Elige quién eres.',
  badBirthdate: 'Escribe la fecha de nacimiento como día/mes/año, por ejemplo 09/03/2016.',
  guestFailed: 'No se pudo entrar como visitante. Inténtalo de nuevo.',
} as const;

export const MIN_PASSWORD_LENGTH = 8;

export function checkLogin(email: string, password: string): string | null {
  if (!email.trim() || !password) return LOGIN_MESSAGES.missingCredentials;
  return null;
}

export function checkRegistration(fullName: string, email: string, password: string, profile: ProfileForm): string | null {
  if (!fullName.trim() || !email.trim() || !password) return LOGIN_MESSAGES.missingRegistration;
  if (Array.from(password).length < MIN_PASSWORD_LENGTH) return LOGIN_MESSAGES.shortPassword;
  if (!findRole(profile.roleId)) return LOGIN_MESSAGES.noRole;
  if (profile.birthdateInvalid) return LOGIN_MESSAGES.badBirthdate;
  return null;
}
