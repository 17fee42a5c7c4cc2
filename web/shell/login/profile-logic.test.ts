// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { checkLogin, checkRegistration } from './login-logic';
import { birthdateFromText, birthdateText, buildVisitorProfile, chooseGender, chooseRole, EMPTY_PROFILE_FORM, todayUtc, withoutRole, type ProfileForm } from './profile-logic';

const form = (over: Partial<ProfileForm>): ProfileForm => ({ ...EMPTY_PROFILE_FORM, ...over });

describe('buildVisitorProfile', () => {
  it.each([
    ['no role', form({}), null],
    ['an unknown role', form({ roleId: 'pirata' }), null],
    ['a girl', form({ roleId: 'nina', gender: 'masculino' }), { role: 'student', account_type: 'nina', gender: 'femenino' }],
    ['a father with a birth date', form({ roleId: 'padre', birthdate: '1985-03-09' }), { role: 'parent', account_type: 'familia', gender: 'masculino', birthdate: '1985-03-09' }],
    ['a teacher of 350', form({ roleId: 'docente', numStudents: '350' }), { role: 'teacher', account_type: 'docente', num_students_in_session: 200 }],
    ['a teacher of "25 niños"', form({ roleId: 'docente', numStudents: '25 niños', gender: 'otro' }), { role: 'teacher', account_type: 'docente', gender: 'otro', num_students_in_session: 25 }],
    ['a teacher of 0', form({ roleId: 'docente', numStudents: '0' }), { role: 'teacher', account_type: 'docente' }],
    ['a teacher who left it empty', form({ roleId: 'docente' }), { role: 'teacher', account_type: 'docente' }],
    ['a technician with a count', form({ roleId: 'tecnico', numStudents: '9' }), { role: 'technician', account_type: 'tecnico' }],
    ['someone else', form({ roleId: 'otro', gender: 'prefiero_no_decir' }), { role: 'guest', account_type: 'otro', gender: 'prefiero_no_decir' }],
  ])('%s', (_name, input, expected) => {
    expect(buildVisitorProfile(input)).toEqual(expected);
  });

  it('the visitor part leaves the role out', () => {
    expect(withoutRole(buildVisitorProfile(form({ roleId: 'docente', numStudents: '12' }))!)).toEqual({ account_type: 'docente', num_students_in_session: 12 });
  });
});

describe('profile choices', () => {
  it('a role fixes its gender and forgets the student count', () => {
    const teacher = form({ roleId: 'docente', gender: 'otro', numStudents: '30' });
    expect(chooseRole(teacher, 'madre')).toEqual(form({ roleId: 'madre', gender: 'femenino' }));
    expect(chooseRole(form({ roleId: 'madre', gender: 'femenino' }), 'docente')).toEqual(form({ roleId: 'docente' }));
  });

  it('pressing the chosen gender again clears it', () => {
    const chosen = chooseGender(form({ roleId: 'otro' }), 'otro');
    expect(chosen.gender).toBe('otro');
    expect(chooseGender(chosen, 'otro').gender).toBeNull();
  });

  it('the latest birth date is today in UTC', () => {
    expect(todayUtc(new Date('2031-06-30T23:30:00-05:00'))).toBe('2031-07-01');
  });
});

describe('form checks', () => {
  it.each([
    ['   ', 'x', 'Escribe tu correo y tu contraseña.'],
    ['a@b.c', '', 'Escribe tu correo y tu contraseña.'],
    [' a@b.c ', ' ', null],
  ])('login %j / %j', (email, password, message) => {
    expect(checkLogin(email, password)).toBe(message);
  });

  const none = form({});
  const chosen = form({ roleId: 'nina' });
  it.each([
    ['', 'a@b.c', '12345678', chosen, 'Completa tu nombre, tu correo y una contraseña.'],
    ['Ana', ' ', '12345678', chosen, 'Completa tu nombre, tu correo y una contraseña.'],
    ['Ana', 'a@b.c', '', none, 'Completa tu nombre, tu correo y una contraseña.'],
    ['Ana', 'a@b.c', '1234567', none, 'La contraseña debe tener al menos 8 caracteres.'],
    ['Ana', 'a@b.c', '12345678', none, 'Elige quién eres.'],
    ['Ana', 'no-es-correo', 'ñññññññ😀', chosen, null],
    ['Ana', 'a@b.c', '12345678', form({ roleId: 'nina', birthdateInvalid: true }), 'Escribe la fecha de nacimiento como día/mes/año, por ejemplo 09/03/2016.'],
  ])('registration %j %j %j', (name, email, password, profile, message) => {
    expect(checkRegistration(name, email, password, profile)).toBe(message);
  });
});

describe('the birth date as written', () => {
  it.each([
    ['09/03/2016', '2016-03-09'],
    ['9/3/2016', '2016-03-09'],
    [' 29-02-2016 ', '2016-02-29'],
    ['01.12.1990', '1990-12-01'],
    ['16/12/2026', '2026-12-16'],
    ['29/02/2015', null],
    ['03/32/2016', null],
    ['12/31/2016', null],
    ['17/12/2026', null],
    ['01/01/1899', null],
    ['2016-03-09', null],
    ['09/03/16', null],
  ])('%j is read day first as %j', (text, iso) => {
    expect(birthdateFromText(text, '2026-12-16')).toBe(iso);
  });

  it('is shown day first again', () => {
    expect(birthdateText('2016-03-09')).toBe('09/03/2016');
    expect(birthdateText('')).toBe('');
  });
});
