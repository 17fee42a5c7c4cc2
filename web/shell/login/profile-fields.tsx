import clsx from 'clsx';
import { useState } from 'react';
import { CircleHelp, School, Smile, Users, Wrench, type LucideIcon } from 'lucide-react';
import {
  GENDER_OPTIONS,
  MAX_STUDENTS,
  PROFILE_ROLES,
  chooseGender,
  chooseRole,
  birthdateFromText,
  birthdateText,
  findRole,
  type ProfileForm,
  type RoleIconId,
} from './profile-logic';

const ROLE_ICONS: Record<RoleIconId, LucideIcon> = {
  smile: Smile,
  family: Users,
  school: School,
  wrench: Wrench,
  question: CircleHelp,
};

export const choiceClass = (pressed: boolean) =>
  clsx(
    'min-h-[44px] border-2 px-2 py-2 text-sm font-semibold transition-colors disabled:cursor-not-allowed disabled:border-dashed',
    pressed ? 'border-shl-primary bg-shl-primary text-shl-on-fill' : 'border-shl-gray-200 bg-shl-gray-100 text-shl-gray-700 hover:bg-shl-gray-200',
  );

export const textFieldClass =
  'min-h-[48px] w-full border border-shl-gray-300 bg-blk-surface px-3 py-2 text-base text-shl-gray-900 focus:border-shl-primary focus:ring-2 focus:ring-shl-primary/40 disabled:bg-shl-gray-100';

export interface ProfileFieldsProps {
  value: ProfileForm;
  onChange: (next: ProfileForm) => void;
  disabled?: boolean;
}

/** Who the reader is: role, gender when the role does not say it, students for teachers, birth date. */
export function ProfileFields({ value, onChange, disabled = false }: ProfileFieldsProps) {
  const role = findRole(value.roleId);
  const showGender = role !== undefined && role.gender === null;
  const showStudents = role?.account_type === 'docente';
  const [birthdate, setBirthdate] = useState(() => birthdateText(value.birthdate));

  return (
    <div className="flex flex-col gap-4">
      <fieldset disabled={disabled}>
        <legend className="mb-2 text-sm font-semibold text-shl-gray-800">¿Quién eres?</legend>
        <div className="grid grid-cols-3 gap-2 sm:grid-cols-4">
          {PROFILE_ROLES.map((entry) => {
            const RoleIcon = ROLE_ICONS[entry.icon];
            const pressed = entry.id === value.roleId;
            return (
              <button
                key={entry.id}
                type="button"
                aria-pressed={pressed}
                disabled={disabled}
                className={clsx(choiceClass(pressed), 'flex flex-col items-center gap-1')}
                onClick={() => onChange(chooseRole(value, entry.id))}
              >
                <RoleIcon size={22} aria-hidden="true" />
                <span>{entry.label}</span>
              </button>
            );
          })}
        </div>
      </fieldset>

      {showGender && (
        <fieldset disabled={disabled}>
          <legend className="mb-2 text-sm font-semibold text-shl-gray-800">Género</legend>
          <div className="grid grid-cols-2 gap-2">
            {GENDER_OPTIONS.map((option) => {
              const pressed = option.value === value.gender;
              return (
                <button
                  key={option.value}
                  type="button"
                  aria-pressed={pressed}
                  disabled={disabled}
                  className={choiceClass(pressed)}
                  onClick={() => onChange(chooseGender(value, option.value))}
                >
                  {option.label}
                </button>
              );
            })}
          </div>
        </fieldset>
      )}

      {showStudents && (
        <div>
          <label htmlFor="profile-students" className="mb-1 block text-sm font-semibold text-shl-gray-800">
            ¿Cuántos estudiantes leerán contigo?
          </label>
          <input
            id="profile-students"
            type="number"
            inputMode="numeric"
            min={1}
            max={MAX_STUDENTS}
            disabled={disabled}
            className={textFieldClass}
            value={value.numStudents}
            onChange={(e) => onChange({ ...value, numStudents: e.target.value })}
          />
        </div>
      )}

      <div>
        <label htmlFor="profile-birthdate" className="mb-1 block text-sm font-semibold text-shl-gray-800">
          Fecha de nacimiento <span className="font-normal text-shl-gray-500">(opcional)</span>
        </label>
        {/* Text, not the web view's date field: that one shows the month first whatever the page's language. */}
        <input
          id="profile-birthdate"
          type="text"
          inputMode="numeric"
          autoComplete="bday"
          placeholder="dd/mm/aaaa"
          aria-describedby="profile-birthdate-hint"
          disabled={disabled}
          className={textFieldClass}
          value={birthdate}
          onChange={(e) => {
            const text = e.target.value;
            const iso = text.trim() === '' ? '' : birthdateFromText(text);
            setBirthdate(text);
            onChange({ ...value, birthdate: iso ?? '', birthdateInvalid: iso === null });
          }}
        />
        <p id="profile-birthdate-hint" className="mt-1 text-sm text-shl-gray-600">
          Día, mes y año: 09/03/2016
        </p>
      </div>
    </div>
  );
}
