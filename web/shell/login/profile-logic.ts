// Who the reader is: the answers of the profile part shared by the
// registration and the visitor views, and the profile they make.
import type { GuestProfile } from '../../data/auth-store';

export type RoleIconId = 'smile' | 'family' | 'school' | 'wrench' | 'question';

export interface ProfileRole {
  id: string;
  label: string;
  role: string;
  account_type: string;
  /** The gender the answer already says, if any. */
  gender: string | null;
  icon: RoleIconId;
}

export const PROFILE_ROLES: readonly ProfileRole[] = [
  { id: 'nina', label: 'Niña', role: 'student', account_type: 'nina', gender: 'femenino', icon: 'smile' },
  { id: 'nino', label: 'Niño', role: 'student', account_type: 'nino', gender: 'masculino', icon: 'smile' },
  { id: 'madre', label: 'Madre', role: 'parent', account_type: 'familia', gender: 'femenino', icon: 'family' },
  { id: 'padre', label: 'Padre', role: 'parent', account_type: 'familia', gender: 'masculino', icon: 'family' },
  { id: 'docente', label: 'Docente', role: 'teacher', account_type: 'docente', gender: null, icon: 'school' },
  { id: 'tecnico', label: 'Técnico/a', role: 'technician', account_type: 'tecnico', gender: null, icon: 'wrench' },
  { id: 'otro', label: 'Otro', role: 'guest', account_type: 'otro', gender: null, icon: 'question' },
];

export const GENDER_OPTIONS: readonly { value: string; label: string }[] = [
  { value: 'femenino', label: 'Femenino' },
  { value: 'masculino', label: 'Masculino' },
  { value: 'otro', label: 'Otro' },
  { value: 'prefiero_no_decir', label: 'Prefiero no decir' },
];

export const MAX_STUDENTS = 200;

export interface ProfileForm {
  roleId: string | null;
  gender: string | null;
  /** "aaaa-mm-dd" or empty. */
  birthdate: string;
  /** The date field holds text that is no past date. */
  birthdateInvalid?: boolean;
  numStudents: string;
}

export const EMPTY_PROFILE_FORM: ProfileForm = { roleId: null, gender: null, birthdate: '', numStudents: '' };

/** The visitor profile plus the role, which only a registration sends. */
export interface VisitorProfile extends GuestProfile {
  role: string;
}

export function findRole(roleId: string | null): ProfileRole | undefined {
  return PROFILE_ROLES.find((entry) => entry.id === roleId);
}

export function buildVisitorProfile(form: ProfileForm): VisitorProfile | null {
  const entry = findRole(form.roleId);
  if (!entry) return null;
  const profile: VisitorProfile = { role: entry.role, account_type: entry.account_type };
  const gender = entry.gender ?? form.gender;
  if (gender) profile.gender = gender;
  if (form.birthdate) profile.birthdate = form.birthdate;
  if (entry.account_type === 'docente') {
    const count = Number.parseInt(form.numStudents, 10);
    if (count > 0) profile.num_students_in_session = Math.min(count, MAX_STUDENTS);
  }
  return profile;
}

/** The profile without its role, as the visitor's onboarding carries it. */
export function withoutRole({ role: _role, ...rest }: VisitorProfile): GuestProfile {
  return rest;
}

/** A new role fixes the gender it implies and forgets the student count. */
export function chooseRole(form: ProfileForm, roleId: string): ProfileForm {
  return { ...form, roleId, gender: findRole(roleId)?.gender ?? null, numStudents: '' };
}

/** Pressing the chosen gender again clears it. */
export function chooseGender(form: ProfileForm, gender: string): ProfileForm {
  return { ...form, gender: form.gender === gender ? null : gender };
}

/** Today's date in UTC, as a date field writes it. */
export function todayUtc(now = new Date()): string {
  return now.toISOString().slice(0, 10);
}

/**
 * The date field's text, written day/month/year ("9/3/2015", "09-03-2015"),
 * as "aaaa-mm-dd"; null when it is no real date from 1900 to today.
 */
export function birthdateFromText(text: string, today = todayUtc()): string | null {
  const parts = /^\s*(\d{1,2})[/.-](\d{1,2})[/.-](\d{4})\s*$/.exec(text);
  if (!parts) return null;
  const [day, month, year] = parts.slice(1).map(Number);
  const date = new Date(Date.UTC(year, month - 1, day));
  if (date.getUTCFullYear() !== year || date.getUTCMonth() !== month - 1 || date.getUTCDate() !== day) return null;
  const iso = date.toISOString().slice(0, 10);
  return year >= 1900 && iso <= today ? iso : null;
}

/** "aaaa-mm-dd" as the field shows it, "dd/mm/aaaa". */
export function birthdateText(iso: string): string {
  const parts = /^(\d{4})-(\d{2})-(\d{2})$/.exec(iso);
  return parts ? `${parts[3]}/${parts[2]}/${parts[1]}` : iso;
}
