// The privacy policy as data: the page renders it as text, with no markup
// parsing. The organisation, address and telephone are the operator's own.
import { SUPPORT_EMAIL } from '../../data/build-config';

export const PRIVACY_UPDATED = 'Última actualización: 20 de agosto de 2026';
const OPERATOR = 'Consejo Lumbral';
const OPERATOR_ADDRESS = 'Avenida del Saber 100, Ciudad Lumbral';
const OPERATOR_PHONE = '+00 000 000 000';

export type PrivacyBlock =
  | { kind: 'p'; lead?: string; text: string }
  | { kind: 'list'; items: readonly string[] };

export interface PrivacySection {
  heading: string;
  blocks: readonly PrivacyBlock[];
}

const p = (text: string, lead?: string): PrivacyBlock => ({ kind: 'p', text, lead });
const list = (...items: string[]): PrivacyBlock => ({ kind: 'list', items });

export const PRIVACY_SECTIONS: readonly PrivacySection[] = [
  {
    heading: '1. Introducción',
    blocks: [
      p('Aulavera es una aplicación de lectura accesible para niñas, niños, sus familias y sus docentes. Esta política explica qué datos usa la aplicación, para qué y cómo los cuida.'),
      p('Al usar la aplicación aceptas lo que se describe aquí. Si algo no queda claro, escríbenos y te lo explicaremos.'),
    ],
  },
  {
    heading: '2. Responsable del tratamiento',
    blocks: [p(`El responsable de los datos es ${OPERATOR}, con domicilio en ${OPERATOR_ADDRESS}. Puedes contactarnos en ${SUPPORT_EMAIL}.`)],
  },
  {
    heading: '3. Información que recopilamos',
    blocks: [
      p(' Puedes usar la aplicación en modo visitante, sin crear una cuenta. En ese caso no pedimos tu nombre ni tu correo.', 'Uso sin cuenta.'),
      p(' Si creas una cuenta o completas el perfil de visitante, nos das:', 'Información que nos das.'),
      list('Tu nombre y tu correo electrónico, si creas una cuenta.', 'Tu papel (estudiante, familia o docente) y tu grado o curso.', 'Tu región o localidad, si decides indicarla.'),
      p(' Para que la aplicación funcione guardamos en tu equipo:', 'Información técnica.'),
      list('Un identificador aleatorio del dispositivo, que no revela quién eres.', 'Tu progreso de lectura y tus ajustes de accesibilidad.', 'Los libros y fascículos que descargas.'),
      p('El progreso, los ajustes y las descargas se quedan en tu dispositivo y no se envían a nadie.'),
    ],
  },
  {
    heading: '4. Finalidad del tratamiento',
    blocks: [
      list(
        'Darte acceso a los libros y fascículos.',
        'Permitirte leer sin conexión lo que descargaste.',
        'Recordar tus ajustes de lectura y accesibilidad.',
        'Mostrarte tu progreso y continuar donde lo dejaste.',
        'Mantener tu sesión iniciada, si tienes cuenta.',
        'Responder tus consultas de soporte.',
        'Mejorar los contenidos con datos agregados que no identifican a nadie.',
      ),
    ],
  },
  {
    heading: '5. Base para el tratamiento',
    blocks: [p('Usamos tus datos porque los necesitas para usar el servicio que pides y, en el caso del perfil, porque decides dárnoslos. Puedes dejar de usar la aplicación cuando quieras.')],
  },
  {
    heading: '6. Compartición de datos',
    blocks: [p('No vendemos ni cedemos tus datos. Solo los usan las personas y los servicios técnicos que mantienen la aplicación, y únicamente para los fines de esta política.')],
  },
  {
    heading: '7. Conservación',
    blocks: [p('Guardamos los datos de tu cuenta mientras la mantengas activa. Los datos de tu dispositivo se borran cuando eliminas las descargas o desinstalas la aplicación.')],
  },
  {
    heading: '8. Seguridad',
    blocks: [p('Las comunicaciones con el servicio viajan cifradas y las credenciales de tu cuenta se guardan en el almacén seguro del sistema, no como texto legible.')],
  },
  {
    heading: '9. Derechos de los usuarios',
    blocks: [p(`Puedes pedir ver, corregir o borrar tus datos, o retirar tu consentimiento, escribiendo a ${SUPPORT_EMAIL}.`)],
  },
  {
    heading: '10. Menores de edad',
    blocks: [p('La aplicación está pensada para niñas y niños. Pedimos que una persona adulta responsable acompañe la creación de cualquier cuenta y no pedimos más datos de los necesarios.')],
  },
  {
    heading: '11. Transferencias internacionales',
    blocks: [p('Si algún servicio técnico trata datos fuera de tu país, lo hace con garantías equivalentes a las de esta política.')],
  },
  {
    heading: '12. Cambios a esta política',
    blocks: [p('Si cambiamos esta política, lo avisaremos en la aplicación y actualizaremos la fecha que aparece al principio.')],
  },
  {
    heading: '13. Contacto',
    blocks: [p(`${OPERATOR} · ${SUPPORT_EMAIL} · ${OPERATOR_PHONE}`)],
  },
];
